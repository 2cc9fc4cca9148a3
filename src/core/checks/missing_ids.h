// The missing-ID check: which Text-IDs of the original, and which frame
// lines, the translation lacks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;

// The report lists at most this many missing Text-IDs, then says how many
// more there are, so that its box fits on the screen.
inline constexpr std::size_t kMissingIdsListed = 25;

struct MissingIdReport {
  int missing = 0;
  std::string text;  // the message the user sees
};

// ids: the original's Text-IDs, duplicates kept, in any order (the report
// lists the missing ones in the index's collation order, the first
// kMissingIdsListed of them and then "... and N more"; the frame lines are
// always named). translationLines:
// the translation as it stands. headerText is GetText("MISSING_IDs"),
// noneText GetText("NO_MISSING_IDS").
template <typename Id, typename Line>
MissingIdReport CheckMissingIds(const CodePage& page, const std::vector<Id>& ids,
                                const std::vector<Line>& translationLines,
                                std::string_view headerText, std::string_view noneText);

}  // namespace tralvo
