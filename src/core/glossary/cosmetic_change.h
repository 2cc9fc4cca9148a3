// What changed in a reworded original: a word-level diff of its old and new
// text, and whether the change is only cosmetic (punctuation, blanks,
// letter case or the accelerator), so that the translation needs no
// second look. Texts are bytes of one code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;
class LineTable;

bool IsCosmeticChange(const CodePage& page, std::string_view before, std::string_view after);

struct WordDiffPart {
  enum class Kind { Same, Deleted, Added };
  Kind kind = Kind::Same;
  std::string text;
};
// The two texts cut into words and the runs between them, compared as a
// longest common sequence; neighbouring parts of one kind are joined.
std::vector<WordDiffPart> WordDiff(const CodePage& page, std::string_view before, std::string_view after);

// The "review changed" marks of a translation whose kept previous text
// differs from the original's text now only cosmetically: the 0-based
// lines of those marks, in order.
std::vector<int> CosmeticReviewMarks(const CodePage& page, const LineTable& original, const LineTable& translation);

}  // namespace tralvo
