/*
 * Lists the differences between two versions of an original, in the new original's order,
 * comparing only the first occurrence of each key. A key only in the new original gives Added, and
 * a key whose joined text differs gives Changed. A key the new original lacks gives Removed,
 * reported right after the nearest earlier old key the new original still has. Line numbers in the
 * changes count from one.
 */
#include "workbench/original_diff.h"

#include <unordered_map>

#include "workbench/entry_layout.h"

namespace tralvo {
namespace {

using FirstEntries = std::unordered_map<std::string_view, const EntrySpan*>;

// Later occurrences of a key are left out. The views and pointers point into layout, which must
// outlive the map.
FirstEntries FirstEntriesOf(const EntryLayout& layout) {
  FirstEntries first;
  first.reserve(layout.entries.size());
  for (const EntrySpan& e : layout.entries)
    if (e.occurrence == 0) first.emplace(e.key, &e);
  return first;
}

}  // namespace

std::vector<OriginalChange> CompareOriginals(std::string_view oldText, std::string_view newText) {
  const EntryLayout oldLayout = LayoutOfSource(oldText);
  const EntryLayout newLayout = LayoutOfSource(newText);
  const FirstEntries oldFirst = FirstEntriesOf(oldLayout);
  const FirstEntries newFirst = FirstEntriesOf(newLayout);

  // Removed IDs, grouped under the nearest earlier old ID that the new
  // original still has ("" for the top).
  std::unordered_map<std::string_view, std::vector<const EntrySpan*>> removedAfter;
  // It starts empty, so removed entries before any kept key are filed under "" and reported first.
  std::string_view anchor;
  for (const EntrySpan& e : oldLayout.entries) {
    if (e.occurrence != 0) continue;
    // For example, an old A, X, B, Y with a new A, B files X after A and Y after B.
    if (newFirst.count(e.key)) anchor = e.key;
    else removedAfter[anchor].push_back(&e);
  }

  std::vector<OriginalChange> changes;
  auto emitRemovedAfter = [&](std::string_view key) {
    auto it = removedAfter.find(key);
    if (it == removedAfter.end()) return;
    for (const EntrySpan* e : it->second) {
      OriginalChange c;
      c.kind = OriginalChange::Kind::Removed;
      c.id = std::string(e->id);
      c.oldLine = e->idLine + 1;
      c.oldText = JoinedEntryText(oldLayout, *e);
      changes.push_back(std::move(c));
    }
  };
  emitRemovedAfter("");
  for (const EntrySpan& e : newLayout.entries) {
    if (e.occurrence != 0) continue;
    const auto old = oldFirst.find(e.key);
    if (old == oldFirst.end()) {
      OriginalChange c;
      c.kind = OriginalChange::Kind::Added;
      c.id = std::string(e.id);
      c.newLine = e.idLine + 1;
      c.newText = JoinedEntryText(newLayout, e);
      changes.push_back(std::move(c));
      continue;
    }
    std::string before = JoinedEntryText(oldLayout, *old->second);
    std::string after = JoinedEntryText(newLayout, e);
    if (before != after) {
      OriginalChange c;
      c.kind = OriginalChange::Kind::Changed;
      c.id = std::string(e.id);
      c.oldLine = old->second->idLine + 1;
      c.newLine = e.idLine + 1;
      c.oldText = std::move(before);
      c.newText = std::move(after);
      changes.push_back(std::move(c));
    }
    // Added keys never have a group here, because every group is filed under a key the old
    // original has.
    emitRemovedAfter(e.key);
  }
  return changes;
}

}  // namespace tralvo
