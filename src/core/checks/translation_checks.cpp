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

void TranslationChecks::SetOriginal(std::string text) {
  PrepareOriginal(std::move(text));
  CheckAll();
}

void TranslationChecks::SetTranslation(std::string text) {
  PrepareTranslation(std::move(text));
  CheckAll();
}

void TranslationChecks::SetPair(std::string original, std::string translation) {
  // The original's side and the translation's side share nothing until the
  // entries are paired.
  if (!UseTwoThreads(original.size() + translation.size())) {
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

void TranslationChecks::PrepareOriginal(std::string text) {
  originalText_ = std::move(text);
  originalLines_ = SplitLineViews(originalText_);
  originalSegments_.clear();
  originalSegments_.reserve(originalLines_.size() / 3 + 1);
  CutSegments(options_.Page(), originalLines_, 0, static_cast<int>(originalLines_.size()), originalSegments_);
  originalFirst_.clear(options_.Page());
  originalFirst_.reserve(originalSegments_.size());
  originalOrder_.clear();
  notRequired_.clear();
  for (int i = 0; i < static_cast<int>(originalSegments_.size()); ++i) {
    const Segment& s = originalSegments_[i];
    if (!s.IsEntry()) continue;
    int& at = originalFirst_[s.key];
    if (at == 0) {
      at = i + 1;
      originalOrder_.push_back(i);
      if (!IndexTextIdOfLine(originalLines_[static_cast<std::size_t>(s.start)])) notRequired_.push_back(s.key);
    }
  }
  extraRequired_.clear();
  extraKeys_.clear(options_.Page());
  std::size_t seg = 0;
  for (int j = 0; j < static_cast<int>(originalLines_.size()); ++j) {
    const auto id = IndexTextIdOfLine(originalLines_[static_cast<std::size_t>(j)]);
    if (!id) continue;
    while (seg < originalSegments_.size() && originalSegments_[seg].start < j) ++seg;
    if (seg < originalSegments_.size() && originalSegments_[seg].start == j && originalSegments_[seg].IsEntry()) continue;
    if (originalFirst_.find(*id)) continue;
    if (int& at = extraKeys_[*id]; at == 0) {
      at = j + 1;
      extraRequired_.push_back({j, *id});
    }
  }
}

bool TranslationChecks::Required(std::string_view key) const {
  if (extraKeys_.find(key)) return true;
  if (!originalFirst_.find(key)) return false;
  return std::none_of(notRequired_.begin(), notRequired_.end(),
                      [&](std::string_view k) { return SameId(options_.Page(), k, key); });
}

bool TranslationChecks::Holds(std::string_view key) const {
  const IdSlot* slot = ids_.find(key);
  return (slot && slot->count) || readmeIds_.find(key);
}

void TranslationChecks::PrepareTranslation(std::string text) {
  translationText_ = std::move(text);
  addedLines_.clear();
  lines_ = SplitLineViews(translationText_);
}

bool TranslationChecks::ReadsOriginal(const Entry& e) const { return e.first && e.original >= 0; }

void TranslationChecks::CheckOne(Entry& e) {
  EntryResult result;
  const EntrySide t{lines_, e.seg};
  const Segment* o = nullptr;
  e.original = -1;
  if (e.seg.IsEntry() && e.first) {
    if (const int* at = originalFirst_.find(e.seg.key)) {
      e.original = *at - 1;
      o = &originalSegments_[static_cast<std::size_t>(e.original)];
    }
  }
  if (o) {
    const EntrySide os{originalLines_, *o};
    CheckEntry(&os, t, options_, result);
  } else {
    CheckEntry(nullptr, t, options_, result);
  }
  if (e.seg.IsEntry()) {
    const EntryMarks marks = MarksAbove(lines_, e.seg.start);
    const std::string_view id = IdOfLine(lines_[e.seg.start]);
    const auto add = [&](std::string_view check, std::string message) {
      if (!options_.Enabled(check) || marks.Ignores(check)) return;
      const CheckInfo* info = FindCheck(check);
      result.findings.push_back(
          Finding{info->name, info->severity, e.seg.start + 1, 2, std::move(message), std::string(id), false});
    };
    if (!e.first) {
      add("duplicate-id", "[" + std::string(id) + "] is defined again; the lookup reads only the first entry");
    } else if (!o && !originalLines_.empty()) {
      add("obsolete-id", "[" + std::string(id) + "] is not in the original (obsolete or misspelt)");
    }
  }
  e.translated = result.translated;
  e.findings = std::move(result.findings);
  e.errors = e.warnings = e.notes = 0;
  e.untranslatedAt = -1;
  // The entry's own view of its ID: it stays right while edits elsewhere
  // renumber the lines, so the note can be made again at any time.
  const std::string_view id = e.seg.key;
  static const CheckInfo* const untranslated = FindCheck("untranslated");
  for (std::size_t i = 0; i < e.findings.size(); ++i) {
    Finding& f = e.findings[i];
    f.line -= e.seg.start + 1;  // kept relative: lines above may come and go
    (f.severity == Severity::Error ? e.errors : f.severity == Severity::Warning ? e.warnings : e.notes)++;
    // Kept as two numbers when ForEachKept can make it again exactly.
    if (f.check == untranslated->name && f.severity == untranslated->severity && f.column == 1 && !f.inOriginal &&
        f.message == kUntranslatedMessage && f.textId == id && e.untranslatedAt < 0) {
      e.untranslatedAt = static_cast<int>(i);
      e.untranslatedLine = f.line;
    }
  }
  if (e.untranslatedAt >= 0) e.findings.erase(e.findings.begin() + e.untranslatedAt);
  if (e.findings.empty()) std::vector<Finding>().swap(e.findings);
}

void TranslationChecks::ForEachKept(const Entry& e, const std::function<void(const Finding&)>& visit) const {
  const auto note = [&] {
    static const CheckInfo* const untranslated = FindCheck("untranslated");
    const std::string_view id = e.seg.key;
    visit(Finding{untranslated->name, untranslated->severity, e.untranslatedLine, 1, std::string(kUntranslatedMessage),
                  std::string(id), false});
  };
  for (std::size_t i = 0; i < e.findings.size(); ++i) {
    if (static_cast<int>(i) == e.untranslatedAt) note();
    visit(e.findings[i]);
  }
  if (e.untranslatedAt == static_cast<int>(e.findings.size())) note();
}

void TranslationChecks::Count(const Entry& e, int sign) {
  errors_ += sign * e.errors;
  warnings_ += sign * e.warnings;
  notes_ += sign * e.notes;
  if (ReadsOriginal(e) && e.translated) translated_ += sign;
}

void TranslationChecks::CheckAll() {
  BuildEntries();
  CheckEntries();
}

void TranslationChecks::BuildEntries() {
  std::vector<Segment> segs;
  segs.reserve(lines_.size() / 3 + 1);
  CutSegments(options_.Page(), lines_, 0, static_cast<int>(lines_.size()), segs);
  entries_.clear();
  arena_.clear();
  entries_.reserve(segs.size());
  ids_.clear(options_.Page());
  ids_.reserve(segs.size());
  readmeIds_.clear(options_.Page());
  for (Segment& s : segs) {
    Entry* e = NewEntry(s);
    if (e->seg.IsEntry()) {
      IdSlot& slot = ids_[e->seg.key];
      e->first = ++slot.count == 1;
      if (e->first) slot.first = e;
      if (SameId(options_.Page(), s.key, "README"))
        for (int j = s.start + 1; j < s.end; ++j)
          if (IsTextIdLine(lines_[static_cast<std::size_t>(j)])) readmeIds_[IdOfLine(lines_[static_cast<std::size_t>(j)])] = true;
    }
    entries_.push_back(e);
  }
}

void TranslationChecks::CheckEntries() {
  // Each entry's check reads only its own entry and the original's side.
  // Hunspell keeps state between calls: with a dictionary, one thread.
  const std::size_t n = entries_.size();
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
  errors_ = warnings_ = notes_ = translated_ = 0;
  missingValid_ = false;
  missing_ = static_cast<int>(originalOrder_.size());
  for (Entry* e : entries_) {
    Count(*e, +1);
    if (ReadsOriginal(*e)) --missing_;
  }
  // The entries not paired whom the index's rule lets off or finds in the
  // readme, and the index's Text-IDs besides the entries' own.
  if (!notRequired_.empty() || !readmeIds_.empty())
    for (int i : originalOrder_) {
      const std::string_view key = originalSegments_[static_cast<std::size_t>(i)].key;
      const IdSlot* slot = ids_.find(key);
      if ((!slot || !slot->count) && (readmeIds_.find(key) || !Required(key))) --missing_;
    }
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
                             [](int l, const Entry* e) { return l < e->seg.start; });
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
    out.back().line += e.seg.start + 1;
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
  const IdSlot* readme = ids_.find("README");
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
    if (s0 > 0 && entries_[s0]->seg.start == first) --s0;
    s1 = FindSegment(std::max(first, first + removed - 1));
    // The entry after the change: a remark above its Text-ID line may have changed.
    s1 = std::min(s1 + 1, static_cast<int>(entries_.size()) - 1);
    for (int s = s0; s <= s1 && !whole; ++s) whole = entries_[s]->seg.key == "README";
  }

  // The new lines, kept where later edits do not move them.
  std::vector<std::string_view> views;
  views.reserve(added.size());
  for (const auto& l : added) views.push_back(addedLines_.emplace_back(l));
  // A million lines move only when the count changes (a typed key keeps it).
  if (removed == static_cast<int>(views.size())) {
    std::copy(views.begin(), views.end(), lines_.begin() + first);
  } else {
    lines_.erase(lines_.begin() + first, lines_.begin() + first + removed);
    lines_.insert(lines_.begin() + first, views.begin(), views.end());
  }

  if (whole) {
    CheckAll();
    change_.all = true;
    return {{1, std::max(1, static_cast<int>(lines_.size()))}};
  }

  // The findings this edit may change, as they stand: those of the entries
  // worked out again and the frame's.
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

  const int regionStart = entries_[s0]->seg.start;
  const int regionEnd = entries_[s1]->seg.end + delta;
  // ID -> entries before the edit
  std::unordered_map<std::string_view, int, IdHash, IdEqual> before(0, IdHash{&options_.Page()},
                                                                    IdEqual{&options_.Page()});
  for (int s = s0; s <= s1; ++s) {
    const Entry& e = *entries_[s];
    Count(e, -1);
    if (!e.seg.IsEntry()) continue;
    IdSlot& slot = ids_[e.seg.key];
    before.try_emplace(e.seg.key, slot.count);
    --slot.count;
  }
  std::vector<Segment> segs;
  CutSegments(options_.Page(), lines_, regionStart, regionEnd, segs);
  std::vector<Entry*> fresh;
  fresh.reserve(segs.size());
  for (Segment& s : segs) {
    Entry* e = NewEntry(s);
    if (e->seg.IsEntry()) {
      IdSlot& slot = ids_[e->seg.key];
      before.try_emplace(e->seg.key, slot.count);
      ++slot.count;
    }
    fresh.push_back(e);
  }
  const int freshCount = static_cast<int>(fresh.size());
  if (freshCount == s1 - s0 + 1) {
    std::copy(fresh.begin(), fresh.end(), entries_.begin() + s0);
  } else {
    entries_.erase(entries_.begin() + s0, entries_.begin() + s1 + 1);
    entries_.insert(entries_.begin() + s0, fresh.begin(), fresh.end());
  }
  if (delta)
    for (std::size_t s = static_cast<std::size_t>(s0 + freshCount); s < entries_.size(); ++s) {
      entries_[s]->seg.start += delta;
      entries_[s]->seg.end += delta;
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
    IdSlot* slot = ids_.find(key);
    const int now = slot->count;
    if ((now == 0) != (was == 0) && !readmeIds_.find(key) && Required(key)) {
      missing_ += (now == 0) - (was == 0);
      missingValid_ = false;
      if (options_.Enabled("missing-id")) {
        auto& to = now == 0 ? change_.added : change_.removed;
        if (const int* segment = originalFirst_.find(key))
          to.push_back(MissingFinding(*segment - 1));
        else if (const int* line = extraKeys_.find(key))
          to.push_back(ExtraMissingFinding(*line - 1, key));
      }
    }
    slot->first = nullptr;
    if (now == 0) continue;
    bool seen = false;
    const auto visit = [&, slot](Entry& e) {
      const bool first = !seen;
      seen = true;
      if (first) slot->first = &e;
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
        if (SameId(options_.Page(), entries_[static_cast<std::size_t>(s)]->seg.key, key)) one = entries_[static_cast<std::size_t>(s)];
      if (one) {
        visit(*one);
        continue;
      }
    }
    for (Entry* e : entries_)
      if (e->seg.IsEntry() && SameId(options_.Page(), e->seg.key, key)) visit(*e);
  }
  std::vector<LineSpan> spans;
  for (Entry* e : recheck) {
    CheckOne(*e);
    Count(*e, +1);
    spans.push_back({e->seg.start + 1, std::max(e->seg.start + 1, e->seg.end)});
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

TranslationChecks::Entry* TranslationChecks::NewEntry(Segment seg) {
  Entry& e = arena_.emplace_back();
  e.seg = seg;
  return &e;
}

std::vector<Finding> TranslationChecks::MissingFindings() const {
  if (!options_.Enabled("missing-id") || missing_ == 0) return {};
  if (missingValid_) return missingCache_;
  std::vector<Finding>& out = missingCache_;
  out.clear();
  missingValid_ = true;
  for (int i : originalOrder_) {
    const Segment& s = originalSegments_[static_cast<std::size_t>(i)];
    if (Holds(s.key) || !Required(s.key)) continue;
    out.push_back(MissingFinding(i));
  }
  if (extraRequired_.empty()) return out;
  for (const RequiredId& r : extraRequired_) {
    if (!Holds(r.id)) out.push_back(ExtraMissingFinding(r.line, r.id));
  }
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return out;
}

Finding TranslationChecks::MissingFinding(int segment) const {
  const Segment& s = originalSegments_[static_cast<std::size_t>(segment)];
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
    if (!e->errors && !e->warnings && !notes) continue;
    own.clear();
    ForEachKept(*e, [&](const Finding& f) {
      if (f.severity > upTo) return;
      own.push_back(f);
      own.back().line += e->seg.start + 1;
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
      if (s > 0 && entries_[s - 1]->seg.start >= last) break;
      if (!e.errors && !e.warnings && !notes) continue;
      ForEachKept(e, [&](const Finding& f) {
        if (f.severity > upTo) return;
        Finding g = f;
        g.line += e.seg.start + 1;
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
                     if (e.translated || !e.seg.IsEntry()) return 0;
                     const int at = e.seg.start + 2;  // its first text line
                     return at == line ? 0 : at;
                   });
}

int TranslationChecks::NextFinding(int line, bool forward) const {
  if (entries_.empty()) return 0;
  return WalkRound(entries_, FindSegment(std::max(0, line - 1)), forward, [&](const Entry& e, bool firstVisit, bool lastVisit) {
    int best = 0;
    const auto consider = [&](Severity severity, int relativeLine) {
      if (severity == Severity::Note) return;
      const int at = relativeLine + e.seg.start + 1;
      // In the entry the walk starts from (and ends at), only the lines on the far side count.
      if (firstVisit && !lastVisit && (forward ? at <= line : at >= line)) return;
      if (lastVisit && (forward ? at > line : at < line)) return;
      if (!best || (forward ? at < best : at > best)) best = at;
    };
    for (const Finding& f : e.findings) consider(f.severity, f.line);
    static const CheckInfo* const untranslated = FindCheck("untranslated");
    if (e.untranslatedAt >= 0) consider(untranslated->severity, e.untranslatedLine);
    return best;
  });
}

Progress TranslationChecks::GetProgress() const {
  Progress p;
  p.total = static_cast<int>(originalOrder_.size());
  p.translated = translated_;
  const bool missingOn = options_.Enabled("missing-id");
  p.errors = errors_ + (missingOn ? missing_ : 0);
  p.warnings = warnings_;
  p.notes = notes_;
  return p;
}

int TranslationChecks::TranslationLineOf(std::string_view id) const {
  const IdSlot* slot = ids_.find(id);
  return slot && slot->first ? slot->first->seg.start : -1;
}

int TranslationChecks::OriginalLineOf(std::string_view id) const {
  const int* at = originalFirst_.find(id);
  return at ? originalSegments_[static_cast<std::size_t>(*at - 1)].start : -1;
}

IdState TranslationChecks::StateOf(std::string_view id) const {
  const IdSlot* slot = ids_.find(id);
  if (!slot || !slot->first) return IdState::Missing;
  const Entry& e = *slot->first;
  if (!e.translated) return IdState::Untranslated;
  return e.errors || e.warnings ? IdState::HasFindings : IdState::Done;
}

}  // namespace tralvo
