#include "checks/translation_checks.h"

#include <algorithm>
#include <thread>

#include "checks/entry_checks.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "index/text_id_index.h"

namespace tralvo {
namespace {

bool IsFrameLine(const CodePage& page, std::string_view l, std::string_view frame) {
  return l.size() == frame.size() && EqualsNoCase(page, l, frame);
}

// A second thread pays for itself only on big files (starting one costs
// tens of microseconds), and only where there is a second core.
bool UseTwoThreads(std::size_t bytes) {
  static const bool cores = std::thread::hardware_concurrency() > 1;
  return cores && bytes >= 256 * 1024;
}
constexpr std::size_t kEntriesForTwoThreads = 4096;

}  // namespace

void TranslationChecks::SetOptions(CheckOptions options) {
  options_ = std::move(options);
  CheckAll();
}

namespace {
std::shared_ptr<const std::string> Shared(std::string text) { return std::make_shared<const std::string>(std::move(text)); }
}  // namespace

void TranslationChecks::SetOriginal(std::string text) {
  PrepareOriginal(Shared(std::move(text)));
  CheckAll();
}

void TranslationChecks::SetTranslation(std::string text) {
  PrepareTranslation(Shared(std::move(text)));
  CheckAll();
}

void TranslationChecks::SetPair(std::string original, std::string translation) {
  if (original == translation) {
    std::string().swap(translation);
    SetUntranslatedPair(std::move(original));
    return;
  }
  SetPairOf(Shared(std::move(original)), Shared(std::move(translation)));
}

void TranslationChecks::SetPair(std::shared_ptr<const std::string> original, std::string translation) {
  if (*original == translation) {
    std::string().swap(translation);
    SetPairOf(original, original);
    return;
  }
  SetPairOf(std::move(original), Shared(std::move(translation)));
}

void TranslationChecks::SetUntranslatedPair(std::string original) {
  auto text = Shared(std::move(original));
  SetPairOf(text, text);
}

void TranslationChecks::SetPairOf(std::shared_ptr<const std::string> original,
                                  std::shared_ptr<const std::string> translation) {
  if (original == translation) {
    // One text, split once: the translation's table is the original's until
    // the first edit. The original's tables and the entries are built side
    // by side.
    originalLines_ = LineTable(std::move(original));
    lines_ = originalLines_;
    if (!UseTwoThreads(lines_.Text()->size())) {
      PrepareOriginalTables();
      BuildEntries();
    } else {
      std::thread other([this] { PrepareOriginalTables(); });
      BuildEntries();
      other.join();
    }
    CheckEntries();
    return;
  }
  // The original's side and the translation's side share nothing until the
  // entries are paired.
  const std::size_t bytes = original->size() + translation->size();
  if (!UseTwoThreads(bytes)) {
    PrepareOriginal(std::move(original));
    PrepareTranslation(std::move(translation));
    BuildEntries();
  } else {
    std::thread other([this, &original] { PrepareOriginal(std::move(original)); });
    PrepareTranslation(std::move(translation));
    BuildEntries();
    other.join();
  }
  CheckEntries();
}

Segment TranslationChecks::OriginalSegment(int i) const {
  const Span& s = originalSegments_[static_cast<std::size_t>(i)];
  return SegmentAt(originalLines_, s.start, s.end);
}

void TranslationChecks::PrepareOriginal(std::shared_ptr<const std::string> text) {
  originalLines_ = LineTable(std::move(text));
  PrepareOriginalTables();
}

void TranslationChecks::PrepareOriginalTables() {
  originalSegments_.clear();
  originalSegments_.reserve(originalLines_.size() / 3 + 1);
  originalFirst_.clear(options_.Page());
  originalFirst_.reserve(originalLines_.size() / 3 + 1);
  originalFirstEntry_.clear();
  originalIds_ = 0;
  notRequired_.clear();
  ForEachSegment(options_.Page(), originalLines_, 0, static_cast<int>(originalLines_.size()), [&](const Segment& s) {
    const int i = static_cast<int>(originalSegments_.size());
    originalSegments_.push_back({s.start, s.end});
    originalFirstEntry_.push_back(false);
    if (!s.IsEntry()) return;
    if (originalFirst_.insert(s.key, static_cast<std::uint32_t>(i), OriginalKey{this}).ref == static_cast<std::uint32_t>(i + 1)) {
      originalFirstEntry_[static_cast<std::size_t>(i)] = true;
      ++originalIds_;
      if (!IndexTextIdOfLine(originalLines_[static_cast<std::size_t>(s.start)])) notRequired_.push_back(s.key);
    }
  });
  if (originalSegments_.capacity() > originalSegments_.size() + originalSegments_.size() / 8 + 16)
    originalSegments_.shrink_to_fit();
  extraRequired_.clear();
  extraKeys_.clear(options_.Page());
  // The segments cover every line, in order: an entry's Text-ID line is its own.
  for (const Span& span : originalSegments_) {
    const bool entry = IsTextIdLine(originalLines_[static_cast<std::size_t>(span.start)]) &&
                       originalLines_[static_cast<std::size_t>(span.start)].size() > 2;
    for (int j = span.start + (entry ? 1 : 0); j < span.end; ++j) {
      const auto id = IndexTextIdOfLine(originalLines_[static_cast<std::size_t>(j)]);
      if (!id || OriginalFirst(*id)) continue;
      if (extraKeys_.insert(*id, static_cast<std::uint32_t>(j), ExtraKey{this}).ref == static_cast<std::uint32_t>(j + 1))
        extraRequired_.push_back({j, *id});
    }
  }
}

bool TranslationChecks::Required(std::string_view key) const {
  if (ExtraLine(key)) return true;
  if (!OriginalFirst(key)) return false;
  return std::none_of(notRequired_.begin(), notRequired_.end(),
                      [&](std::string_view k) { return SameId(options_.Page(), k, key); });
}

bool TranslationChecks::Holds(std::string_view key) const {
  const IdSlot* slot = FindId(key);
  return (slot && slot->count) || InReadme(key);
}

void TranslationChecks::PrepareTranslation(std::shared_ptr<const std::string> text) {
  lines_ = LineTable(std::move(text));
}

bool TranslationChecks::ReadsOriginal(const Entry& e) const { return e.first && e.paired; }

Segment TranslationChecks::SegOf(const Entry& e) const {
  Segment s;
  s.start = e.start;
  s.end = e.end;
  s.key = KeyOf(e);
  return s;
}

TranslationChecks::Tally TranslationChecks::TallyOf(const Entry& e) const {
  Tally t;
  if (e.findings)
    for (const Finding& f : *e.findings)
      (f.severity == Severity::Error ? t.errors : f.severity == Severity::Warning ? t.warnings : t.notes)++;
  if (e.HasNote()) ++t.notes;
  return t;
}

bool TranslationChecks::HasErrorsOrWarnings(const Entry& e) {
  if (!e.findings) return false;
  return std::any_of(e.findings->begin(), e.findings->end(), [](const Finding& f) { return f.severity != Severity::Note; });
}

void TranslationChecks::CheckOne(Entry& e) {
  EntryResult result;
  const Segment seg = SegOf(e);
  const EntrySide t{lines_, seg};
  Segment o;
  e.paired = false;
  if (e.isEntry && e.first) {
    if (const std::uint32_t at = OriginalFirst(seg.key)) {
      e.paired = true;
      o = OriginalSegment(static_cast<int>(at) - 1);
    }
  }
  if (e.paired) {
    const EntrySide os{originalLines_, o};
    CheckEntry(&os, t, options_, result);
  } else {
    CheckEntry(nullptr, t, options_, result);
  }
  if (e.isEntry) {
    const std::string_view id = seg.key;
    const bool duplicate = !e.first, obsolete = e.first && !e.paired && !originalLines_.empty();
    if (duplicate || obsolete) {
      const EntryMarks marks = MarksAbove(lines_, e.start);
      const auto add = [&](std::string_view check, std::string message) {
        if (!options_.Enabled(check) || marks.Ignores(check)) return;
        const CheckInfo* info = FindCheck(check);
        result.findings.push_back(
            Finding{info->name, info->severity, e.start + 1, 2, std::move(message), std::string(id), false});
      };
      if (duplicate) add("duplicate-id", "[" + std::string(id) + "] is defined again; the lookup reads only the first entry");
      else add("obsolete-id", "[" + std::string(id) + "] is not in the original (obsolete or misspelt)");
    }
  }
  e.translated = result.translated;
  e.untranslatedAt = kNoNote;
  static const CheckInfo* const untranslated = FindCheck("untranslated");
  std::vector<Finding>& found = result.findings;
  for (std::size_t i = 0; i < found.size(); ++i) {
    Finding& f = found[i];
    f.line -= e.start + 1;  // kept relative: lines above may come and go
    // Kept as two numbers when ForEachKept can make it again exactly.
    if (!e.HasNote() && i < kNoNote && f.line >= INT16_MIN && f.line <= INT16_MAX && f.check == untranslated->name &&
        f.severity == untranslated->severity && f.column == 1 && !f.inOriginal && f.message == kUntranslatedMessage &&
        f.textId == seg.key) {
      e.untranslatedAt = static_cast<std::uint16_t>(i) & kNoNote;
      e.untranslatedLine = static_cast<std::int16_t>(f.line);
    }
  }
  if (e.HasNote()) found.erase(found.begin() + e.untranslatedAt);
  // The consistency keys: worked out here, on the checking threads; the
  // entry is filed under them afterwards (FileKeys).
  if (e.index < pendingKeys_.size()) pendingKeys_[e.index] = KeysOf(e);
  if (found.empty()) e.findings.reset();
  else e.findings = std::make_unique<std::vector<Finding>>(std::move(found));
}

void TranslationChecks::ForEachKept(const Entry& e, const std::function<void(const Finding&)>& visit) const {
  const auto note = [&] {
    static const CheckInfo* const untranslated = FindCheck("untranslated");
    visit(Finding{untranslated->name, untranslated->severity, e.untranslatedLine, 1, std::string(kUntranslatedMessage),
                  std::string(KeyOf(e)), false});
  };
  const std::size_t n = e.findings ? e.findings->size() : 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i == e.untranslatedAt) note();
    visit((*e.findings)[i]);
  }
  if (e.untranslatedAt == n) note();
}

