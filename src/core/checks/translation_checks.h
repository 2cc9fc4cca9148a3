// The translation checks over a pair of files, kept up to date edit by
// edit: every entry of the translation keeps its own findings, so a change
// of a few lines checks only the entries it touches (and the entries that
// share their Text-IDs), never the whole file.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checks/finding.h"
#include "checks/id_table.h"
#include "checks/line_table.h"
#include "checks/lng_entries.h"
#include "index/text_id_index.h"

namespace tralvo {

enum class IdState { Missing, Untranslated, HasFindings, Done };

// What one re-check changed in the list of findings, so that a list kept
// elsewhere follows it without being read again whole: the findings that
// went (as they stood, lines in the numbering before the edit), then the
// translation's lines from shiftFrom on (the same numbering) moving by
// shift, then the findings that came (lines in the numbering after it).
// A finding that stays where it was is in neither list.
struct FindingsChange {
  bool all = false;  // too much changed to tell: read the list again
  std::vector<Finding> removed;
  int shiftFrom = 0;  // 1-based
  int shift = 0;
  std::vector<Finding> added;
};

// The order of the list: the original's findings (missing Text-IDs) first,
// then by line and column.
inline bool ListedBefore(const Finding& a, const Finding& b) {
  if (a.inOriginal != b.inOriginal) return a.inOriginal;
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

class TranslationChecks {
 public:
  explicit TranslationChecks(CheckOptions options = {}) : options_(std::move(options)) {}

  void SetOptions(CheckOptions options);  // checks everything again
  const CheckOptions& Options() const { return options_; }

  // Both texts are bytes of the code page; lines split by the loaders' rule.
  void SetOriginal(std::string text);
  void SetTranslation(std::string text);
  // Both at once: the two files are split and indexed side by side, and the
  // entries checked in two halves, on two threads where the machine has them.
  // A translation whose bytes are the original's is not copied: both sides
  // read one text.
  void SetPair(std::string original, std::string translation);
  // The translation is the original itself (a fresh original's copy).
  void SetUntranslatedPair(std::string original);
  // As SetPair with an original already held (another check's OriginalText):
  // it is shared, not copied.
  void SetPair(std::shared_ptr<const std::string> original, std::string translation);
  // The original's bytes as this check reads them.
  const std::shared_ptr<const std::string>& OriginalText() const { return originalLines_.Text(); }

  // After an edit: lines [first, first + removed) (0-based) of the
  // translation were replaced by `added`. Answers the line spans (1-based,
  // inclusive, in the new text) whose findings were worked out again.
  struct LineSpan {
    int first;
    int last;
  };
  std::vector<LineSpan> ReplaceLines(int first, int removed, const std::vector<std::string>& added);
  // What the last ReplaceLines changed in the findings.
  const FindingsChange& LastChange() const { return change_; }

  // Every finding: the original's (missing Text-IDs) first, then the
  // translation's in line order.
  // upTo: the mildest severity wanted (Note: all; Warning: errors and
  // warnings, which spares copying a note per untranslated entry).
  std::vector<Finding> Findings(Severity upTo = Severity::Note) const;
  // The same findings in the same order, one at a time, without a list of
  // them all (a million-entry file can have a finding on every entry).
  void ForEachFinding(const std::function<void(const Finding&)>& visit, Severity upTo = Severity::Note) const;
  // The translation's findings on lines [first, last] (1-based).
  std::vector<Finding> FindingsInLines(int first, int last, Severity upTo = Severity::Note) const;
  // The next (or previous) place after (before) 1-based line `line` to work
  // on, going round the end of the file: the first text line of an
  // untranslated entry, or a finding at error or warning level. 0: none.
  int NextUntranslated(int line, bool forward) const;
  int NextFinding(int line, bool forward) const;
  Progress GetProgress() const;
  // The state of a Text-ID of the original (as the index lists it).
  IdState StateOf(std::string_view id) const;
  // The 0-based line of the Text-ID line of an ID's entry that the lookup
  // reads, in the translation and in the original; -1 when there is none.
  int TranslationLineOf(std::string_view id) const;
  int OriginalLineOf(std::string_view id) const;

  int TranslationLineCount() const { return static_cast<int>(lines_.size()); }
  std::string_view TranslationLine(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  // Whether the translation reads the original's bytes (no copy of its own).
  bool SharesOriginalText() const { return lines_.SharesTextWith(originalLines_); }

 private:
  // A million entries: kept small. Its Text-ID is read from its line; the
  // totals of its findings are counted when asked.
  struct Entry {
    int start = 0;  // 0-based; the Text-ID line of an entry
    int end = 0;    // exclusive
    std::unique_ptr<std::vector<Finding>> findings;  // lines relative to start; none: no finding
    std::uint32_t index = 0;  // in the arena
    // The untranslated note is not kept in findings: one on every entry of
    // a big file would cost more than the entries. Its line (relative) and
    // its place in findings (kNoNote: none); ForEachKept brings it back.
    std::int16_t untranslatedLine = 0;
    std::uint16_t untranslatedAt : 12;
    std::uint16_t isEntry : 1;
    std::uint16_t first : 1;       // the first entry of its Text-ID (the one the lookup reads)
    std::uint16_t paired : 1;      // checked against the original's entry of its Text-ID
    std::uint16_t translated : 1;
    Entry() : untranslatedAt(kNoNote), isEntry(0), first(1), paired(0), translated(1) {}
    bool HasNote() const { return untranslatedAt != kNoNote; }
  };
  static constexpr std::uint16_t kNoNote = 0xFFF;
  struct Tally {
    int errors = 0, warnings = 0, notes = 0;
  };
  Tally TallyOf(const Entry& e) const;
  static bool HasErrorsOrWarnings(const Entry& e);
  Segment SegOf(const Entry& e) const;
  std::string_view KeyOf(const Entry& e) const { return e.isEntry ? IdOfLine(lines_[static_cast<std::size_t>(e.start)]) : std::string_view(); }
  // The original's segments, their Text-IDs read from their lines.
  struct Span {
    int start, end;
  };
  Segment OriginalSegment(int i) const;

  void CheckAll();
  void SetPairOf(std::shared_ptr<const std::string> original, std::shared_ptr<const std::string> translation);
  void PrepareOriginal(std::shared_ptr<const std::string> text);
  void PrepareOriginalTables();  // after originalLines_
  void PrepareTranslation(std::shared_ptr<const std::string> text);
  void BuildEntries();  // the translation's entries and ID table, unchecked
  void CheckEntries();  // every entry, then the totals
  void CheckOne(Entry& e);
  void Count(const Entry& e, int sign);
  void RebuildFrame();
  bool ReadsOriginal(const Entry& e) const;
  std::vector<Finding> MissingFindings() const;
  Finding ExtraMissingFinding(int line, std::string_view key) const;
  Finding MissingFinding(int segment) const;  // the original's segment of a missing Text-ID
  void AddFindingsOf(const Entry& e, std::vector<Finding>& out) const;  // with lines made absolute
  int FindSegment(int line) const;  // index of the segment holding the line
  // The entry's findings in their order, the untranslated note among them
  // (lines relative to the entry, as kept).
  void ForEachKept(const Entry& e, const std::function<void(const Finding&)>& visit) const;

  CheckOptions options_;
  // The original.
  LineTable originalLines_;
  std::vector<Span> originalSegments_;
  // The ID tables keep no IDs: each is read again from the line it stands on.
  struct Nothing {};
  struct OriginalKey {  // of a segment of the original
    const TranslationChecks* checks;
    std::string_view operator()(std::uint32_t segment) const { return checks->OriginalSegment(static_cast<int>(segment)).key; }
  };
  struct ExtraKey {  // of a line of the original that the index reads as a Text-ID line
    const TranslationChecks* checks;
    std::string_view operator()(std::uint32_t line) const {
      return IndexTextIdOfLine(checks->originalLines_[line]).value_or(std::string_view());
    }
  };
  struct TranslationKey {  // of a Text-ID line of the translation, by its offset (LineTable::OffsetOf)
    const TranslationChecks* checks;
    std::string_view operator()(std::uint32_t at) const { return IdOfLine(checks->lines_.LineAt(at)); }
  };
  IdIndex<Nothing> originalFirst_;  // ID -> the segment of its first entry
  // The segment + 1 of the ID's first entry in the original; 0: none.
  std::uint32_t OriginalFirst(std::string_view key) const {
    const auto* slot = originalFirst_.find(key, OriginalKey{this});
    return slot ? slot->ref : 0;
  }
  // Which segments are the first entries of their IDs, and how many.
  std::vector<bool> originalFirstEntry_;
  int originalIds_ = 0;
  template <typename F>
  void ForEachOriginalId(F&& f) const {  // f(segment), in file order
    for (std::size_t i = 0; i < originalFirstEntry_.size(); ++i)
      if (originalFirstEntry_[i]) f(static_cast<int>(i));
  }
  // The missing-ID rule is the index's: a line the index takes for a
  // Text-ID line (trimmed first) must stand in the translation as the whole
  // line "[ID]", even where the lookup never finds it (indented, trailing
  // blanks, inside the readme). Those Text-IDs besides the entries' own, by
  // first line (0-based); and the entries' own that the index leaves out
  // (a one-character ID).
  struct RequiredId {
    int line;
    std::string_view id;
  };
  std::vector<RequiredId> extraRequired_;
  IdIndex<Nothing> extraKeys_;  // ID -> its line
  // The line + 1 of an extra Text-ID; 0: none.
  std::uint32_t ExtraLine(std::string_view key) const {
    const auto* slot = extraKeys_.find(key, ExtraKey{this});
    return slot ? slot->ref : 0;
  }
  std::vector<std::string_view> notRequired_;
  bool Required(std::string_view key) const;
  // Whether the translation holds the line "[key]": an entry, or a line of its readme.
  bool Holds(std::string_view key) const;
  // The translation: its text and the lines edited since.
  LineTable lines_;
  // Entries stay where they are in memory while the list around them
  // changes: they live in an arena (emptied by a full check), the list
  // holds pointers.
  std::deque<Entry> arena_;
  std::vector<Entry*> entries_;
  Entry* NewEntry(const Segment& seg);
  // False when the lines had to start again from a text of their own
  // (every entry is then to be built again).
  bool ReplaceTranslationLines(int first, int removed, const std::vector<std::string>& added);
  struct IdSlot {
    int count = 0;  // entries of the translation with this ID
    std::uint32_t first = kNone;  // the arena index of the one the lookup reads
  };
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  Entry* FirstOf(const IdSlot& slot) const { return slot.first == kNone ? nullptr : const_cast<Entry*>(&arena_[slot.first]); }
  IdIndex<IdSlot> ids_;  // a count of 0: no such entry
  IdIndex<Nothing> readmeIds_;  // Text-ID lines inside the translation's readme
  const IdSlot* FindId(std::string_view key) const {
    const auto* slot = ids_.find(key, TranslationKey{this});
    return slot ? &slot->value : nullptr;
  }
  IdSlot* FindId(std::string_view key) { return const_cast<IdSlot*>(static_cast<const TranslationChecks*>(this)->FindId(key)); }
  // The slot of the ID on translation line `line` (made if new).
  IdSlot& IdOn(std::string_view key, int line) {
    return ids_.insert(key, lines_.OffsetOf(static_cast<std::size_t>(line)), TranslationKey{this}).value;
  }
  bool InReadme(std::string_view key) const { return readmeIds_.find(key, TranslationKey{this}) != nullptr; }
  std::vector<Finding> frame_;
  // The missing Text-IDs change only when an ID comes or goes.
  mutable std::vector<Finding> missingCache_;
  mutable bool missingValid_ = false;
  FindingsChange change_;
  // The consistency check: each paired, translated text entry keyed by its
  // original and its translation (case and "&" left out); entries that
  // share a key are compared. Kept by arena index, so an edit updates only
  // the groups it touches.
  struct TextKeys {
    std::uint64_t original = 0;
    std::uint64_t translation = 0;
    // The next member of each group (a list through the entries: most
    // groups have one member, and a million of them need no list each).
    std::uint32_t nextOriginal = ~std::uint32_t{0};
    std::uint32_t nextTranslation = ~std::uint32_t{0};
    bool in = false;
  };
  std::vector<TextKeys> textKeys_;    // as filed
  std::vector<TextKeys> pendingKeys_;  // as the last check of each entry found them
  std::unordered_map<std::uint64_t, std::uint32_t> byOriginal_, byTranslation_;  // key -> first member
  std::vector<std::uint32_t> Members(bool original, std::uint64_t key) const;
  bool Grouped(bool original, std::uint64_t key) const;  // two members or more
  TextKeys KeysOf(const Entry& e) const;
  std::string EntryText(const Entry& e, bool original) const;
  // Files the entry under its keys (or takes it out); the keys touched are added to the lists.
  void FileKeys(const Entry& e, std::vector<std::uint64_t>* originals, std::vector<std::uint64_t>* translations);
  void UnfileKeys(const Entry& e, std::vector<std::uint64_t>* originals, std::vector<std::uint64_t>* translations);
  // The entry's consistency findings made again from its groups.
  // The messages of a group are the same for each member: worked out once a pass.
  struct GroupMessages {
    std::unordered_map<std::uint64_t, std::string> originals, translations;
  };
  void ApplyConsistency(Entry& e, GroupMessages& messages);
  std::string OriginalGroupMessage(std::uint64_t key) const;
  std::string TranslationGroupMessage(std::uint64_t key) const;
  // Running totals.
  int missing_ = 0, translated_ = 0, errors_ = 0, warnings_ = 0, notes_ = 0;
};

}  // namespace tralvo
