// How an LNG source falls into entries for the update and the comparison of
// originals: the head before the first entry, each entry with the remarks
// and empty lines above it, and the tail from the last entry's text on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/lng_lines.h"

namespace tralvo {

// A line that begins with "[>" (banner, group marker, review mark).
bool IsRemarkLine(std::string_view line);

struct EntrySpan {
  int gapBegin = 0;  // first of the remark and empty lines directly above the ID line
  int idLine = 0;
  int bodyEnd = 0;   // the text is the lines idLine + 1 .. bodyEnd - 1
  std::string_view id;   // without brackets
  int occurrence = 0;    // 0 for the first entry of its ID, 1 for the next, ...
  int nextSame = -1;     // the index of the next entry of the same ID
};

class CodePage;

struct EntryLayout {
  // The code page of the text: IDs compare without regard to its letter case.
  const CodePage* page = nullptr;
  std::vector<std::string_view> lines;  // views into the text given
  std::vector<EntrySpan> entries;
  int tailBegin = 0;  // the first line after the last entry's text
  int endLine = 0;    // the "§END" line, or lines.size() when there is none

  // The index of the first entry of an ID (letter case ignored), or -1.
  int First(std::string_view id) const;
  // First(e.id) for every entry e of `other`, in its order: the lookups
  // overlap their memory waits, which single lookups in a file of a
  // million entries spend most of their time in.
  std::vector<int> FirstOfEach(const EntryLayout& other) const;
  // The index of its entry number `occurrence` (0 = the first), or -1.
  int Nth(std::string_view id, int occurrence) const;

  // Open addressing over the first entries of the IDs. A slot holds the
  // high half of the ID's hash beside the entry, so a probe that meets
  // another ID moves on without reading that entry or its text: a lookup in
  // a big file costs about one cache miss for the slot and one for the
  // entry it finds.
  struct IdSlot {
    std::uint32_t tag = 0;
    std::int32_t entry = 0;  // entry index + 1; 0 = free
  };
  std::vector<IdSlot> slots;
  std::vector<int> lastOf;            // per first entry: the last entry of its ID so far
  std::vector<std::uint64_t> hashes;  // per entry: its ID's hash
};

// Lines are split as the module loader splits them. An entry's text runs to
// the next Text-ID line, less the remark and empty lines right above it
// (which head the next entry), except that a first empty line always
// belongs to the text (the lookup takes it) and the readme runs verbatim to
// its end line or "§END". Entries stop at the first "§END" line.
EntryLayout LayoutOfSource(const CodePage& page, std::string_view text);

// Whether two entries have the same joined text (without building it when
// their lines are equal).
bool SameJoinedText(const EntryLayout& a, const EntrySpan& ea, const EntryLayout& b, const EntrySpan& eb);

// The text of an entry for comparing: its lines joined by the lookup's rule
// (runs of empty lines become one, trailing ones vanish, short lines join),
// taking in the remark lines inside a menu section.
std::string JoinedEntryText(const EntryLayout& layout, const EntrySpan& entry);
// The same into out (replacing its content), for loops that reuse a buffer.
void JoinEntryTextInto(const EntryLayout& layout, const EntrySpan& entry, std::string& out);

}  // namespace tralvo