void TranslationChecks::Count(const Entry& e, int sign) {
  const Tally t = TallyOf(e);
  errors_ += sign * t.errors;
  warnings_ += sign * t.warnings;
  notes_ += sign * t.notes;
  if (ReadsOriginal(e) && e.translated) translated_ += sign;
}

void TranslationChecks::CheckAll() {
  BuildEntries();
  CheckEntries();
}

void TranslationChecks::BuildEntries() {
  entries_.clear();
  arena_.clear();
  entries_.reserve(lines_.size() / 3 + 1);
  ids_.clear(options_.Page());
  ids_.reserve(lines_.size() / 3 + 1);
  readmeIds_.clear(options_.Page());
  ForEachSegment(options_.Page(), lines_, 0, static_cast<int>(lines_.size()), [&](const Segment& s) {
    Entry* e = NewEntry(s);
    if (e->isEntry) {
      IdSlot& slot = IdOn(s.key, s.start);
      e->first = ++slot.count == 1;
      if (e->first) slot.first = e->index;
      if (SameId(options_.Page(), s.key, "README"))
        for (int j = s.start + 1; j < s.end; ++j)
          if (IsTextIdLine(lines_[static_cast<std::size_t>(j)]))
            readmeIds_.insert(IdOfLine(lines_[static_cast<std::size_t>(j)]), lines_.OffsetOf(static_cast<std::size_t>(j)), TranslationKey{this});
    }
    entries_.push_back(e);
  });
}

