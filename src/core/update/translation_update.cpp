#include "update/translation_update.h"

#include <algorithm>
#include <thread>
#include <unordered_map>
#include <vector>

#include "checks/lng_entries.h"
#include "text/letter_case.h"
#include "update/entry_layout.h"
#include "document/document_rules.h"

namespace tralvo {
namespace {

// The form under which two original texts count as the same: accelerator
// marks removed, letter case ignored.
void ReuseKeyInto(const CodePage& page, std::string_view text, std::string& key) {
  key.clear();
  for (char c : text)
    if (c != '&') key += static_cast<char>(UpperByte(page, static_cast<unsigned char>(c)));
}

std::string ReuseKey(const CodePage& page, std::string_view text) {
  std::string key;
  ReuseKeyInto(page, text, key);
  return key;
}

// Laying out a file takes a few milliseconds per megabyte; a thread is
// worth starting only for big files.
constexpr std::size_t kBytesForTwoThreads = 512 * 1024;

// Whether entry `at` of the layout is the same occurrence of the same ID as e.
bool IsSameEntry(const EntryLayout& layout, int at, const EntrySpan& e) {
  if (at >= static_cast<int>(layout.entries.size())) return false;
  const EntrySpan& c = layout.entries[static_cast<std::size_t>(at)];
  return c.occurrence == e.occurrence && c.id.size() == e.id.size() && EqualsNoCase(*layout.page, c.id, e.id);
}

// The first of the remark lines directly above an entry's Text-ID line.
int RemarkBlockBegin(const EntryLayout& layout, const EntrySpan& e) {
  int b = e.idLine;
  while (b > e.gapBegin && IsRemarkLine(layout.lines[b - 1])) --b;
  return b;
}

// Whether an original has the line among the remarks and empty lines above
// an entry (for its first entry, anywhere above it: the banner).
bool OriginalHasAbove(const EntryLayout& layout, int index, std::string_view line) {
  const EntrySpan& e = layout.entries[static_cast<std::size_t>(index)];
  for (int j = index == 0 ? 0 : e.gapBegin; j < e.idLine; ++j)
    if (layout.lines[j] == line) return true;
  return false;
}

// The Text-ID lines inside a readme (its text to the readme viewer, entries
// to the lookup and the module check), in upper case and in order.
std::vector<std::string> ReadmeIdLines(const EntryLayout& layout, const EntrySpan& e) {
  std::vector<std::string> ids;
  for (int j = e.idLine + 1; j < e.bodyEnd; ++j)
    if (IsTextIdLine(layout.lines[j])) ids.push_back(UpperCase(*layout.page, layout.lines[j]));
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool IsIdentityId(const CodePage& page, std::string_view id) {
  return EqualsNoCase(page, id, "TargetProduct") || EqualsNoCase(page, id, "TargetVersion");
}

// The result's lines; with a sink they leave in pieces of about kPiece bytes.
class Writer {
 public:
  using Sink = std::function<void(std::string_view)>;
  Writer(std::string_view lineEnd, std::size_t reserve, const Sink* sink) : eol_(lineEnd), sink_(sink) {
    out_.reserve(sink ? kPiece + 64 * 1024 : reserve);
  }
  void Line(std::string_view line) {
    out_ += line;
    out_ += eol_;
    if (sink_ && out_.size() >= kPiece) Pass();
  }
  void Lines(const EntryLayout& layout, int begin, int end) {
    for (int i = begin; i < end; ++i) Line(layout.lines[i]);
  }
  void Remark(std::string_view line) {
    out_ += "[>";
    out_ += line;
    out_ += ']';
    Line({});
  }
  bool EndsWithEmptyLine() const {
    const std::string end = passedTail_ + out_.substr(out_.size() - std::min(out_.size(), 2 * eol_.size()));
    if (end.empty()) return true;
    return end.size() >= 2 * eol_.size() &&
           std::string_view(end).substr(end.size() - 2 * eol_.size()) == std::string(eol_) + std::string(eol_);
  }
  // Without a sink: the whole text. With one: hands over the rest.
  std::string Take() {
    if (sink_) Pass();
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kPiece = 256 * 1024;
  void Pass() {
    if (out_.empty()) return;
    (*sink_)(out_);
    // The last bytes handed over, for EndsWithEmptyLine.
    passedTail_ = (passedTail_ + out_.substr(out_.size() - std::min(out_.size(), 2 * eol_.size())));
    passedTail_.erase(0, passedTail_.size() - std::min(passedTail_.size(), 2 * eol_.size()));
    out_.clear();
  }
  std::string_view eol_;
  const Sink* sink_;
  std::string out_;
  std::string passedTail_;
};

}  // namespace

namespace {

UpdateSummary Update(const CodePage& page, std::string_view translation, std::string_view newOriginal,
                     std::optional<std::string_view> previousOriginal, const Writer::Sink* sink,
                     std::string& text) {
  // The files are laid out side by side: the translation here, the
  // originals on a second thread where the machine has one.
  EntryLayout tr, nw;
  std::optional<EntryLayout> prev;
  const auto originals = [&] {
    nw = LayoutOfSource(page, newOriginal);
    if (previousOriginal) prev = LayoutOfSource(page, *previousOriginal);
  };
  if (std::thread::hardware_concurrency() > 1 && translation.size() + newOriginal.size() >= kBytesForTwoThreads) {
    std::thread other(originals);
    tr = LayoutOfSource(page, translation);
    other.join();
  } else {
    tr = LayoutOfSource(page, translation);
    originals();
  }

  UpdateSummary sum;
  std::vector<bool> used(tr.entries.size(), false);

  // The translations that new IDs may borrow: for the original text of
  // each new ID (in reuse form), the first entry of the translation that
  // translates that text. What a translation entry translates is the
  // previous original's text of its ID, else the new original's.
  std::unordered_map<std::string, int> lenders;
  std::vector<int> newOf(tr.entries.size(), -1);  // translation entry -> new entry
  std::vector<int> prevOf(nw.entries.size(), -1);  // new entry -> previous original's entry
  auto findLenders = [&] {
    if (lenders.empty()) return;
    std::string key, original, translated;
    for (int i = 0; i < static_cast<int>(tr.entries.size()); ++i) {
      const EntrySpan& t = tr.entries[i];
      // A readme reads on over Text-ID lines: lent to another ID, those
      // lines would become entries, and an unterminated one would swallow
      // the entries after it.
      if (t.occurrence != 0 || EqualsNoCase(page, t.id, "README")) continue;
      const int k = newOf[i];
      const int p = !prev ? -1 : k >= 0 ? prevOf[k] : prev->First(t.id);
      const EntryLayout* sourceLayout = p >= 0 ? &*prev : &nw;
      const int source = p >= 0 ? p : k;
      if (source < 0) continue;
      JoinEntryTextInto(*sourceLayout, sourceLayout->entries[source], original);
      ReuseKeyInto(page, original, key);
      const auto it = lenders.find(key);
      if (it == lenders.end() || it->second >= 0) continue;
      JoinEntryTextInto(tr, t, translated);
      if (translated == original) continue;  // not translated yet
      it->second = i;
    }
  };

  // The section of removed entries: what earlier updates kept, then the
  // entries this one drops.
  std::vector<std::string_view> keptRemoved;
  auto collectRemoved = [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      if (tr.lines[i] != kRemovedBanner) continue;
      int last = end;
      while (last > i + 1 && tr.lines[last - 1].empty()) --last;
      keptRemoved.insert(keptRemoved.end(), tr.lines.begin() + i + 1, tr.lines.begin() + last);
      return;
    }
  };
  for (const EntrySpan& t : tr.entries) collectRemoved(t.gapBegin, t.idLine);
  collectRemoved(tr.tailBegin, tr.endLine);

  const std::string_view eol = LineEndOfFile(translation) == LineEnd::Lf ? "\n" : "\r\n";
  Writer out(eol, translation.size() + newOriginal.size() / 4, sink);
  bool removedWritten = false;
  auto writeRemoved = [&] {
    removedWritten = true;
    std::vector<int> dropped;
    for (int i = 0; i < static_cast<int>(tr.entries.size()); ++i)
      if (!used[i]) dropped.push_back(i);
    sum.removed = static_cast<int>(dropped.size());
    if (dropped.empty() && keptRemoved.empty()) return;
    if (!out.EndsWithEmptyLine()) out.Line("");
    out.Line(kRemovedBanner);
    for (std::string_view line : keptRemoved) out.Line(line);
    for (int i : dropped) {
      const EntrySpan& t = tr.entries[i];
      // The translator's remarks go with the entry; the previous original's own stay behind.
      const int p = prev && t.occurrence == 0 ? prev->First(t.id) : -1;
      for (int j = RemarkBlockBegin(tr, t); j < t.idLine; ++j)
        if (p < 0 || !OriginalHasAbove(*prev, p, tr.lines[j])) out.Remark(tr.lines[j]);
      for (int j = t.idLine; j < t.bodyEnd; ++j) out.Remark(tr.lines[j]);
    }
  };

  // The k-th entry of an ID in the new original takes the k-th of the
  // translation; what is left over is removed.
  // Versions of one program keep most entries in the same order: the entry
  // after the last one matched is tried first, which spares a hash lookup
  // (and its cache misses) for nearly every entry.
  const int entryCount = static_cast<int>(nw.entries.size());
  std::vector<int> match(nw.entries.size(), -1);
  int trNext = 0, prevNext = 0;
  for (int k = 0; k < entryCount; ++k) {
    const EntrySpan& e = nw.entries[k];
    match[k] = IsSameEntry(tr, trNext, e) ? trNext : tr.Nth(e.id, e.occurrence);
    // A readme of the new original that holds Text-ID lines holds entries
    // too: the translation's readme may stand in for it only with the same
    // ones, else they would vanish. Otherwise the new readme comes in and the
    // translator's goes to the removed section.
    if (match[k] >= 0 && EqualsNoCase(page, e.id, "README")) {
      const std::vector<std::string> ids = ReadmeIdLines(nw, e);
      if (!ids.empty() && ids != ReadmeIdLines(tr, tr.entries[static_cast<std::size_t>(match[k])])) match[k] = -1;
    }
    if (match[k] >= 0) trNext = match[k] + 1;
    if (prev && e.occurrence == 0) {
      prevOf[k] = IsSameEntry(*prev, prevNext, e) ? prevNext : prev->First(e.id);
      if (prevOf[k] >= 0) prevNext = prevOf[k] + 1;
    }
    if (match[k] >= 0) {
      used[match[k]] = true;
      newOf[match[k]] = k;
    } else if (e.occurrence == 0 && !IsIdentityId(page, e.id)) {
      if (std::string key = ReuseKey(page, JoinedEntryText(nw, e)); !key.empty()) lenders.emplace(std::move(key), -1);
    }
  }
  findLenders();
  // The readme runs verbatim to "§END": removed entries must stand before it.
  const bool readmeLast = entryCount > 0 && EqualsNoCase(page, nw.entries.back().id, "README");
  out.Lines(nw, 0, entryCount > 0 ? nw.entries.front().gapBegin : nw.tailBegin);
  for (int k = 0; k < entryCount; ++k) {
    const EntrySpan& e = nw.entries[k];
    if (k == entryCount - 1 && readmeLast) writeRemoved();
    out.Lines(nw, e.gapBegin, e.idLine);

    const int ti = match[k];
    if (IsIdentityId(page, e.id) && e.occurrence == 0) {
      ++(ti >= 0 ? sum.kept : sum.added);
      out.Lines(nw, e.idLine, e.bodyEnd);
      continue;
    }
    if (ti >= 0) {
      const EntrySpan& t = tr.entries[ti];
      const EntrySpan* p = prevOf[k] >= 0 ? &prev->entries[prevOf[k]] : nullptr;
      const bool reworded = p && !SameJoinedText(*prev, *p, nw, e);
      // Not translated yet (still the previous original's text): it takes
      // the new text and stays untranslated, so no stale text ships.
      const bool untranslated = reworded && SameJoinedText(tr, t, *prev, *p);
      // The remarks directly above the entry go with it (a translator's
      // notes, ignore marks, a review mark not cleared yet), except the
      // originals' own and a review mark this update replaces.
      std::vector<std::string_view> notes, marks;
      for (int j = RemarkBlockBegin(tr, t); j < t.idLine; ++j) {
        const std::string_view line = tr.lines[j];
        if (OriginalHasAbove(nw, k, line) || (p && OriginalHasAbove(*prev, prevOf[k], line))) continue;
        if (reworded && line.starts_with(kReviewMarkPrefix)) continue;
        (line.starts_with("[>tralvo:") ? marks : notes).push_back(line);
      }
      for (std::string_view line : notes) out.Line(line);
      for (std::string_view line : marks) out.Line(line);
      if (untranslated) {
        out.Line(tr.lines[t.idLine]);
        out.Lines(nw, e.idLine + 1, e.bodyEnd);
        ++sum.kept;
        continue;
      }
      if (reworded) {
        out.Line(ReviewChangedMark(JoinedEntryText(*prev, *p)));
        ++sum.changed;
      } else {
        ++sum.kept;
      }
      out.Lines(tr, t.idLine, t.bodyEnd);
      continue;
    }

    int lender = -1;
    if (e.occurrence == 0) {
      if (const auto m = lenders.find(ReuseKey(page, JoinedEntryText(nw, e))); m != lenders.end()) lender = m->second;
    }
    if (lender >= 0) {
      const EntrySpan& t = tr.entries[lender];
      out.Line(kReviewReused);
      out.Line(nw.lines[e.idLine]);
      out.Lines(tr, t.idLine + 1, t.bodyEnd);
      ++sum.reused;
    } else {
      out.Lines(nw, e.idLine, e.bodyEnd);
      ++sum.added;
    }
  }
  out.Lines(nw, nw.tailBegin, nw.endLine);
  if (!removedWritten) writeRemoved();
  out.Lines(nw, nw.endLine, static_cast<int>(nw.lines.size()));
  text = out.Take();
  return sum;
}

}  // namespace

UpdateResult UpdateTranslation(const CodePage& page, std::string_view translation, std::string_view newOriginal,
                               std::optional<std::string_view> previousOriginal) {
  UpdateResult result;
  result.summary = Update(page, translation, newOriginal, previousOriginal, nullptr, result.text);
  return result;
}

UpdateSummary UpdateTranslationInto(const CodePage& page, std::string_view translation, std::string_view newOriginal,
                                    std::optional<std::string_view> previousOriginal,
                                    const std::function<void(std::string_view)>& sink) {
  std::string rest;
  return Update(page, translation, newOriginal, previousOriginal, &sink, rest);
}

std::string SummaryText(const UpdateSummary& s, std::string_view labels) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= labels.size() && !labels.empty();) {
    std::size_t end = labels.find(',', start);
    if (end == std::string_view::npos) end = labels.size();
    std::string_view w = labels.substr(start, end - start);
    while (!w.empty() && (w.front() == ' ' || w.front() == '\n')) w.remove_prefix(1);
    while (!w.empty() && (w.back() == ' ' || w.back() == '\n')) w.remove_suffix(1);
    words.emplace_back(w);
    start = end + 1;
  }
  if (words.size() != 5) words = {"kept", "added", "reused", "changed", "removed"};
  const int counts[] = {s.kept, s.added, s.reused, s.changed, s.removed};
  std::string out;
  for (int i = 0; i < 5; ++i) {
    if (i) out += ", ";
    out += words[i] + " " + std::to_string(counts[i]);
  }
  return out;
}

}  // namespace tralvo
