// Speed of the LNG core: lookups, index, missing-ID check, module loading.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "text/code_page.h"
#include "generated_lng.h"
#include "generated_original.h"
#include "text/lng_lines.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "io/large_heap.h"
#include "checks/missing_ids.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"

namespace {

// Every Text-ID of the built-in module, looked up once each.
void BM_GetTextEveryBuiltInId(benchmark::State& state) {
  const tralvo::ModuleText module(tralvo::BuiltInModuleLines());
  std::vector<std::string> ids;
  for (const auto& line : module.Lines())
    if (line.size() > 2 && line.front() == '[' && line.back() == ']' && line[1] != '>')
      ids.push_back(line.substr(1, line.size() - 2));
  for (auto _ : state)
    for (const auto& id : ids) benchmark::DoNotOptimize(module.GetText(id));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_GetTextEveryBuiltInId);

void BM_LoadBuiltInModule(benchmark::State& state) {
  for (auto _ : state) {
    tralvo::ModuleText module(tralvo::BuiltInModuleLines());
    benchmark::DoNotOptimize(module.FindTextId("README"));
  }
}
BENCHMARK(BM_LoadBuiltInModule);

void BM_TextIdIndex100k(benchmark::State& state) {
  const std::string source = tralvo::bench::GeneratedSource(100000);
  for (auto _ : state) {
    auto index = tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), tralvo::SplitLineViews(source));
    benchmark::DoNotOptimize(index.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_TextIdIndex100k)->Unit(benchmark::kMillisecond);


void BM_MissingIds100k(benchmark::State& state) {
  const std::string source = tralvo::bench::GeneratedSource(100000);
  const std::string translation = tralvo::bench::GeneratedSource(100000, true);
  const auto index = tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), tralvo::SplitLineViews(source));
  for (auto _ : state) {
    auto r = tralvo::CheckMissingIds(tralvo::DefaultCodePage(), index, tralvo::SplitLineViews(translation), "Missing", "None");
    benchmark::DoNotOptimize(r.missing);
  }
}
BENCHMARK(BM_MissingIds100k)->Unit(benchmark::kMillisecond);

// The index and the begin line of a 1,000,000-ID original (56 MB), as the
// window builds them at open, after it has prepared the heap the same way
// (for the run; its one-heap setting stays for the process, so this runs last). With fresh
// pages the heap is given back to the system before each run, so that its
// memory is touched anew, as on the first open.
void BM_ScanOriginal1M(benchmark::State& state) {
  const std::string text = tralvo::bench::GeneratedOriginal(1000000);
  const tralvo::LargeHeapScope heap(text.size() * 8);
  const bool freshPages = state.range(0) != 0;
  for (auto _ : state) {
    if (freshPages) {
      state.PauseTiming();
      malloc_trim(0);
      state.ResumeTiming();
    }
    auto scan = tralvo::ScanOriginal(tralvo::DefaultCodePage(), text);
    benchmark::DoNotOptimize(scan.index.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanOriginal1M)->ArgName("fresh_pages")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