void TranslationChecks::CheckEntries() {
  // Each entry's check reads only its own entry and the original's side.
  // Hunspell keeps state between calls: with a dictionary, one thread.
  const std::size_t n = entries_.size();
  textKeys_.assign(arena_.size(), TextKeys{});
  pendingKeys_.assign(arena_.size(), TextKeys{});
  byOriginal_.clear();
  byTranslation_.clear();
  const auto checkRange = [this](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) CheckOne(*entries_[i]);
  };
  if (options_.speller || n < kEntriesForTwoThreads || !UseTwoThreads(~std::size_t{0})) {
    checkRange(0, n);
  } else {
    std::thread other(checkRange, n / 2, n);
    checkRange(0, n / 2);
    other.join();
  }
  if (options_.Enabled("consistency")) {
    byOriginal_.reserve(entries_.size());
    byTranslation_.reserve(entries_.size());
    for (Entry* e : entries_) FileKeys(*e, nullptr, nullptr);
    GroupMessages messages;
    for (Entry* e : entries_) {
      const TextKeys& k = textKeys_[e->index];
      if (!k.in) continue;
      if (Grouped(true, k.original) || Grouped(false, k.translation)) ApplyConsistency(*e, messages);
    }
  }
  errors_ = warnings_ = notes_ = translated_ = 0;
  missingValid_ = false;
  missing_ = originalIds_;
  for (Entry* e : entries_) {
    Count(*e, +1);
    if (ReadsOriginal(*e)) --missing_;
  }
  // The entries not paired whom the index's rule lets off or finds in the
  // readme, and the index's Text-IDs besides the entries' own.
  if (!notRequired_.empty() || !readmeIds_.empty())
    ForEachOriginalId([&](int i) {
      const std::string_view key = OriginalSegment(i).key;
      const IdSlot* slot = FindId(key);
      if ((!slot || !slot->count) && (InReadme(key) || !Required(key))) --missing_;
    });
  for (const RequiredId& r : extraRequired_)
    if (!Holds(r.id)) ++missing_;
  RebuildFrame();
}

