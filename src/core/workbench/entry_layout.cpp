#include "workbench/entry_layout.h"

#include <algorithm>
#include <cstring>

#include "language/cp1252.h"
#include "language/lng_lines.h"

namespace tralvo {
namespace {

bool IsGapLine(std::string_view line) { return line.empty() || IsRemarkLine(line); }

// The loaders' line split (SplitLineViews), with the line ends found by
// memchr: the files compared here can be many megabytes.
std::vector<std::string_view> LinesOf(std::string_view text) {
  // An empty view may have no data at all, which memchr must not be given.
  if (text.empty()) return {};
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::size_t breaks = 1;
  for (const char* q = text.data(); (q = static_cast<const char*>(std::memchr(q, '\n', text.data() + text.size() - q)));
       ++q)
    ++breaks;
  std::vector<std::string_view> lines;
  lines.reserve(breaks);
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = lf ? lf : end;
    // A lone CR also ends a line.
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
    if (cr && cr + 1 != lf) {
      lines.emplace_back(p, static_cast<std::size_t>(cr - p));
      p = cr + 1;
      continue;
    }
    lines.emplace_back(p, static_cast<std::size_t>((cr ? cr : stop) - p));
    p = lf ? lf + 1 : end;
  }
  return lines;
}

}  // namespace

bool IsRemarkLine(std::string_view line) { return line.size() >= 2 && line[0] == '[' && line[1] == '>'; }

namespace {

std::size_t IdHash(std::string_view id) {
  // Folds ASCII letters and lets every byte above 0x7F count alike: IDs
  // equal without regard to case hash alike, without a table per byte.
  std::size_t h = 14695981039346656037ull;
  for (char ch : id) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    else if (c >= 0x80) c = 0x80;
    h = (h ^ c) * 1099511628211ull;
  }
  return h;
}

// Files the entry under its ID: its occurrence number and the link from the
// previous entry of that ID.
void AddToIndex(EntryLayout& layout, int index) {
  EntrySpan& e = layout.entries[index];
  const std::size_t mask = layout.slots.size() - 1;
  for (std::size_t s = IdHash(e.id) & mask;; s = (s + 1) & mask) {
    int& slot = layout.slots[s];
    if (slot == 0) {
      slot = index + 1;
      layout.lastOf[index] = index;
      return;
    }
    const int first = slot - 1;
    const std::string_view candidate = layout.entries[first].id;
    if (candidate.size() == e.id.size() && EqualsNoCase(candidate, e.id)) {
      EntrySpan& last = layout.entries[layout.lastOf[first]];
      e.occurrence = last.occurrence + 1;
      last.nextSame = index;
      layout.lastOf[first] = index;
      return;
    }
  }
}

}  // namespace

int EntryLayout::First(std::string_view id) const {
  if (slots.empty()) return -1;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t s = IdHash(id) & mask; slots[s] != 0; s = (s + 1) & mask) {
    const std::string_view candidate = entries[slots[s] - 1].id;
    if (candidate.size() == id.size() && EqualsNoCase(candidate, id)) return slots[s] - 1;
  }
  return -1;
}

int EntryLayout::Nth(std::string_view id, int occurrence) const {
  int i = First(id);
  while (i >= 0 && occurrence-- > 0) i = entries[i].nextSame;
  return i;
}

EntryLayout LayoutOfSource(std::string_view text) {
  EntryLayout layout;
  layout.lines = LinesOf(text);
  const auto& lines = layout.lines;
  const int n = static_cast<int>(lines.size());
  int end = 0;
  while (end < n && !(lines[end].size() == kEndLine.size() && EqualsNoCase(lines[end], kEndLine))) ++end;
  layout.endLine = end;

  layout.entries.reserve(lines.size() / 2 + 1);  // room enough: growing would copy them all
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

    int j = i + 1;
    if (EqualsNoCase(e.id, "README")) {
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
  layout.tailBegin = layout.entries.empty() ? end : layout.entries.back().bodyEnd;

  std::size_t size = 16;
  while (size < 2 * layout.entries.size()) size *= 2;
  layout.slots.assign(size, 0);
  layout.lastOf.assign(layout.entries.size(), -1);
  for (int k = 0; k < static_cast<int>(layout.entries.size()); ++k) AddToIndex(layout, k);
  return layout;
}

std::string JoinedEntryText(const EntryLayout& layout, const EntrySpan& entry) {
  std::string out;
  JoinEntryTextInto(layout, entry, out);
  return out;
}

void JoinEntryTextInto(const EntryLayout& layout, const EntrySpan& entry, std::string& out) {
  const auto& lines = layout.lines;
  const int first = entry.idLine + 1, last = entry.bodyEnd;
  out.clear();
  if (first >= last) return;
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
}

}  // namespace tralvo

namespace tralvo {

bool SameJoinedText(const EntryLayout& a, const EntrySpan& ea, const EntryLayout& b, const EntrySpan& eb) {
  if (ea.bodyEnd - ea.idLine == eb.bodyEnd - eb.idLine &&
      std::equal(a.lines.begin() + ea.idLine + 1, a.lines.begin() + ea.bodyEnd, b.lines.begin() + eb.idLine + 1))
    return true;
  return JoinedEntryText(a, ea) == JoinedEntryText(b, eb);
}

}  // namespace tralvo
