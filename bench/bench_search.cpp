// Speed of find and replace on a large translation: Replace All over 5 MB
// with 100,000 occurrences must finish well under 2 s, question and wrap
// included.
#include <benchmark/benchmark.h>

#include <string>

#include "search/text_search.h"

namespace {

// Answers every question with Yes and counts the messages.
class YesPrompter : public tralvo::Prompter {
 public:
  int plain = 0;
  void ShowBox(tralvo::Icon, const std::string&, const std::string&) override {}
  tralvo::Answer Ask(const std::string&, const std::string&, bool) override {
    return tralvo::Answer::Yes;
  }
  void ShowPlain(const std::string&) override { ++plain; }
};

const tralvo::SearchTexts kTexts{"End of document reached.", "There are no more \""};

// About 5 MB of entries, each holding "file" twice (once as "File"):
// 100,000 occurrences for a search that ignores letter case.
const std::string& Translation() {
  static const std::string text = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) {
      s += "[ENTRY_" + std::to_string(100000 + i) + "]\r\n";
      s += "&Open File...|Loads a saved translation from a file on the disk of this "
           "computer\r\n\r\n";
    }
    return s;
  }();
  return text;
}

void ReplaceAll(benchmark::State& state, bool matchCase, const char* find) {
  const tralvo::SearchRequest request{find, matchCase, true, "Datei"};
  std::size_t replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tralvo::StringSearchPane pane(Translation());
    YesPrompter ui;
    state.ResumeTiming();
    const tralvo::SearchResult r = tralvo::RunSearch(pane, ui, request, kTexts);
    replaced = r.replacements;
    if (r.outcome != tralvo::SearchOutcome::NoMore || ui.plain != 1)
      state.SkipWithError("the run did not end with the no-more message");
    benchmark::DoNotOptimize(pane.str().data());
  }
  state.counters["bytes"] = static_cast<double>(Translation().size());
  state.counters["replaced"] = static_cast<double>(replaced);
}

void BM_ReplaceAll5MB_IgnoreCase(benchmark::State& state) { ReplaceAll(state, false, "file"); }
BENCHMARK(BM_ReplaceAll5MB_IgnoreCase)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Letter case counting, a two-character search text: 100,000 short matches.
void BM_ReplaceAll5MB_MatchCase(benchmark::State& state) { ReplaceAll(state, true, "le"); }
BENCHMARK(BM_ReplaceAll5MB_MatchCase)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Find Next for a text that is not there: to the end, the question, the
// whole text once more, the no-more message.
void BM_FindNextNotFound5MB(benchmark::State& state) {
  const tralvo::SearchRequest request{"Speichern", false, false, ""};
  tralvo::StringSearchPane pane(Translation());
  for (auto _ : state) {
    YesPrompter ui;
    pane.Select(0, 0);
    benchmark::DoNotOptimize(tralvo::RunSearch(pane, ui, request, kTexts));
  }
}
BENCHMARK(BM_FindNextNotFound5MB)->Unit(benchmark::kMillisecond);

}  // namespace
