// The missing-ID check: which Text-IDs of the original, and which frame
// lines, the translation lacks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

struct MissingIdReport {
  int missing = 0;
  std::string text;  // the message the user sees
};

// ids: the original's Text-IDs, duplicates kept, in any order (the report
// lists the missing ones in the index's collation order). translationLines:
// the translation as it stands. headerText is GetText("MISSING_IDs"),
// noneText GetText("NO_MISSING_IDS").
template <typename Id, typename Line>
MissingIdReport CheckMissingIds(const std::vector<Id>& ids,
                                const std::vector<Line>& translationLines,
                                std::string_view headerText, std::string_view noneText);

}  // namespace tralvo
