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

// sortedIds: the original's index in list order. translationLines: the
// translation as it stands. headerText is GetText("MISSING_IDs"),
// noneText GetText("NO_MISSING_IDS").
template <typename Line>
MissingIdReport CheckMissingIds(const std::vector<std::string>& sortedIds,
                                const std::vector<Line>& translationLines,
                                std::string_view headerText, std::string_view noneText);

}  // namespace tralvo
