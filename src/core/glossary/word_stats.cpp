#include "glossary/word_stats.h"

#include <unordered_map>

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

EntryLines LinesOf(const CodePage& page, const LineTable& lines, const Segment& s) {
  if (IsMenuSection(page, s.key)) return {&lines, MenuLines(lines, s)};
  return {&lines, TextLines(page, lines, s)};
}

}  // namespace

WordStats CountProgressWords(const CodePage& page, std::string_view originalText, std::string_view translationText) {
  const LineTable original{std::string(originalText)};
  const LineTable translation{std::string(translationText)};
  // The translation's first entry of each Text-ID: the one the lookup reads.
  std::unordered_map<std::string_view, Segment, IdHash, IdEqual> entries(0, IdHash{&page}, IdEqual{&page});
  entries.reserve(translation.size() / 3 + 1);
  ForEachSegment(page, translation, 0, static_cast<int>(translation.size()), [&](const Segment& s) {
    if (s.IsEntry()) entries.try_emplace(s.key, s);
  });
  std::unordered_map<std::string_view, bool, IdHash, IdEqual> seen(0, IdHash{&page}, IdEqual{&page});
  seen.reserve(original.size() / 3 + 1);
  WordStats stats;
  ForEachSegment(page, original, 0, static_cast<int>(original.size()), [&](const Segment& s) {
    if (!s.IsEntry() || !seen.try_emplace(s.key, true).second) return;
    const EntryLines o = LinesOf(page, original, s);
    long long words = 0;
    bool needs = false;
    for (int r : o.rows) {
      const std::string_view l = original[static_cast<std::size_t>(r)];
      words += CountWords(page, l);
      needs = needs || NeedsTranslation(page, l);
    }
    // Product and version are copied, never translated (the checks count them translated).
    if (SameId(page, s.key, "TARGETPRODUCT") || SameId(page, s.key, "TARGETVERSION")) needs = false;
    WordStats::Count* state = &stats.translated;
    const auto it = entries.find(s.key);
    if (it == entries.end()) {
      state = &stats.untranslated;
    } else {
      const EntryMarks marks = MarksAbove(translation, it->second.start);
      if (!marks.review.empty()) {
        state = &stats.review;
      } else if (needs) {
        // As the checks have it: the original's text unchanged, or none.
        const EntryLines t = LinesOf(page, translation, it->second);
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
  return "{" + item("total", s.total) + ", " + item("translated", s.translated) + ", " +
         item("untranslated", s.untranslated) + ", " + item("review", s.review) + "}\n";
}

}  // namespace tralvo
