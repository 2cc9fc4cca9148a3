/*
 * Keeps a module's lines together with an index from each case-folded Text-ID line to its first
 * position. The index is rebuilt whenever the lines or the code page change, because the page
 * decides what the folding means. FindTextId folds the bracketed id the same way, and GetText
 * joins the entry's text or falls back to the id followed by "[?]".
 */
#include "language/module_text.h"

#include "text/letter_case.h"
#include "text/lng_lines.h"

namespace tralvo {
namespace {

bool MayBeTextIdLine(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsStopLine(std::string_view line) { return line.size() >= 2 && line.front() == '['; }

}  // namespace

void ModuleText::Assign(std::vector<std::string> lines, const CodePage& page) {
  lines_ = std::move(lines);
  SetCodePage(page);
}

void ModuleText::AssignText(std::string_view text, const CodePage& page) { Assign(SplitLines(text), page); }

void ModuleText::SetCodePage(const CodePage& page) {
  page_ = &page;
  first_.clear();
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i)
    if (MayBeTextIdLine(lines_[i])) first_.try_emplace(UpperCase(page, lines_[i]), i);
}

std::string_view ModuleText::LineAt(int i) const {
  if (i < 0 || i >= static_cast<int>(lines_.size())) return {};
  return lines_[i];
}

int ModuleText::FindTextId(std::string_view id) const {
  std::string key;
  key.reserve(id.size() + 2);
  key += '[';
  key += id;
  key += ']';
  auto it = first_.find(UpperCase(*page_, key));
  return it == first_.end() ? -1 : it->second;
}

bool JoinEntryText(const std::vector<std::string>& lines, int idLine, std::string& out) {
  const int n = static_cast<int>(lines.size());
  // A -1 from FindTextId and an id on the last line both fail here, which sends GetText to the
  // fallback.
  if (idLine < 0 || idLine + 1 >= n) return false;
  out = lines[idLine + 1];
  for (int j = idLine + 2; j < n; ++j) {
    const std::string& line = lines[j];
    if (IsStopLine(line)) break;
    if (line.size() >= 2) {
      out += '\n';
      out += line;
      continue;
    }
    // A short line: it needs a look at the line after it.
    if (j == n - 1) return false;
    const std::string& next = lines[j + 1];
    if (next.size() >= 2 && next.front() != '[') out += '\n';
    out += line;
  }
  return true;
}

std::string ModuleText::GetText(std::string_view id) const {
  std::string text;
  if (JoinEntryText(lines_, FindTextId(id), text)) return text;
  return Fallback(id);
}

}  // namespace tralvo
