// The translation memory's speed, size and quality on generated pairs:
//   tralvo_bench_tm speed FOLDER [UNITS]   (UNITS: the big memory, 1,000,000)
//   tralvo_bench_tm quality [IDS]          (IDS: entries of the old pair, 20,000)
// FOLDER holds the memory files (on the disk the user's data folder is on).
// bench/measure_tm.sh runs both and prints the table.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "tm/tm_index.h"
#include "tm/tm_lng.h"
#include "tm/tm_memory.h"
#include "tm_pairs.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tralvo;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// The process's processor time in ms: on a shared, busy machine the wall
// time also counts the waits for a processor.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Sorts a copy and takes the value at index p times the count, clamped to the last: for 2,000
// times, p = 0.5 picks index 1000 and p = 0.95 picks index 1900. The vector must not be empty.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Prints one Markdown table row and marks it met or MISSED against the target. Pass lowerIsBetter
// = false for scores such as the quality percentage. The flush puts each row out before the next
// long phase starts.
void Row(const char* what, double value, const char* unit, double target, bool lowerIsBetter = true) {
  const bool met = lowerIsBetter ? value <= target : value >= target;
  std::printf("| %-66s | %10.2f %-3s | %s %8.2f | %s |\n", what, value, unit, lowerIsBetter ? "<=" : ">=", target,
              met ? "met" : "MISSED");
  std::fflush(stdout);
}

// Entry i of originals and entry i of translations form one pair. The two Lng strings are the same
// entries as files.
struct Pair {
  std::vector<std::string> originals, translations;
  std::string originalLng, translationLng;
};

// Both LngOf calls get the same firstId. Speed passes k * 100000 and 5000000, so pairs saved into
// one memory are numbered from different starts.
Pair MakePair(bench::TmTexts& gen, int ids, int firstId) {
  Pair p;
  for (int i = 0; i < ids; ++i) {
    p.originals.push_back(gen.Original());
    p.translations.push_back(bench::TmTexts::Translate(p.originals.back()));
  }
  p.originalLng = bench::LngOf(p.originals, firstId);
  p.translationLng = bench::LngOf(p.translations, firstId);
  return p;
}

// Both timings run from the same start, so the indexed times include the stored ones.
struct Import {
  double storedMs = 0, storedCpuMs = 0;  // the units in the memory
  double indexedMs = 0, indexedCpuMs = 0;  // the substring search index caught up too
};

