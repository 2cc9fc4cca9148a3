#include "workbench/entry_layout.h"

#include <unordered_map>

#include "language/cp1252.h"
#include "language/lng_lines.h"

namespace tralvo {
namespace {

bool IsGapLine(std::string_view line) { return line.empty() || IsRemarkLine(line); }

}  // namespace

bool IsTextIdLine(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']' && line[1] != '>';
}

bool IsRemarkLine(std::string_view line) { return line.size() >= 2 && line[0] == '[' && line[1] == '>'; }

EntryLayout LayoutOfSource(std::string_view text) {
  EntryLayout layout;
  layout.lines = SplitLineViews(text);
  const auto& lines = layout.lines;
  const int n = static_cast<int>(lines.size());
  int end = 0;
  while (end < n && !EqualsNoCase(lines[end], kEndLine)) ++end;
  layout.endLine = end;

  std::unordered_map<std::string, int> seen;
  int regionBegin = 0;  // first line after the previous entry's text
  int i = 0;
  while (i < end) {
    if (!IsTextIdLine(lines[i])) {
      ++i;
      continue;
    }
    EntrySpan e;
    e.idLine = i;
    e.gapBegin = i;
    while (e.gapBegin > regionBegin && IsGapLine(lines[e.gapBegin - 1])) --e.gapBegin;
    e.id = lines[i].substr(1, lines[i].size() - 2);
    e.key = UpperCase(e.id);
    e.occurrence = seen[e.key]++;

    int j = i + 1;
    if (e.key == "README") {
      // A verbatim block: lines that look like Text-IDs are text here.
      while (j < end && !EqualsNoCase(lines[j], "[END_README]")) ++j;
      e.bodyEnd = j;
    } else {
      while (j < end && !IsTextIdLine(lines[j])) ++j;
      int body = j;
      while (body > i + 1 && IsGapLine(lines[body - 1])) --body;
      if (body == i + 1 && i + 1 < end && lines[i + 1].empty()) body = i + 2;
      e.bodyEnd = body;
    }
    regionBegin = e.bodyEnd;
    layout.entries.push_back(std::move(e));
    i = j;
  }
  layout.tailBegin = layout.entries.empty() ? 0 : layout.entries.back().bodyEnd;
  if (layout.entries.empty()) layout.tailBegin = end;
  return layout;
}

std::string JoinedEntryText(const EntryLayout& layout, const EntrySpan& entry) {
  const auto& lines = layout.lines;
  const int first = entry.idLine + 1, last = entry.bodyEnd;
  std::string out;
  if (first >= last) return out;
  out.assign(lines[first]);
  for (int j = first + 1; j < last; ++j) {
    const std::string_view line = lines[j];
    if (line.size() >= 2) {
      out += '\n';
      out += line;
      continue;
    }
    // A short line joins its predecessor unless a text line follows it.
    if (j + 1 < last && lines[j + 1].size() >= 2 && lines[j + 1][0] != '[') out += '\n';
    out += line;
  }
  return out;
}

}  // namespace tralvo
