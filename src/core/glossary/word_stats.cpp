/*
 * Measures a translation's progress in entries and words. CountProgressWords first indexes the
 * translation's entries by Text-ID, then walks the original, taking each ID once and counting its
 * words in the original's lines. It files each one as translated, untranslated or under review
 * from the translation's first entry with that ID. The two text functions only format the result.
 */
#include "glossary/word_stats.h"


#include "checks/id_table.h"
#include "checks/line_table.h"
#include "checks/lng_entries.h"
#include "checks/text_scan.h"
#include "checks/finding.h"
#include "glossary/words.h"
#include "text/code_page.h"

namespace tralvo {
namespace {

struct EntryLines {
  const LineTable* lines;
  std::vector<int> rows;
};

// Menu sections and other entries pick their text rows by different rules; the word count and the
// comparison below both use the rows chosen here.
EntryLines LinesOf(const CodePage& page, const LineTable& lines, const Segment& s) {
  if (IsMenuSection(page, s.key)) return {&lines, MenuLines(lines, s)};
  return {&lines, TextLines(page, lines, s)};
}

}  // namespace

WordStats CountProgressWords(const CodePage& page, std::string_view originalText, std::string_view translationText) {
  const LineTable original{std::string(originalText)};
  const LineTable translation{std::string(translationText)};
  // The translation's first entry of each Text-ID (the one the lookup
  // reads), by its Text-ID line; the IDs are read again from the lines.
  struct End {
    int end = 0;
  };
  const auto translationId = [&translation](std::uint32_t line) { return IdOfLine(translation[line]); };
  const auto originalId = [&original](std::uint32_t line) { return IdOfLine(original[line]); };
  IdIndex<End> entries;
  entries.clear(page);
  entries.reserve(translation.size() / 3 + 1);
  ForEachSegment(page, translation, 0, static_cast<int>(translation.size()), [&](const Segment& s) {
    if (!s.IsEntry()) return;
    // insert keeps the first segment for an ID, whose ref is its start plus one, so only that
    // entry records its end and later duplicates are ignored.
    auto& slot = entries.insert(s.key, static_cast<std::uint32_t>(s.start), translationId);
    if (slot.ref == static_cast<std::uint32_t>(s.start) + 1) slot.value.end = s.end;
  });
  struct Nothing {};
  IdIndex<Nothing> seen;
  seen.clear(page);
  seen.reserve(original.size() / 3 + 1);
  WordStats stats;
  ForEachSegment(page, original, 0, static_cast<int>(original.size()), [&](const Segment& s) {
    // The same test on the original skips repeated Text-IDs, so each ID is counted once, at its
    // first entry.
    if (!s.IsEntry() || seen.insert(s.key, static_cast<std::uint32_t>(s.start), originalId).ref != static_cast<std::uint32_t>(s.start) + 1)
      return;
    const EntryLines o = LinesOf(page, original, s);
    long long words = 0;
    bool needs = false;
    // Words always come from the original, so the total is the same for every translation of it.
    for (int r : o.rows) {
      const std::string_view l = original[static_cast<std::size_t>(r)];
      words += CountWords(page, l);
      needs = needs || NeedsTranslation(page, l);
    }
    // Product and version are copied, never translated (the checks count them translated).
    if (SameId(page, s.key, "TARGETPRODUCT") || SameId(page, s.key, "TARGETVERSION")) needs = false;
    // Starts as translated; a missing translation is untranslated even for texts that need none.
    WordStats::Count* state = &stats.translated;
    const auto* slot = entries.find(s.key, translationId);
    if (!slot) {
      state = &stats.untranslated;
    } else {
      Segment t0;
      // ref - 1 recovers the start line stored in the first pass.
      t0.start = static_cast<int>(slot->ref - 1);
      t0.end = slot->value.end;
      t0.key = IdOfLine(translation[static_cast<std::size_t>(t0.start)]);
      const EntryMarks marks = MarksAbove(translation, t0.start);
      if (!marks.review.empty()) {
        state = &stats.review;
      } else if (needs) {
        // As the checks have it: the original's text unchanged, or none.
        const EntryLines t = LinesOf(page, translation, t0);
        // same needs equal row counts and equal lines, and empty needs every translation row
        // empty. E.g. original "Open" with translation "Open" is same, so it counts as
        // untranslated unless the marks ignore "untranslated".
        bool same = t.rows.size() == o.rows.size(), empty = true;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
          const std::string_view tl = translation[static_cast<std::size_t>(t.rows[i])];
          empty = empty && tl.empty();
          same = same && tl == original[static_cast<std::size_t>(o.rows[i])];
        }
        if ((same || empty) && !marks.Ignores("untranslated")) state = &stats.untranslated;
      }
    }
    ++state->entries;
    state->words += words;
    ++stats.total.entries;
    stats.total.words += words;
  });
  return stats;
}

std::string WordStatsText(const WordStats& s) {
  const auto row = [](std::string_view name, const WordStats::Count& c) {
    std::string label(name);
    // Pads the name to 14 columns so the numbers line up: ("total", {1, 3}) gives "total", nine
    // blanks, then "1 entry, 3 words".
    label.resize(14, ' ');
    std::string entries = GroupedNumber(c.entries);
    return label + entries + (c.entries == 1 ? " entry, " : " entries, ") + GroupedNumber(c.words) +
           (c.words == 1 ? " word\n" : " words\n");
  };
  return row("total", s.total) + row("translated", s.translated) + row("untranslated", s.untranslated) +
         row("under review", s.review);
}

std::string WordStatsJson(const WordStats& s) {
  const auto item = [](std::string_view name, const WordStats::Count& c) {
    return "\"" + std::string(name) + "\": {\"entries\": " + std::to_string(c.entries) +
           ", \"words\": " + std::to_string(c.words) + "}";
  };
  // One line, ending in a newline.
  return "{" + item("total", s.total) + ", " + item("translated", s.translated) + ", " +
         item("untranslated", s.untranslated) + ", " + item("review", s.review) + "}\n";
}

}  // namespace tralvo
