/*
 * Merges an existing translation into a new version of the original, following the new original's
 * order and layout. Entries pair by key and by occurrence of that key: a paired entry keeps its
 * translation, marked for review when the previous original worded it differently, and an unpaired
 * one borrows the translation of an entry with the same original text or is copied untranslated.
 * Translation entries left unpaired become remarks in a removed section, and the count of each
 * outcome is returned with the text.
 */
#include "workbench/translation_update.h"

#include <unordered_map>
#include <vector>

#include "language/cp1252.h"
#include "workbench/entry_layout.h"
#include "workbench/translation_document.h"

namespace tralvo {
namespace {

using EntriesByKey = std::unordered_map<std::string_view, std::vector<int>>;

EntriesByKey EntriesByKeyOf(const EntryLayout& layout) {
  EntriesByKey byKey;
  byKey.reserve(layout.entries.size());
  for (int i = 0; i < static_cast<int>(layout.entries.size()); ++i)
    byKey[layout.entries[i].key].push_back(i);
  return byKey;
}

const EntrySpan* FirstEntry(const EntryLayout& layout, const EntriesByKey& byKey, std::string_view key) {
  const auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : &layout.entries[it->second.front()];
}

// The form under which two original texts count as the same: accelerator
// marks removed, letter case ignored.
std::string ReuseKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text)
    if (c != '&') key += static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  return key;
}

// On their first occurrence these two entries are always taken from the new original, translated
// or not.
bool IsIdentityKey(std::string_view key) { return key == "TARGETPRODUCT" || key == "TARGETVERSION"; }

class Writer {
 public:
  explicit Writer(std::string_view lineEnd, std::size_t reserve) : eol_(lineEnd) { out_.reserve(reserve); }
  void Line(std::string_view line) {
    out_ += line;
    out_ += eol_;
  }
  void Lines(const EntryLayout& layout, int begin, int end) {
    for (int i = begin; i < end; ++i) Line(layout.lines[i]);
  }
  void Remark(std::string_view line) {
    // Remarks begin with "[>", which IndexTextIdOfLine skips, so dropped entries no longer count
    // as IDs.
    out_ += "[>";
    out_ += line;
    out_ += ']';
    out_ += eol_;
  }
  bool EndsWithEmptyLine() const {
    // True on empty output or when the last line written is empty: with "\r\n" the text must end
    // in "\r\n\r\n".
    return out_.empty() || (out_.size() >= 2 * eol_.size() &&
                            std::string_view(out_).substr(out_.size() - 2 * eol_.size()) ==
                                std::string(eol_) + std::string(eol_));
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string_view eol_;
  std::string out_;
};

}  // namespace

