#include "update/entry_layout.h"

#include <algorithm>
#include <cstring>

#include "checks/lng_entries.h"
#include "text/code_page.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"

namespace tralvo {
namespace {

bool IsGapLine(std::string_view line) { return line.empty() || IsRemarkLine(line); }

// The loaders' line split (SplitLineViews), with the line ends found by
// memchr: the files compared here can be many megabytes. The next line
// feed is looked for once and kept until the lines pass it, so a file of
// lone CRs is not searched to its end for every line.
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
  const char* lf = nullptr;  // the next line feed at or after p, or end
  while (p < end) {
    if (!lf || lf < p) {
      lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!lf) lf = end;
    }
    // A lone CR also ends a line.
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(lf - p)));
    if (cr && cr + 1 != lf) {
      lines.emplace_back(p, static_cast<std::size_t>(cr - p));
      p = cr + 1;
      continue;
    }
    lines.emplace_back(p, static_cast<std::size_t>((cr ? cr : lf) - p));
    p = lf < end ? lf + 1 : end;
  }
  return lines;
}

}  // namespace

bool IsRemarkLine(std::string_view line) { return line.size() >= 2 && line[0] == '[' && line[1] == '>'; }

namespace {

// The ID's hash (letter case folded by the text's code page): the low
// bits, mixed with the high ones (FNV's low bits depend on the low bits of
// the bytes alone), choose the slot; the high half is the slot's tag.
std::size_t SlotOf(std::uint64_t h, std::size_t mask) { return static_cast<std::size_t>(h ^ (h >> 29)) & mask; }
std::uint32_t TagOf(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }

// How many entries ahead the loops below ask for the memory they will read.
constexpr std::size_t kAhead = 16;

// Files the entry under its ID: its occurrence number and the link from the
// previous entry of that ID.
void AddToIndex(EntryLayout& layout, int index) {
  EntrySpan& e = layout.entries[index];
  const std::size_t mask = layout.slots.size() - 1;
  const std::uint64_t h = layout.hashes[index];
  for (std::size_t s = SlotOf(h, mask);; s = (s + 1) & mask) {
    EntryLayout::IdSlot& slot = layout.slots[s];
    if (slot.entry == 0) {
      slot = {TagOf(h), index + 1};
      layout.lastOf[index] = index;
      return;
    }
    if (slot.tag != TagOf(h)) continue;
    const int first = slot.entry - 1;
    if (SameId(*layout.page, layout.entries[first].id, e.id)) {
      EntrySpan& last = layout.entries[layout.lastOf[first]];
      e.occurrence = last.occurrence + 1;
      last.nextSame = index;
      layout.lastOf[first] = index;
      return;
    }
  }
}

// The entry of ID with hash h, or -1.
int Find(const EntryLayout& layout, std::string_view id, std::uint64_t h) {
  const auto& slots = layout.slots;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t s = SlotOf(h, mask); slots[s].entry != 0; s = (s + 1) & mask)
    if (slots[s].tag == TagOf(h) && SameId(*layout.page, layout.entries[slots[s].entry - 1].id, id)) return slots[s].entry - 1;
  return -1;
}

}  // namespace

int EntryLayout::First(std::string_view id) const {
  if (slots.empty()) return -1;
  return Find(*this, id, IdHash{page}(id));
}

std::vector<int> EntryLayout::FirstOfEach(const EntryLayout& other) const {
  const std::size_t n = other.entries.size();
  std::vector<int> found(n, -1);
  if (slots.empty()) return found;
  const std::size_t mask = slots.size() - 1;
  const std::size_t count = entries.size();
  // Two versions of a file keep most IDs in the same order: the entry after
  // the last one found is tried first, reading both files front to back,
  // and the table is asked only where the order breaks. A guess counts only
  // for the first entry of its ID, which is what the table answers.
  std::size_t next = 0;
  const auto guessed = [&](std::size_t k, std::size_t at) {
    return at < count && hashes[at] == other.hashes[k] && entries[at].occurrence == 0;
  };
  // A lookup that will miss its guess asks ahead for its memory, three steps
  // apart: the slot, then (once it is at hand) the entry it names, then the
  // ID's text, and last the lookup itself runs.
  const auto candidate = [&](std::size_t k) {
    const IdSlot& slot = slots[SlotOf(other.hashes[k], mask)];
    return slot.entry != 0 && slot.tag == TagOf(other.hashes[k]) ? slot.entry - 1 : -1;
  };
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kAhead < n && !guessed(k + kAhead, next + kAhead))
      __builtin_prefetch(&slots[SlotOf(other.hashes[k + kAhead], mask)]);
    if (k + kAhead / 2 < n && !guessed(k + kAhead / 2, next + kAhead / 2))
      if (const int c = candidate(k + kAhead / 2); c >= 0) __builtin_prefetch(&entries[c]);
    if (k + kAhead / 4 < n && !guessed(k + kAhead / 4, next + kAhead / 4))
      if (const int c = candidate(k + kAhead / 4); c >= 0) __builtin_prefetch(entries[c].id.data());
    const std::string_view id = other.entries[k].id;
    if (guessed(k, next) && SameId(*page, entries[next].id, id)) {
      found[k] = static_cast<int>(next++);
      continue;
    }
    found[k] = Find(*this, id, other.hashes[k]);
    if (found[k] >= 0) next = static_cast<std::size_t>(found[k]) + 1;
  }
  return found;
}

int EntryLayout::Nth(std::string_view id, int occurrence) const {
  int i = First(id);
  while (i >= 0 && occurrence-- > 0) i = entries[i].nextSame;
  return i;
}

EntryLayout LayoutOfSource(const CodePage& page, std::string_view text) {
  EntryLayout layout;
  layout.page = &page;
  layout.lines = LinesOf(text);
  const auto& lines = layout.lines;
  const int n = static_cast<int>(lines.size());
  int end = 0;
  while (end < n && !(lines[end].size() == kEndLine.size() && EqualsNoCase(page, lines[end], kEndLine))) ++end;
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
    if (EqualsNoCase(page, e.id, "README")) {
      // A verbatim block: lines that look like Text-IDs are text here.
      while (j < end && !EqualsNoCase(page, lines[j], "[END_README]")) ++j;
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
  layout.slots.assign(size, EntryLayout::IdSlot{});
  layout.lastOf.assign(layout.entries.size(), -1);
  const std::size_t count = layout.entries.size();
  layout.hashes.resize(count);
  for (std::size_t k = 0; k < count; ++k) layout.hashes[k] = IdHash{&page}(layout.entries[k].id);
  const std::size_t mask = size - 1;
  for (std::size_t k = 0; k < count; ++k) {
    if (k + kAhead < count) __builtin_prefetch(&layout.slots[SlotOf(layout.hashes[k + kAhead], mask)], 1);
    AddToIndex(layout, static_cast<int>(k));
  }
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