void TranslationChecks::RebuildFrame() {
  frame_.clear();
  if (!options_.Enabled("frame-lines") || (originalLines_.empty() && lines_.empty())) return;
  const int n = static_cast<int>(lines_.size());
  const auto add = [&](int line0, std::string message) {
    frame_.push_back(Finding{"frame-lines", Severity::Error, line0 + 1, 1, std::move(message), "", false});
  };
  int first = 0;
  while (first < n && lines_[first].empty()) ++first;
  int last = n - 1;
  while (last >= 0 && lines_[last].empty()) --last;
  // Usually the frame lines stand first and last; only then is a walk needed.
  if (first >= n || !IsFrameLine(options_.Page(), lines_[first], kBeginLine)) {
    int at = first;
    while (at < n && !IsFrameLine(options_.Page(), lines_[at], kBeginLine)) ++at;
    if (at >= n) add(0, "the \xA7" "BEGIN line is missing");
    else add(at, "the \xA7" "BEGIN line must be the first line");
  }
  if (last < 0 || !IsFrameLine(options_.Page(), lines_[last], kEndLine)) {
    int at = last;
    while (at >= 0 && !IsFrameLine(options_.Page(), lines_[at], kEndLine)) --at;
    if (at < 0) add(std::max(last, 0), "the \xA7" "END line is missing");
    else add(at, "the \xA7" "END line must be the last line");
  }
  errors_ += static_cast<int>(frame_.size());
}

int TranslationChecks::FindSegment(int line) const {
  auto it = std::upper_bound(entries_.begin(), entries_.end(), line,
                             [](int l, const Entry* e) { return l < e->start; });
  return it == entries_.begin() ? 0 : static_cast<int>(it - entries_.begin()) - 1;
}

namespace {

// Every field, so that a finding that stays the same is told apart from one
// that changed in place.
bool FullyBefore(const Finding& a, const Finding& b) {
  if (ListedBefore(a, b)) return true;
  if (ListedBefore(b, a)) return false;
  if (a.check != b.check) return a.check < b.check;
  if (a.severity != b.severity) return a.severity < b.severity;
  if (a.message != b.message) return a.message < b.message;
  return a.textId < b.textId;
}

// The findings before an edit, each with its line in the numbering after it
// (when its line is still there).
struct FormerFinding {
  Finding was;
  Finding now;
  bool kept;
};

}  // namespace

void TranslationChecks::AddFindingsOf(const Entry& e, std::vector<Finding>& out) const {
  // Through ForEachKept: the untranslated note is kept apart, as two numbers.
  ForEachKept(e, [&](const Finding& f) {
    out.push_back(f);
    out.back().line += e.start + 1;
  });
}