UpdateResult UpdateTranslation(std::string_view translation, std::string_view newOriginal,
                               std::optional<std::string_view> previousOriginal) {
  const EntryLayout tr = LayoutOfSource(translation);
  const EntryLayout nw = LayoutOfSource(newOriginal);
  std::optional<EntryLayout> prev;
  if (previousOriginal) prev = LayoutOfSource(*previousOriginal);
  const EntriesByKey trByKey = EntriesByKeyOf(tr);
  const EntriesByKey nwByKey = EntriesByKeyOf(nw);
  EntriesByKey prevByKey;
  if (prev) prevByKey = EntriesByKeyOf(*prev);

  UpdateResult result;
  UpdateSummary& sum = result.summary;
  std::vector<bool> used(tr.entries.size(), false);

  // The translations that new IDs may borrow: the original text each entry
  // translated -> that entry. Built on the first new ID only.
  bool memoryBuilt = false;
  std::unordered_map<std::string, int> memory;
  auto buildMemory = [&] {
    memoryBuilt = true;
    for (int i = 0; i < static_cast<int>(tr.entries.size()); ++i) {
      const EntrySpan& t = tr.entries[i];
      // Only first occurrences lend, and the text they translated is taken from the previous
      // original when it has the key, else from the new one.
      if (t.occurrence != 0) continue;
      const EntrySpan* source = prev ? FirstEntry(*prev, prevByKey, t.key) : nullptr;
      const EntryLayout* sourceLayout = source ? &*prev : &nw;
      if (!source) source = FirstEntry(nw, nwByKey, t.key);
      if (!source) continue;
      const std::string original = JoinedEntryText(*sourceLayout, *source);
      if (JoinedEntryText(tr, t) == original) continue;  // not translated yet
      std::string key = ReuseKey(original);
      // When two entries share a reuse key, emplace keeps the earlier one.
      if (!key.empty()) memory.emplace(std::move(key), i);
    }
  };

  // The section of removed entries: what earlier updates kept, then the
  // entries this one drops.
  std::vector<std::string_view> keptRemoved;
  auto collectRemoved = [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      // Only the first banner in each gap counts; the lines after it up to the gap's end, less
      // trailing empty lines, are what earlier updates removed.
      if (tr.lines[i] != kRemovedBanner) continue;
      int last = end;
      while (last > i + 1 && tr.lines[last - 1].empty()) --last;
      keptRemoved.insert(keptRemoved.end(), tr.lines.begin() + i + 1, tr.lines.begin() + last);
      return;
    }
  };
  for (const EntrySpan& t : tr.entries) collectRemoved(t.gapBegin, t.idLine);
  collectRemoved(tr.tailBegin, tr.endLine);

  // The output keeps the translation's line ends: LF only when the file uses LF, else CRLF.
  const std::string_view eol = LineEndOfFile(translation) == LineEnd::Lf ? "\n" : "\r\n";
  Writer out(eol, translation.size() + newOriginal.size() / 4);
  bool removedWritten = false;
  auto writeRemoved = [&] {
    removedWritten = true;
    std::vector<int> dropped;
    // used marks key pairings only, so an entry that merely lent its text to a new ID is listed
    // here as well.
    for (int i = 0; i < static_cast<int>(tr.entries.size()); ++i)
      if (!used[i]) dropped.push_back(i);
    sum.removed = static_cast<int>(dropped.size());
    if (dropped.empty() && keptRemoved.empty()) return;
    if (!out.EndsWithEmptyLine()) out.Line("");
    out.Line(kRemovedBanner);
    for (std::string_view line : keptRemoved) out.Line(line);
    for (int i : dropped) {
      const EntrySpan& t = tr.entries[i];
      for (int j = t.idLine; j < t.bodyEnd; ++j) out.Remark(tr.lines[j]);
    }
  };

  // The k-th entry of an ID in the new original takes the k-th of the
  // translation; what is left over is removed.
  const int entryCount = static_cast<int>(nw.entries.size());
  std::vector<int> match(nw.entries.size(), -1);
  // With two entries under key X in the translation and three in the new original, the first two
  // pair up in order and the third goes on to borrowing or adding.
  for (int k = 0; k < entryCount; ++k) {
    const EntrySpan& e = nw.entries[k];
    if (const auto it = trByKey.find(e.key);
        it != trByKey.end() && e.occurrence < static_cast<int>(it->second.size())) {
      match[k] = it->second[e.occurrence];
      used[match[k]] = true;
    }
  }
  // The readme runs verbatim to "§END": removed entries must stand before it.
  const bool readmeLast = entryCount > 0 && nw.entries.back().key == "README";
  out.Lines(nw, 0, entryCount > 0 ? nw.entries.front().gapBegin : nw.tailBegin);
  for (int k = 0; k < entryCount; ++k) {
    const EntrySpan& e = nw.entries[k];
    // When the readme is last, the removed section goes before its gap lines, so nothing follows
    // the readme's verbatim text.
    if (k == entryCount - 1 && readmeLast) writeRemoved();
    out.Lines(nw, e.gapBegin, e.idLine);

    const int ti = match[k];
    if (IsIdentityKey(e.key) && e.occurrence == 0) {
      // Counted as kept when the translation had the entry, else added, but the text comes from
      // the new original either way.
      ++(ti >= 0 ? sum.kept : sum.added);
      out.Lines(nw, e.idLine, e.bodyEnd);
      continue;
    }
    if (ti >= 0) {
      const EntrySpan& t = tr.entries[ti];
      bool reworded = false;
      if (prev && e.occurrence == 0) {
        if (const EntrySpan* p = FirstEntry(*prev, prevByKey, e.key))
          reworded = JoinedEntryText(*prev, *p) != JoinedEntryText(nw, e);
      }
      // Gap lines come from the new original, so a review mark above the translation's ID line
      // would be lost unless copied here; a reworded entry gets a fresh changed mark instead.
      if (reworded) {
        out.Line(kReviewChanged);
        ++sum.changed;
      } else {
        // A mark the translator has not cleared yet stays.
        if (t.idLine > t.gapBegin && tr.lines[t.idLine - 1].starts_with(kReviewMarkPrefix))
          out.Line(tr.lines[t.idLine - 1]);
        ++sum.kept;
      }
      out.Lines(tr, t.idLine, t.bodyEnd);
      continue;
    }

    int lender = -1;
    if (e.occurrence == 0) {
      if (!memoryBuilt) buildMemory();
      if (const auto m = memory.find(ReuseKey(JoinedEntryText(nw, e))); m != memory.end())
        lender = m->second;
    }
    if (lender >= 0) {
      const EntrySpan& t = tr.entries[lender];
      out.Line(kReviewReused);
      out.Line(nw.lines[e.idLine]);
      // The new ID line replaces the lender's, and the lender's translated body follows it.
      out.Lines(tr, t.idLine + 1, t.bodyEnd);
      ++sum.reused;
    } else {
      out.Lines(nw, e.idLine, e.bodyEnd);
      ++sum.added;
    }
  }
  // Without a trailing readme, the removed section goes after the tail lines and before the
  // closing lines from endLine on.
  out.Lines(nw, nw.tailBegin, nw.endLine);
  if (!removedWritten) writeRemoved();
  out.Lines(nw, nw.endLine, static_cast<int>(nw.lines.size()));
  result.text = out.Take();
  return result;
}

std::string SummaryText(const UpdateSummary& s) {
  // For example "kept 3, added 1, reused 0, changed 2, removed 1".
  return "kept " + std::to_string(s.kept) + ", added " + std::to_string(s.added) + ", reused " +
         std::to_string(s.reused) + ", changed " + std::to_string(s.changed) + ", removed " +
         std::to_string(s.removed);
}

}  // namespace tralvo
