// What changed between two versions of an original: the Text-IDs added,
// removed and reworded. IDs match as the lookup matches them (letter case
// ignored, the first entry of an ID wins); texts compare after the lookup's
// joining rule, so line ends and runs of empty lines do not count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;

struct OriginalChange {
  enum class Kind { Added, Removed, Changed };
  Kind kind = Kind::Added;
  std::string id;       // as the new original spells it (the old one for Removed)
  int oldLine = 0;      // 1-based line of the Text-ID line; 0 when absent
  int newLine = 0;
  std::string oldText;  // joined texts (empty when absent)
  std::string newText;
};

// In the new original's order; a removed ID stands after the ID that
// preceded it in the old original (at the top when none of those remains).
std::vector<OriginalChange> CompareOriginals(const CodePage& page, std::string_view oldText, std::string_view newText);

}  // namespace tralvo