std::vector<TranslationChecks::LineSpan> TranslationChecks::ReplaceLines(
    int first, int removed, const std::vector<std::string>& added) {
  change_ = {};
  const int oldCount = static_cast<int>(lines_.size());
  first = std::clamp(first, 0, oldCount);
  removed = std::clamp(removed, 0, oldCount - first);
  const int delta = static_cast<int>(added.size()) - removed;

  // The readme reads on past Text-ID lines up to its end line or the frame
  // line: edits of those lines, or of a frame line while there is a readme,
  // are rare and worked out over the whole file. Without a readme a frame
  // line only bounds the segments next to it (typing on the first line of a
  // big file must not check it all).
  bool whole = entries_.empty();
  const IdSlot* readme = FindId("README");
  const bool hasReadme = readme && readme->count > 0;
  const CodePage& page = options_.Page();
  const auto special = [hasReadme, &page](std::string_view l) {
    return EqualsNoCase(page, l, "[README]") || EqualsNoCase(page, l, "[END_README]") ||
           (hasReadme && (IsFrameLine(page, l, kEndLine) || IsFrameLine(page, l, kBeginLine)));
  };
  for (int i = first; i < first + removed && !whole; ++i) whole = special(lines_[i]);
  for (const auto& l : added) whole = whole || special(l);

  int s0 = 0, s1 = 0;
  if (!whole) {
    s0 = FindSegment(first);
    if (s0 > 0 && entries_[s0]->start == first) --s0;
    s1 = FindSegment(std::max(first, first + removed - 1));
    // The entry after the change: a remark above its Text-ID line may have changed.
    s1 = std::min(s1 + 1, static_cast<int>(entries_.size()) - 1);
    for (int s = s0; s <= s1 && !whole; ++s) whole = KeyOf(*entries_[s]) == "README";
  }
  if (whole) {
    ReplaceTranslationLines(first, removed, added);
    CheckAll();
    change_.all = true;
    return {{1, std::max(1, static_cast<int>(lines_.size()))}};
  }

  // What stands before the edit is read before the lines change: an
  // entry's Text-ID is read from its line. The findings this edit may
  // change, as they stand: those of the entries worked out again and the
  // frame's.
  const int addedCount = static_cast<int>(added.size());
  const int editFirst = first;  // (the walk below has a `first` of its own)
  std::vector<FormerFinding> former;
  const auto noteFormer = [&](const Finding& f) {
    FormerFinding g{f, f, true};
    if (f.line > first + removed) g.now.line += delta;
    else if (f.line > first) g.kept = false;
    former.push_back(std::move(g));
  };
  {
    std::vector<Finding> old = frame_;
    for (int s = s0; s <= s1; ++s) AddFindingsOf(*entries_[static_cast<std::size_t>(s)], old);
    for (const Finding& f : old) noteFormer(f);
  }
  const int regionStart = entries_[s0]->start;
  const int regionEnd = entries_[s1]->end + delta;
  // ID -> entries before the edit
  std::unordered_map<std::string_view, int, IdHash, IdEqual> before(0, IdHash{&options_.Page()},
                                                                    IdEqual{&options_.Page()});
  std::vector<std::uint64_t> touchedOriginals, touchedTranslations;
  for (int s = s0; s <= s1; ++s) {
    const Entry& e = *entries_[s];
    Count(e, -1);
    UnfileKeys(e, &touchedOriginals, &touchedTranslations);
    if (!e.isEntry) continue;
    const std::string_view key = KeyOf(e);
    IdSlot& slot = IdOn(key, e.start);
    before.try_emplace(key, slot.count);
    --slot.count;
  }
  if (!ReplaceTranslationLines(first, removed, added)) {
    CheckAll();
    change_.all = true;
    return {{1, std::max(1, static_cast<int>(lines_.size()))}};
  }

  std::vector<Entry*> fresh;
  ForEachSegment(options_.Page(), lines_, regionStart, regionEnd, [&](const Segment& s) {
    Entry* e = NewEntry(s);
    if (e->isEntry) {
      IdSlot& slot = IdOn(s.key, s.start);
      before.try_emplace(s.key, slot.count);
      ++slot.count;
    }
    fresh.push_back(e);
  });
  const int freshCount = static_cast<int>(fresh.size());
  if (freshCount == s1 - s0 + 1) {
    std::copy(fresh.begin(), fresh.end(), entries_.begin() + s0);
  } else {
    entries_.erase(entries_.begin() + s0, entries_.begin() + s1 + 1);
    entries_.insert(entries_.begin() + s0, fresh.begin(), fresh.end());
  }
  if (delta)
    for (std::size_t s = static_cast<std::size_t>(s0 + freshCount); s < entries_.size(); ++s) {
      entries_[s]->start += delta;
      entries_[s]->end += delta;
    }

  // Entries to check: the fresh ones, and those of the same IDs whose turn
  // as the first entry changed (only IDs defined more than once need a walk).
  std::vector<Entry*> recheck;
  for (int s = s0; s < s0 + freshCount; ++s) recheck.push_back(entries_[static_cast<std::size_t>(s)]);
  const auto isFresh = [&](const Entry* e) {
    for (int s = s0; s < s0 + freshCount; ++s)
      if (entries_[static_cast<std::size_t>(s)] == e) return true;
    return false;
  };
  for (const auto& [key, was] : before) {
    IdSlot* slot = FindId(key);
    const int now = slot->count;
    if ((now == 0) != (was == 0) && !InReadme(key) && Required(key)) {
      missing_ += (now == 0) - (was == 0);
      missingValid_ = false;
      if (options_.Enabled("missing-id")) {
        auto& to = now == 0 ? change_.added : change_.removed;
        if (const std::uint32_t segment = OriginalFirst(key))
          to.push_back(MissingFinding(static_cast<int>(segment) - 1));
        else if (const std::uint32_t line = ExtraLine(key))
          to.push_back(ExtraMissingFinding(static_cast<int>(line) - 1, key));
      }
    }
    slot->first = kNone;
    if (now == 0) continue;
    bool seen = false;
    const auto visit = [&, slot](Entry& e) {
      const bool first = !seen;
      seen = true;
      if (first) slot->first = e.index;
      if (e.first == first) return;
      if (!isFresh(&e)) {
        Count(e, -1);
        recheck.push_back(&e);
        // Already in the new numbering: outside the edited lines.
        std::vector<Finding> old;
        AddFindingsOf(e, old);
        for (Finding& f : old) {
          FormerFinding g{f, f, true};
          if (f.line > editFirst + addedCount) g.was.line -= delta;
          former.push_back(std::move(g));
        }
      }
      e.first = first;
    };
    if (now == 1 && was <= 1) {
      // The one entry is a fresh one, or stands elsewhere untouched.
      Entry* one = nullptr;
      for (int s = s0; s < s0 + freshCount && !one; ++s)
        if (SameId(options_.Page(), KeyOf(*entries_[static_cast<std::size_t>(s)]), key)) one = entries_[static_cast<std::size_t>(s)];
      if (one) {
        visit(*one);
        continue;
      }
    }
    for (Entry* e : entries_)
      if (e->isEntry && SameId(options_.Page(), KeyOf(*e), key)) visit(*e);
  }
  std::vector<LineSpan> spans;
  if (pendingKeys_.size() < arena_.size()) pendingKeys_.resize(arena_.size());
  for (Entry* e : recheck) {
    UnfileKeys(*e, &touchedOriginals, &touchedTranslations);
    CheckOne(*e);
    FileKeys(*e, &touchedOriginals, &touchedTranslations);
  }
  // The other entries of the groups the edit touched: their consistency
  // findings may change (already in the new numbering, outside the edit).
  std::vector<Entry*> regroup;
  if (!touchedOriginals.empty() || !touchedTranslations.empty()) {
    const auto consider = [&](bool original, std::uint64_t key) {
      for (std::uint32_t i : Members(original, key)) {
        Entry* e = &arena_[i];
        if (std::find(recheck.begin(), recheck.end(), e) != recheck.end() ||
            std::find(regroup.begin(), regroup.end(), e) != regroup.end())
          continue;
        Count(*e, -1);
        std::vector<Finding> old;
        AddFindingsOf(*e, old);
        for (Finding& f : old) {
          FormerFinding g{f, f, true};
          if (f.line > editFirst + addedCount) g.was.line -= delta;
          former.push_back(std::move(g));
        }
        regroup.push_back(e);
      }
    };
    for (std::uint64_t k : touchedOriginals) consider(true, k);
    for (std::uint64_t k : touchedTranslations) consider(false, k);
  }
  GroupMessages messages;
  for (Entry* e : regroup) recheck.push_back(e);
  for (Entry* e : recheck) {
    ApplyConsistency(*e, messages);
    Count(*e, +1);
    spans.push_back({e->start + 1, std::max(e->start + 1, e->end)});
  }
  errors_ -= static_cast<int>(frame_.size());
  RebuildFrame();

  // The change: the former findings that are not found again went, the
  // new ones not found before came.
  std::vector<Finding> found = frame_;
  for (const Entry* e : recheck) AddFindingsOf(*e, found);
  std::sort(found.begin(), found.end(), FullyBefore);
  std::sort(former.begin(), former.end(), [](const FormerFinding& a, const FormerFinding& b) {
    if (a.kept != b.kept) return a.kept < b.kept;
    return FullyBefore(a.now, b.now);
  });
  auto f = found.begin();
  for (FormerFinding& g : former) {
    if (g.kept) {
      while (f != found.end() && FullyBefore(*f, g.now)) change_.added.push_back(std::move(*f++));
      if (f != found.end() && !FullyBefore(g.now, *f)) {
        ++f;  // the same finding, found again
        continue;
      }
    }
    change_.removed.push_back(std::move(g.was));
  }
  for (; f != found.end(); ++f) change_.added.push_back(std::move(*f));
  change_.shiftFrom = first + removed + 1;
  change_.shift = delta;
  return spans;
}

