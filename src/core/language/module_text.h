// The lines of a language module and the text lookup over them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/code_page.h"

namespace tralvo {

// The lines are bytes in the module's code page, which also says what letter
// case means for the lookup; the built-in module is Windows-1252 text.
class ModuleText {
 public:
  ModuleText() = default;
  explicit ModuleText(std::vector<std::string> lines, const CodePage& page = DefaultCodePage()) {
    Assign(std::move(lines), page);
  }

  // Replaces the lines as a whole and rebuilds the lookup index.
  void Assign(std::vector<std::string> lines, const CodePage& page = DefaultCodePage());
  void AssignText(std::string_view text, const CodePage& page = DefaultCodePage());  // split by the loaders' rule first
  // The same lines read in another code page (the lookup index follows).
  void SetCodePage(const CodePage& page);
  const CodePage& Page() const { return *page_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The line at index i, or an empty view when i is out of range.
  std::string_view LineAt(int i) const;

  // Index of the first line equal to "[" + id + "]" without regard to letter
  // case (no trimming), or -1.
  int FindTextId(std::string_view id) const;

  // The entry's text by the joining rule, or id + "[?]".
  std::string GetText(std::string_view id) const;

  static std::string Fallback(std::string_view id) { return std::string(id) + "[?]"; }

 private:
  std::vector<std::string> lines_;
  const CodePage* page_ = &DefaultCodePage();
  // Case-folded Text-ID line -> index of its first occurrence.
  std::unordered_map<std::string, int> first_;
};

// The text of the entry whose Text-ID line is at index idLine, by the joining
// rule; false when the walk needs a line past the end.
bool JoinEntryText(const std::vector<std::string>& lines, int idLine, std::string& out);

}  // namespace tralvo
