/*
 * Compares two versions of an original by laying out both and mapping each entry to the other
 * file's first entry of its ID, in both directions. It then walks the new file's first entries in
 * order. Unmatched ones become Added, and matched ones whose joined texts differ become Changed.
 * Old first entries without a match become Removed, queued under the nearest earlier matched old
 * entry and emitted right after that entry's turn.
 */
#include "update/original_diff.h"

#include <unordered_map>

#include "update/entry_layout.h"

namespace tralvo {
namespace {

OriginalChange Change(OriginalChange::Kind kind, std::string_view id) {
  OriginalChange c;
  c.kind = kind;
  c.id = std::string(id);
  return c;
}

}  // namespace

std::vector<OriginalChange> CompareOriginals(const CodePage& page, std::string_view oldText, std::string_view newText) {
  const EntryLayout oldLayout = LayoutOfSource(page, oldText);
  const EntryLayout newLayout = LayoutOfSource(page, newText);

  // Every ID looked up in the other file at once (FirstOfEach).
  const std::vector<int> inNew = newLayout.FirstOfEach(oldLayout);
  const std::vector<int> inOld = oldLayout.FirstOfEach(newLayout);

  // Removed IDs, grouped under the nearest earlier old entry whose ID the
  // new original still has (-1 for the top).
  std::unordered_map<int, std::vector<const EntrySpan*>> removedAfter;
  int anchor = -1;
  for (int i = 0; i < static_cast<int>(oldLayout.entries.size()); ++i) {
    const EntrySpan& e = oldLayout.entries[i];
    // Later duplicates of an ID are skipped on both sides: only the first entry of an ID is
    // compared.
    if (e.occurrence != 0) continue;
    if (inNew[i] >= 0) anchor = i;
    else removedAfter[anchor].push_back(&e);
  }

  std::vector<OriginalChange> changes;
  auto emitRemovedAfter = [&](int oldIndex) {
    const auto it = removedAfter.find(oldIndex);
    if (it == removedAfter.end()) return;
    for (const EntrySpan* e : it->second) {
      OriginalChange c = Change(OriginalChange::Kind::Removed, e->id);
      c.oldLine = e->idLine + 1;
      c.oldText = JoinedEntryText(oldLayout, *e);
      changes.push_back(std::move(c));
    }
  };
  // Removed entries with no matched old entry before them lead the list.
  emitRemovedAfter(-1);
  for (std::size_t k = 0; k < newLayout.entries.size(); ++k) {
    const EntrySpan& e = newLayout.entries[k];
    if (e.occurrence != 0) continue;
    const int oldIndex = inOld[k];
    if (oldIndex < 0) {
      OriginalChange c = Change(OriginalChange::Kind::Added, e.id);
      c.newLine = e.idLine + 1;
      c.newText = JoinedEntryText(newLayout, e);
      changes.push_back(std::move(c));
      continue;
    }
    const EntrySpan& o = oldLayout.entries[oldIndex];
    if (!SameJoinedText(oldLayout, o, newLayout, e)) {
      OriginalChange c = Change(OriginalChange::Kind::Changed, e.id);
      c.oldLine = o.idLine + 1;
      c.newLine = e.idLine + 1;
      c.oldText = JoinedEntryText(oldLayout, o);
      c.newText = JoinedEntryText(newLayout, e);
      changes.push_back(std::move(c));
    }
    // An anchor's new first entry maps back to the anchor itself, so each removed group is emitted
    // once.
    emitRemovedAfter(oldIndex);
  }
  return changes;
}

}  // namespace tralvo
