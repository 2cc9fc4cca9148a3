// The comparison of originals and the update in process, on the
// 100,000-entry pair of bench/measure_update.sh (which times the whole
// command, reading and writing included).
#include <benchmark/benchmark.h>

#include "update_pair.h"
#include "update/original_diff.h"
#include "update/translation_update.h"
#include "text/code_page.h"

namespace {

struct Pair {
  std::string oldText, newText, translation;
};

const Pair& Files() {
  static const Pair pair = [] {
    const auto old = tralvo::bench::OldEntries(100000);
    const auto nw = tralvo::bench::NewEntries(old);
    return Pair{tralvo::bench::Lng(old, false), tralvo::bench::Lng(nw, false), tralvo::bench::Lng(old, true)};
  }();
  return pair;
}

void BM_CompareOriginals(benchmark::State& state) {
  const Pair& p = Files();
  for (auto _ : state) benchmark::DoNotOptimize(tralvo::CompareOriginals(tralvo::DefaultCodePage(), p.oldText, p.newText));
}
BENCHMARK(BM_CompareOriginals)->Unit(benchmark::kMillisecond);

void BM_UpdateTranslation(benchmark::State& state) {
  const Pair& p = Files();
  for (auto _ : state) benchmark::DoNotOptimize(tralvo::UpdateTranslation(tralvo::DefaultCodePage(), p.translation, p.newText, p.oldText));
}
BENCHMARK(BM_UpdateTranslation)->Unit(benchmark::kMillisecond);

}  // namespace
