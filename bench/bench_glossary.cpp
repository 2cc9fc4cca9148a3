// Speed with a 20,000-term glossary: the full check of a 100,000-entry pair
// with the glossary and consistency checks (at most 200 ms), the re-check
// after one keystroke (at most 2 ms), the terms of the lines a pane shows
// (at most 1 ms), and the word counts of the pair (at most 100 ms).
// Run with --benchmark_repetitions=5 and read the medians: the machine is shared.
// The full checks run on two threads: their CPU column is the process's
// CPU time (both threads), the wall clock is the Time column.
#include <benchmark/benchmark.h>

#include <random>

#include "checks/translation_checks.h"
#include "generated_lng.h"
#include "glossary/glossary.h"
#include "keystroke_loop.h"
#include "glossary/word_stats.h"
#include "text/code_page.h"

namespace {

// The generator's words as terms (a few with translations the generated
// translation lacks, so the check has findings), then made-up terms of one
// to three words up to 20,000.
std::shared_ptr<const tralvo::Glossary> BigGlossary() {
  static const char* words[] = {"open", "file", "save", "the", "translation", "menu", "text",
                                "window", "copy", "paste", "find", "next", "language", "module"};
  std::vector<tralvo::GlossaryTerm> terms;
  for (const char* w : words)
    terms.push_back({w, {std::string(w) == "window" ? "finestra" : std::string(w)}, ""});
  std::mt19937 rng(3);
  const auto made = [&rng] {
    std::string w;
    for (int i = 0, n = 4 + static_cast<int>(rng() % 6); i < n; ++i) w += static_cast<char>('a' + rng() % 26);
    return w;
  };
  while (terms.size() < 20000) {
    std::string term = made();
    for (int i = 0, n = static_cast<int>(rng() % 3); i < n; ++i) term += " " + made();
    terms.push_back({term, {made()}, ""});
  }
  return tralvo::Glossary::FromTerms(std::move(terms), "en", "en");
}

tralvo::CheckOptions WithGlossary() {
  tralvo::CheckOptions options;
  static const auto glossary = BigGlossary();
  options.glossary = glossary;
  return options;
}

void BM_FullCheckWithGlossary100k(benchmark::State& state) {
  const std::string original = tralvo::bench::GeneratedSource(100000);
  const std::string translation = tralvo::bench::GeneratedSource(100000, true);
  const tralvo::CheckOptions options = WithGlossary();
  std::size_t findings = 0;
  for (auto _ : state) {
    tralvo::TranslationChecks checks(options);
    checks.SetPair(original, translation);
    findings = checks.Findings().size();
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_FullCheckWithGlossary100k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_RecheckAfterKeystrokeWithGlossary100k(benchmark::State& state) {
  tralvo::TranslationChecks checks(WithGlossary());
  checks.SetPair(tralvo::bench::GeneratedSource(100000), tralvo::bench::GeneratedSource(100000, true));
  tralvo::bench::TypeAndTakeBack(state, checks);
}
BENCHMARK(BM_RecheckAfterKeystrokeWithGlossary100k)->Unit(benchmark::kMicrosecond);

// The terms of 60 lines of the original, converted to UTF-8 as a pane has them.
void BM_TermsOfVisibleLines(benchmark::State& state) {
  const auto glossary = BigGlossary();
  const std::string source = tralvo::bench::GeneratedSource(200);
  std::vector<std::string> lines;
  for (std::size_t at = 0; lines.size() < 60;) {
    const std::size_t end = source.find("\r\n", at);
    lines.push_back(tralvo::DefaultCodePage().ToUtf8(source.substr(at, end - at)));
    at = end + 2;
  }
  for (auto _ : state) {
    std::size_t n = 0;
    for (const std::string& l : lines) n += glossary->Find(l).size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_TermsOfVisibleLines)->Unit(benchmark::kMicrosecond);

void BM_WordStats100k(benchmark::State& state) {
  const std::string original = tralvo::bench::GeneratedSource(100000);
  const std::string translation = tralvo::bench::GeneratedSource(100000, true, 1, 10);
  for (auto _ : state)
    benchmark::DoNotOptimize(tralvo::CountProgressWords(tralvo::DefaultCodePage(), original, translation));
}
BENCHMARK(BM_WordStats100k)->Unit(benchmark::kMillisecond);

// For comparison: the same pair without a glossary (consistency only).
void BM_FullCheckWithoutGlossary100k(benchmark::State& state) {
  const std::string original = tralvo::bench::GeneratedSource(100000);
  const std::string translation = tralvo::bench::GeneratedSource(100000, true);
  for (auto _ : state) {
    tralvo::TranslationChecks checks;
    checks.SetPair(original, translation);
    benchmark::DoNotOptimize(checks.Findings().size());
  }
}
BENCHMARK(BM_FullCheckWithoutGlossary100k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