TranslationChecks::Entry* TranslationChecks::NewEntry(const Segment& seg) {
  static_assert(sizeof(Entry) <= 24, "a million entries: keep them small");
  Entry& e = arena_.emplace_back();
  e.index = static_cast<std::uint32_t>(arena_.size() - 1);
  e.start = seg.start;
  e.end = seg.end;
  e.isEntry = seg.IsEntry();
  return &e;
}

bool TranslationChecks::ReplaceTranslationLines(int first, int removed, const std::vector<std::string>& added) {
  if (lines_.Replace(first, removed, added)) return true;
  // The store of edited lines is full: the text starts again from the lines.
  std::string text;
  const auto add = [&text](std::string_view l) { (text += l) += '\n'; };
  for (int i = 0; i < first; ++i) add(lines_[static_cast<std::size_t>(i)]);
  for (const std::string& l : added) add(l);
  for (int i = first + removed; i < static_cast<int>(lines_.size()); ++i) add(lines_[static_cast<std::size_t>(i)]);
  lines_ = LineTable(std::move(text));
  return false;
}

std::vector<Finding> TranslationChecks::MissingFindings() const {
  if (!options_.Enabled("missing-id") || missing_ == 0) return {};
  if (missingValid_) return missingCache_;
  std::vector<Finding>& out = missingCache_;
  out.clear();
  missingValid_ = true;
  ForEachOriginalId([&](int i) {
    const Segment s = OriginalSegment(i);
    if (!Holds(s.key) && Required(s.key)) out.push_back(MissingFinding(i));
  });
  if (extraRequired_.empty()) return out;
  for (const RequiredId& r : extraRequired_) {
    if (!Holds(r.id)) out.push_back(ExtraMissingFinding(r.line, r.id));
  }
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return out;
}

