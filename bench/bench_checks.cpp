// Speed of the translation checks: the full check of a 100,000-entry pair
// (what tralvo-lng lint and the window's first check do) and the re-check
// after one keystroke (what the window does on its user-interface thread).
#include <benchmark/benchmark.h>

#include "checks/translation_checks.h"
#include "generated_lng.h"
#include "keystroke_loop.h"
#include "text/lng_lines.h"

namespace {

using tralvo::bench::MiddleTextLine;

void BM_FullCheck100k(benchmark::State& state) {
  const std::string original = tralvo::bench::GeneratedSource(100000);
  const std::string translation = tralvo::bench::GeneratedSource(100000, true);
  for (auto _ : state) {
    tralvo::TranslationChecks checks;
    checks.SetOriginal(original);
    checks.SetTranslation(translation);
    benchmark::DoNotOptimize(checks.Findings().size());
  }
}
BENCHMARK(BM_FullCheck100k)->Unit(benchmark::kMillisecond);

// One character typed into (or taken out of) a text line in the middle of
// the file: one line replaced by one line.
void BM_RecheckAfterKeystroke100k(benchmark::State& state) {
  tralvo::TranslationChecks checks;
  checks.SetOriginal(tralvo::bench::GeneratedSource(100000));
  checks.SetTranslation(tralvo::bench::GeneratedSource(100000, true));
  tralvo::bench::TypeAndTakeBack(state, checks);
}
BENCHMARK(BM_RecheckAfterKeystroke100k)->Unit(benchmark::kMicrosecond);

// Enter pressed and taken back: the line count changes, every entry below moves.
void BM_RecheckAfterLineBreak100k(benchmark::State& state) {
  tralvo::TranslationChecks checks;
  checks.SetOriginal(tralvo::bench::GeneratedSource(100000));
  checks.SetTranslation(tralvo::bench::GeneratedSource(100000, true));
  const int line = MiddleTextLine(checks);
  const std::string text(checks.TranslationLine(line));
  const std::vector<std::string> split{text.substr(0, 4), text.substr(4)}, joined{text};
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    if (odd) benchmark::DoNotOptimize(checks.ReplaceLines(line, 1, split));
    else benchmark::DoNotOptimize(checks.ReplaceLines(line, 2, joined));
  }
}
BENCHMARK(BM_RecheckAfterLineBreak100k)->Unit(benchmark::kMicrosecond);

}  // namespace