// What saving a pair costs the memory: read the units, store them, then
// take them into the search index.
Import ImportPair(tm::Memory& memory, const Pair& p, const std::string& path, tm::StoreSummary& summary) {
  // Importing the same Pair again into the same memory is how the "saved again" cases are timed.
  Import r;
  const auto start = Clock::now();
  // Uses process time, not thread time, so any other threads the memory uses while storing or
  // indexing are counted too.
  const double cpu0 = CpuMs();
  const auto units = tm::UnitsOfPair(p.originalLng, p.translationLng, DefaultCodePage(), "xx");
  if (std::getenv("SHOW_PHASES")) std::fprintf(stderr, "units read in %.1f ms (%.1f ms cpu)\n", Ms(start), CpuMs() - cpu0);
  std::string error;
  if (!memory.Store({path, "", "xx", 1252}, units, summary, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  // Stored time includes reading the units, because the clock started before UnitsOfPair.
  r.storedMs = Ms(start);
  r.storedCpuMs = CpuMs() - cpu0;
  // Runs only after Store succeeds. Any failure ends the whole process with status 1 rather than
  // reporting a partial row.
  if (!memory.UpdateSearchIndex(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  r.indexedMs = Ms(start);
  r.indexedCpuMs = CpuMs() - cpu0;
  if (std::getenv("SHOW_PHASES"))
    std::fprintf(stderr, "stored in %.1f ms (%.1f cpu), indexed in %.1f ms (%.1f cpu)\n", r.storedMs, r.storedCpuMs,
                 r.indexedMs, r.indexedCpuMs);
  return r;
}

// Best 5 for entries: half reworded texts of the memory, half new texts.
void TimeLookups(bench::TmTexts& gen, const std::shared_ptr<const tm::Index>& index,
                 const std::vector<std::string>& heldOriginals) {
  tm::Query query(index);
  std::vector<double> lookups, lookupsCpu;
  // Odd i rewords a held original, cycling through them, and even i asks a fresh generated text.
  // That gives 1,000 of each.
  for (int i = 0; i < 2000; ++i) {
    const std::string text = i % 2 ? gen.Reword(heldOriginals[static_cast<std::size_t>(i) % heldOriginals.size()])
                                   : gen.Original();
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    const auto best = query.Best(text, "ID_1", 5);
    lookups.push_back(Ms(start));
    lookupsCpu.push_back(ThreadCpuMs() - cpu);
  }
  // The row labels say 1M units whatever size the index has. Median targets are 5 ms and p95
  // targets 15 ms.
  Row("best 5 suggestions, 1M units (median)", Percentile(lookups, 0.5), "ms", 5);
  Row("best 5 suggestions, 1M units (p95)", Percentile(lookups, 0.95), "ms", 15);
  Row("best 5 suggestions, 1M units (median), processor time", Percentile(lookupsCpu, 0.5), "ms", 5);
  Row("best 5 suggestions, 1M units (p95), processor time", Percentile(lookupsCpu, 0.95), "ms", 15);
}

// The lookup alone, on units made in memory (no database).
int Lookup(int units) {
  // Same seed as Speed.
  bench::TmTexts gen(7);
  std::vector<tm::Unit> all;
  std::vector<std::string> held;
  for (int i = 0; i < units; ++i) {
    tm::Unit u;
    u.textId = "ID_" + std::to_string(i);
    u.original = gen.Original();
    u.translation = bench::TmTexts::Translate(u.original);
    // Each unit's time is its position.
    u.time = i;
    // Keeps every 997th original for the reworded lookups. For 1,000,000 units that is i = 0, 997,
    // ..., 999,991, which is 1,004 texts.
    if (i % 997 == 0) held.push_back(u.original);
    all.push_back(std::move(u));
  }
  const auto start = Clock::now();
  // Builds the index straight from the units, which are moved in, so only the index build and the
  // lookups are timed.
  const auto index = tm::Index::FromUnits(std::move(all));
  std::printf("(index of %zu units built in %.2f s)\n", index->Size(), Ms(start) / 1000);
  TimeLookups(gen, index, held);
  return 0;
}

void ReportImports(const std::string& what, const std::vector<Import>& runs, double target) {
  // Takes the median of one Import field through a pointer to member. With 3 runs that is sorted
  // index 1, and with 5 runs it is index 2.
  const auto median = [&runs](double Import::*field) {
    std::vector<double> v;
    for (const Import& r : runs) v.push_back(r.*field);
    return Percentile(v, 0.5);
  };
  Row((what + ": units stored").c_str(), median(&Import::storedMs), "ms", target);
  Row((what + ": units stored, processor time").c_str(), median(&Import::storedCpuMs), "ms", target);
  Row((what + ": and search index updated").c_str(), median(&Import::indexedMs), "ms", target);
  Row((what + ": and search index updated, processor time").c_str(), median(&Import::indexedCpuMs), "ms", target);
}

int Speed(const std::string& folder, int bigUnits) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  bench::TmTexts gen(7);
  std::printf("| %-66s | %14s | %11s | %s |\n|---|---|---|---|\n", "measure", "value", "target", "");

  // A 100,000-ID pair into an empty memory, three times on fresh files.
  const Pair big = MakePair(gen, 100000, 0);
  std::vector<Import> cold;
  for (int run = 0; run < 3; ++run) {
    const std::string path = folder + "/cold.sqlite";
    // Deletes the database and its SQLite write-ahead log and shared-memory files, so each run
    // starts from an empty memory.
    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(path + tail);
    tm::Memory memory;
    std::string error;
    if (!memory.Open(path, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    tm::StoreSummary s;
    cold.push_back(ImportPair(memory, big, "/pairs/big.lng", s));
  }
  ReportImports("100,000-ID pair into an empty memory", cold, 1500);

  // The same pair saved again with 20 entries changed.
  Pair edited = big;
  // Changes entries 0, 4999, ..., 94981: 20 translations spread through the pair.
  for (int i = 0; i < 20; ++i) edited.translations[static_cast<std::size_t>(i) * 4999] += " (2)";
  edited.translationLng = bench::LngOf(edited.translations, 0);
  std::vector<Import> again;
  {
    tm::Memory memory;
    std::string error;
    memory.Open(folder + "/cold.sqlite", error);
    for (int run = 0; run < 5; ++run) {
      tm::StoreSummary s;
      // Run 0 saves the edited pair, run 1 the unchanged one, and so on alternately. Each save
      // therefore differs from the pair already stored by those 20 entries.
      again.push_back(ImportPair(memory, run % 2 ? big : edited, "/pairs/big.lng", s));
    }
  }
  ReportImports("100,000-ID pair saved again, 20 entries changed", again, 400);

  // The big memory: pairs of 100,000 IDs under names of their own.
  const std::string bigPath = folder + "/big.sqlite";
  for (const char* tail : {"", "-wal", "-shm"}) fs::remove(bigPath + tail);
  tm::Memory memory;
  std::string error;
  if (!memory.Open(bigPath, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::size_t textBytes = 0;
  std::vector<std::string> heldOriginals;
  const auto fillStart = Clock::now();
  // Adds parts of 100,000 IDs until bigUnits is reached, with a smaller last part. For example,
  // 250,000 gives sizes 100,000, 100,000 and 50,000.
  for (int k = 0; k * 100000 < bigUnits; ++k) {
    // Part 0 reuses big instead of generating again.
    const Pair p = k == 0 ? big : MakePair(gen, std::min(100000, bigUnits - k * 100000), k * 100000);
    tm::StoreSummary s;
    ImportPair(memory, p, "/pairs/part" + std::to_string(k) + ".lng", s);
    for (std::size_t i = 0; i < p.originals.size(); ++i)
      textBytes += p.originals[i].size() + p.translations[i].size() + 3 + std::to_string(i + k * 100000).size();
    for (std::size_t i = 0; i < p.originals.size(); i += 997) heldOriginals.push_back(p.originals[i]);
  }
  std::printf("(memory of %d units filled in %.1f s)\n", bigUnits, Ms(fillStart) / 1000);

  // A 2,000-ID pair saved into the big memory: first and again.
  const Pair small = MakePair(gen, 2000, 5000000);
  std::vector<Import> smallRuns;
  for (int run = 0; run < 7; ++run) {
    Pair p = small;
    // Each run changes a different translation (indices 0, 100, ..., 600), so every save after the
    // first differs from the one before.
    p.translations[static_cast<std::size_t>(run) * 100] += " (2)";
    p.translationLng = bench::LngOf(p.translations, 5000000);
    tm::StoreSummary s;
    smallRuns.push_back(ImportPair(memory, p, "/pairs/small.lng", s));
  }
  ReportImports("2,000-ID pair into the 1M memory, first", {smallRuns.front()}, 50);
  // The median of the six later runs is sorted index 3.
  ReportImports("2,000-ID pair into the 1M memory, saved again", {smallRuns.begin() + 1, smallRuns.end()}, 50);

  const auto buildStart = Clock::now();
  // Returns null on failure, with the reason in error.
  auto index = tm::Index::Build(memory, "xx", error);
  if (!index) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("(index of %zu units built in %.2f s, on a worker)\n", index->Size(), Ms(buildStart) / 1000);

  TimeLookups(gen, index, heldOriginals);

  // Concordance: words and pieces of words of the memory's texts.
  std::vector<double> searches, searchesCpu;
  for (int i = 0; i < 300; ++i) {
    // Steps through the held texts by 7 so the 300 searches spread over them.
    const std::string& held = heldOriginals[static_cast<std::size_t>(i * 7) % heldOriginals.size()];
    const std::size_t space = held.find(' ');
    // Every third search is a generated word. The others are the held text's first word plus three
    // characters of the next, for example "alpha beta" gives "alpha bet", or its first 6
    // characters when there is no space; the min stops at the text's end.
    std::string text = i % 3 == 0 ? gen.Word() : held.substr(0, std::min<std::size_t>(held.size(), space == std::string::npos ? 6 : space + 4));
    tm::ConcordanceQuery q;
    q.text = text;
    // Every fifth search is whole-word only; i = 0, 15, 30, ... are both generated words and
    // whole-word searches.
    q.wholeWord = i % 5 == 0;
    std::vector<tm::ConcordanceHit> hits;
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    if (!memory.Concordance(q, hits, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    searches.push_back(Ms(start));
    searchesCpu.push_back(ThreadCpuMs() - cpu);
  }
  Row("concordance substring search, 1M units (median)", Percentile(searches, 0.5), "ms", 50);
  Row("concordance substring search, 1M units (p95)", Percentile(searches, 0.95), "ms", 50);
  Row("concordance substring search, 1M units (p95), processor time", Percentile(searchesCpu, 0.95), "ms", 50);

  memory.Close();
  {
    tm::Memory checkpoint;  // the log folded into the file, as when the program ends
    checkpoint.Open(bigPath, error);
  }
  std::uintmax_t size = 0;
  // Adds the log's size when a -wal file is left. A file that is missing sets ec and is skipped.
  for (const char* tail : {"", "-wal"}) {
    std::error_code ec;
    const auto n = fs::file_size(bigPath + tail, ec);
    if (!ec) size += n;
  }
  // The target is a database at most 3 times the text it holds.
  Row("database size / text held (1M units)", static_cast<double>(size) / static_cast<double>(textBytes), "x", 3);
  std::printf("(%.1f MB of text, %.1f MB of database)\n", static_cast<double>(textBytes) / 1e6,
              static_cast<double>(size) / 1e6);
  return 0;
}

int Quality(int ids) {
  // A different seed from Speed, so the quality texts are not the speed texts.
  bench::TmTexts gen(11);
  const Pair old = MakePair(gen, ids, 0);
  auto units = tm::UnitsOfPair(old.originalLng, old.translationLng, DefaultCodePage(), "xx");
  for (std::size_t i = 0; i < units.size(); ++i) units[i].time = static_cast<std::int64_t>(i);
  // Builds from a copy of the units, so there is no database here either.
  tm::Query query(tm::Index::FromUnits(units));
  int reworded = 0, foundInTop5 = 0, hundreds = 0, wrongHundreds = 0;
  for (int i = 0; i < ids; ++i) {
    const std::string& before = old.originals[static_cast<std::size_t>(i)];
    const bool change = i % 10 == 3;  // 10 % of the entries
    // For the default of 20,000 IDs, 2,000 entries are reworded; i = 3, 13, 23, ...
    const std::string now = change ? gen.Reword(before) : before;
    const std::string id = "ID_" + std::to_string(i);
    const auto best = query.Best(now, id, 5);
    if (change) {
      ++reworded;
      // Counts a hit when any of the five suggestions carries the entry's own text ID.
      if (std::any_of(best.begin(), best.end(), [&](const tm::Suggestion& s) { return s.textId == id; }))
        ++foundInTop5;
      else if (std::getenv("SHOW_MISSES"))
        std::fprintf(stderr, "missed: %s -> %s [%d%% ... %d%%]\n", before.c_str(), now.c_str(),
                     best.empty() ? 0 : best.front().percent, best.empty() ? 0 : best.back().percent);
    }
    if (!best.empty() && best.front().percent == 100) {
      ++hundreds;
      // A 100 % suggestion counts as wrong when its translation differs from the generator's
      // translation of the queried text.
      if (best.front().translation != bench::TmTexts::Translate(now)) {
        ++wrongHundreds;
        // Prints only the first five wrong suggestions, though all are counted.
        if (wrongHundreds <= 5)
          std::fprintf(stderr, "wrong 100 %%: %s -> %s (unit %s)\n", now.c_str(), best.front().translation.c_str(),
                       best.front().original.c_str());
      }
    }
  }
  std::printf("| %-66s | %14s | %11s | %s |\n|---|---|---|---|\n", "quality", "value", "target", "");
  // max(1, reworded) avoids dividing by zero. With fewer than 4 IDs nothing is reworded and the
  // row shows 0 %.
  Row("reworded entries whose old unit is in the top 5 (%)", 100.0 * foundInTop5 / std::max(1, reworded), "%",
      95, false);
  Row("100 % suggestions that are wrong", wrongHundreds, "", 0);
  std::printf("(%d entries, %d reworded, %d with a 100 %% suggestion)\n", ids, reworded, hundreds);
  // Integer form of the 95 % target: 2,000 reworded entries need at least 1,900 found. With no
  // reworded entries the check passes.
  return wrongHundreds == 0 && foundInTop5 * 100 >= 95 * reworded ? 0 : 1;
}

}  // namespace

// atoi gives 0 for a count that is not a number.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // Speed needs FOLDER; without it control falls through to the usage text and status 2.
  if (mode == "speed" && argc > 2) return Speed(argv[2], argc > 3 ? std::atoi(argv[3]) : 1000000);
  if (mode == "lookup") return Lookup(argc > 2 ? std::atoi(argv[2]) : 1000000);
  if (mode == "quality") return Quality(argc > 2 ? std::atoi(argv[2]) : 20000);
  std::fprintf(stderr, "usage: tralvo_bench_tm speed FOLDER [UNITS] | quality [IDS]\n");
  return 2;
}