Finding TranslationChecks::MissingFinding(int segment) const {
  const Span& s = originalSegments_[static_cast<std::size_t>(segment)];
  const std::string id(IdOfLine(originalLines_[static_cast<std::size_t>(s.start)]));
  return Finding{"missing-id", Severity::Error, s.start + 1, 2, "[" + id + "] is missing from the translation", id, true};
}

// An ID the index lists from a line that is no entry of its own (indented,
// say): the translation needs it as a line of its own.
Finding TranslationChecks::ExtraMissingFinding(int line, std::string_view key) const {
  const std::string id(key);
  const std::string_view text = originalLines_[static_cast<std::size_t>(line)];
  return Finding{"missing-id", Severity::Error, line + 1, static_cast<int>(text.find('[')) + 2,
                 "[" + id + "] is missing from the translation (a line of its own, without blanks around it)", id,
                 true};
}

std::vector<Finding> TranslationChecks::Findings(Severity upTo) const {
  std::vector<Finding> out = MissingFindings();
  std::vector<Finding> tr = FindingsInLines(1, static_cast<int>(lines_.size()) + 1, upTo);
  out.insert(out.end(), std::make_move_iterator(tr.begin()), std::make_move_iterator(tr.end()));
  return out;
}

void TranslationChecks::ForEachFinding(const std::function<void(const Finding&)>& visit, Severity upTo) const {
  for (const Finding& f : MissingFindings()) visit(f);
  // Findings() sorts by line and column, keeping the frame's before the
  // entries' at the same place. The entries lie in line order, so the same
  // order comes from each entry's findings sorted on their own, merged with
  // the frame's.
  std::vector<Finding> frame = frame_;  // all of them, whatever upTo, as Findings() has them
  const auto before = [](const Finding& a, const Finding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  };
  std::stable_sort(frame.begin(), frame.end(), before);
  std::size_t nextFrame = 0;
  const auto visitInOrder = [&](const Finding& g) {
    while (nextFrame < frame.size() && !before(g, frame[nextFrame])) visit(frame[nextFrame++]);
    visit(g);
  };
  const bool notes = upTo == Severity::Note;
  std::vector<Finding> own;
  for (const Entry* e : entries_) {
    if (!notes && !HasErrorsOrWarnings(*e)) continue;
    if (!e->findings && !e->HasNote()) continue;
    own.clear();
    ForEachKept(*e, [&](const Finding& f) {
      if (f.severity > upTo) return;
      own.push_back(f);
      own.back().line += e->start + 1;
    });
    std::stable_sort(own.begin(), own.end(), before);
    for (const Finding& g : own) visitInOrder(g);
  }
  while (nextFrame < frame.size()) visit(frame[nextFrame++]);
}

