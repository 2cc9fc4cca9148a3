// Speed of the compiled-module codec on module-sized inputs. The reader runs
// whenever a compiled module is opened, so it should stay far below 1 ms for
// the largest module a container can hold.
#include <benchmark/benchmark.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "language/acmp.h"
#include "text/code_page.h"

namespace {

// LNG-like entries: a Text-ID line and an English-like sentence, CR LF ends,
// with a few Windows-1252 letters as translated modules have.
std::vector<std::string> LngLikeEntries(std::size_t count) {
  static const char* const kWords[] = {
      "the",     "file",   "open",    "save",    "cannot",   "be",      "found",    "select",
      "a",       "folder", "to",      "continue", "error",   "while",   "reading",  "module",
      "text",    "of",     "line",    "window",  "settings", "option",  "changes",  "will",
      "take",    "effect", "after",   "restart", "search",   "replace", "all",      "items",
      "in",      "current", "list",   "name",    "value",    "missing", "please",   "check",
      "and",     "try",    "again",   "language", "%s",      "%d",      "user",     "default",
      "color",   "font",   "size",    "\xDC" "berpr\xFC" "fen", "\xE9t\xE9", "na\xEFve"};
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
  std::uniform_int_distribution<int> sentenceLength(2, 14);
  std::vector<std::string> entries;
  for (std::size_t id = 0; id < count; ++id) {
    std::string e = "[Id" + std::to_string(id) + "Msg]\r\n";
    const int n = sentenceLength(rng);
    for (int i = 0; i < n; ++i) {
      std::string w = kWords[word(rng)];
      if (i == 0) w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
      e += w;
      e += i + 1 < n ? " " : ".\r\n";
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string ModuleText(const std::vector<std::string>& entries, std::size_t count) {
  std::string text = "\xA7" "BEGIN\r\n";
  for (std::size_t i = 0; i < count; ++i) text += entries[i];
  text += "\xA7" "END\r\n";
  return text;
}

// The largest module: as many entries as keep the container under 65,536
// bytes (about 100 KB of text).
const std::string& LargestModule() {
  static const std::string bytes = [] {
    const std::vector<std::string> entries = LngLikeEntries(10000);
    std::size_t lo = 0, hi = entries.size();  // lo fits, hi does not
    while (hi - lo > 1) {
      const std::size_t mid = (lo + hi) / 2;
      (tralvo::EncodeModule(ModuleText(entries, mid)).ok ? lo : hi) = mid;
    }
    return tralvo::EncodeModule(ModuleText(entries, lo)).bytes;
  }();
  return bytes;
}

// A text of about 60 KB.
const std::string& SixtyKbText() {
  static const std::string text = [] {
    const std::vector<std::string> entries = LngLikeEntries(10000);
    std::size_t count = 0, size = 0;
    while (size < 60 * 1024) size += entries[count++].size();
    return ModuleText(entries, count);
  }();
  return text;
}

void BM_DecodeLargestModule(benchmark::State& state) {
  const std::string& bytes = LargestModule();
  tralvo::TACmp codec;
  for (auto _ : state) {
    bool ok = codec.Decode(bytes);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(codec.Output().data());
  }
  state.counters["container_bytes"] = static_cast<double>(bytes.size());
  state.counters["text_bytes"] = static_cast<double>(codec.OutputSize());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(codec.OutputSize()));
}
BENCHMARK(BM_DecodeLargestModule)->Unit(benchmark::kMicrosecond);

void BM_DecodeModuleOf60KbText(benchmark::State& state) {
  const std::string bytes = tralvo::EncodeModule(SixtyKbText()).bytes;
  tralvo::TACmp codec;
  for (auto _ : state) {
    bool ok = codec.Decode(bytes);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(codec.Output().data());
  }
  state.counters["container_bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(codec.OutputSize()));
}
BENCHMARK(BM_DecodeModuleOf60KbText)->Unit(benchmark::kMicrosecond);

void BM_Encode60KbText(benchmark::State& state) {
  const std::string& text = SixtyKbText();
  for (auto _ : state) {
    tralvo::EncodeResult r = tralvo::EncodeModule(text);
    benchmark::DoNotOptimize(r.bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Encode60KbText)->Unit(benchmark::kMicrosecond);

// The code page conversion between a file's bytes and the panes' UTF-8: it
// runs over the whole file on every open and every save, so a translation
// of a million Text-IDs (about 40 MB) must pass in a fraction of a second:
// several hundred MB/s. Polish text in 1250 has about one letter in twenty
// beyond ASCII, Russian text in 1251 nearly every letter.
const std::string& BigText(int page) {
  static std::string polish, russian;
  std::string& text = page == 1250 ? polish : russian;
  if (text.empty()) {
    const std::vector<std::string> entries = LngLikeEntries(1000000);
    text = ModuleText(entries, entries.size());
    if (page == 1251)
      for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(0xE0 + (c - 'a'));  // Cyrillic lower case
  }
  return text;
}

void BM_CodePageBytesToUtf8(benchmark::State& state) {
  const tralvo::CodePage& page = *tralvo::FindCodePage(static_cast<int>(state.range(0)));
  const std::string& bytes = BigText(page.Number());
  for (auto _ : state) {
    std::string utf8 = page.ToUtf8(bytes);
    benchmark::DoNotOptimize(utf8.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CodePageBytesToUtf8)->Arg(1250)->Arg(1251)->Unit(benchmark::kMillisecond);

void BM_CodePageUtf8ToBytes(benchmark::State& state) {
  const tralvo::CodePage& page = *tralvo::FindCodePage(static_cast<int>(state.range(0)));
  const std::string& bytes = BigText(page.Number());
  const std::string utf8 = page.ToUtf8(bytes);
  for (auto _ : state) {
    std::string out;
    bool ok = page.FromUtf8(utf8, out);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(out.data());
  }
  // Counted in file bytes, the same unit as the other direction.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CodePageUtf8ToBytes)->Arg(1250)->Arg(1251)->Unit(benchmark::kMillisecond);

}  // namespace