std::vector<Finding> TranslationChecks::FindingsInLines(int first, int last, Severity upTo) const {
  std::vector<Finding> out;
  for (const Finding& f : frame_)
    if (f.line >= first && f.line <= last) out.push_back(f);
  const bool notes = upTo == Severity::Note;
  // The running totals tell when no entry has an error or a warning: then
  // a million entries need no walk (the Checks pane asks after every edit).
  const bool entriesHaveSome = notes || errors_ > static_cast<int>(frame_.size()) || warnings_ > 0;
  if (!entries_.empty() && entriesHaveSome) {
    // An entry's findings lie on its own lines and on the remark lines
    // right above its Text-ID line: the entry after the last line's counts.
    for (std::size_t s = static_cast<std::size_t>(FindSegment(std::max(0, first - 1))); s < entries_.size(); ++s) {
      const Entry& e = *entries_[s];
      if (s > 0 && entries_[s - 1]->start >= last) break;
      if (!notes && !HasErrorsOrWarnings(e)) continue;
      if (!e.findings && !e.HasNote()) continue;
      ForEachKept(e, [&](const Finding& f) {
        if (f.severity > upTo) return;
        Finding g = f;
        g.line += e.start + 1;
        if (g.line >= first && g.line <= last) out.push_back(std::move(g));
      });
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return out;
}

namespace {

// Walks the entries from the one holding `line` round the file, once.
template <typename Entries, typename Pick>
int WalkRound(const Entries& entries, int start, bool forward, Pick pick) {
  const int n = static_cast<int>(entries.size());
  for (int k = 0; k <= n; ++k) {
    const int s = forward ? (start + k) % n : ((start - k) % n + n) % n;
    if (const int line = pick(*entries[static_cast<std::size_t>(s)], k == 0, k == n); line) return line;
  }
  return 0;
}

}  // namespace

int TranslationChecks::NextUntranslated(int line, bool forward) const {
  if (entries_.empty()) return 0;
  return WalkRound(entries_, FindSegment(std::max(0, line - 1)), forward,
                   [&](const Entry& e, bool, bool) {
                     if (e.translated || !e.isEntry) return 0;
                     const int at = e.start + 2;  // its first text line
                     return at == line ? 0 : at;
                   });
}

int TranslationChecks::NextFinding(int line, bool forward) const {
  if (entries_.empty()) return 0;
  return WalkRound(entries_, FindSegment(std::max(0, line - 1)), forward, [&](const Entry& e, bool firstVisit, bool lastVisit) {
    int best = 0;
    const auto consider = [&](Severity severity, int relativeLine) {
      if (severity == Severity::Note) return;
      const int at = relativeLine + e.start + 1;
      // In the entry the walk starts from (and ends at), only the lines on the far side count.
      if (firstVisit && !lastVisit && (forward ? at <= line : at >= line)) return;
      if (lastVisit && (forward ? at > line : at < line)) return;
      if (!best || (forward ? at < best : at > best)) best = at;
    };
    if (e.findings)
      for (const Finding& f : *e.findings) consider(f.severity, f.line);
    static const CheckInfo* const untranslated = FindCheck("untranslated");
    if (e.HasNote()) consider(untranslated->severity, e.untranslatedLine);
    return best;
  });
}

Progress TranslationChecks::GetProgress() const {
  Progress p;
  p.total = originalIds_;
  p.translated = translated_;
  const bool missingOn = options_.Enabled("missing-id");
  p.errors = errors_ + (missingOn ? missing_ : 0);
  p.warnings = warnings_;
  p.notes = notes_;
  return p;
}

int TranslationChecks::TranslationLineOf(std::string_view id) const {
  const IdSlot* slot = FindId(id);
  const Entry* e = slot ? FirstOf(*slot) : nullptr;
  return e ? e->start : -1;
}

int TranslationChecks::OriginalLineOf(std::string_view id) const {
  const std::uint32_t at = OriginalFirst(id);
  return at ? originalSegments_[at - 1].start : -1;
}

IdState TranslationChecks::StateOf(std::string_view id) const {
  const IdSlot* slot = FindId(id);
  const Entry* e = slot ? FirstOf(*slot) : nullptr;
  if (!e) return IdState::Missing;
  if (!e->translated) return IdState::Untranslated;
  return HasErrorsOrWarnings(*e) ? IdState::HasFindings : IdState::Done;
}

}  // namespace tralvo
