// A driver for the fuzz targets where libFuzzer is not at hand (a gcc
// build): runs every seed of the corpus folders given, then mutations of
// them (bytes flipped, inserted, removed, parts of two seeds spliced) for
// the seconds given, from a fixed seed so a failure repeats. The smoke run
// in the test suite; the real fuzzing is the clang build.
//   fuzz_x_smoke [-seconds=N] FOLDER_OR_FILE...
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The input being run, written to "crash-input" when a check aborts the run.
const std::string* current = nullptr;

extern "C" void WriteCrashInput(int) {
  if (current) {
    if (std::FILE* f = std::fopen("crash-input", "wb")) {
      std::fwrite(current->data(), 1, current->size(), f);
      std::fclose(f);
      std::fputs("the failing input is in crash-input\n", stderr);
    }
  }
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

void Run(const std::string& input) {
  current = &input;
  // A copy of its own, so reading past the end is caught by the sanitizers.
  std::vector<std::uint8_t> bytes(input.begin(), input.end());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

std::string Mutate(const std::vector<std::string>& seeds, std::mt19937& rng) {
  std::string s = seeds[rng() % seeds.size()];
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int k = 0; k < edits; ++k) {
    const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6) {
      case 0: if (at < s.size()) s[at] = static_cast<char>(rng()); break;
      case 1: s.insert(at, 1, static_cast<char>(rng())); break;
      case 2: if (at < s.size()) s.erase(at, 1 + rng() % 8); break;
      case 3: s.insert(at, std::string(1 + rng() % 3, "\r\n[]%{}<>&|\xA7"[rng() % 13])); break;
      case 4: {  // a piece of another seed
        const std::string& other = seeds[rng() % seeds.size()];
        if (other.empty()) break;
        const std::size_t from = rng() % other.size();
        s.insert(at, other.substr(from, 1 + rng() % 64));
        break;
      }
      default: if (at < s.size()) s.insert(at, s.substr(at, 1 + rng() % 32)); break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("-seconds=", 0) == 0) {
      seconds = std::stod(arg.substr(9));
      continue;
    }
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(arg)) {
      for (const auto& e : std::filesystem::directory_iterator(arg))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.emplace_back(arg);
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (seeds.empty()) seeds.emplace_back();
  std::signal(SIGABRT, WriteCrashInput);
  for (const std::string& s : seeds) Run(s);
  std::mt19937 rng(20261214);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = static_cast<long>(seeds.size());
  while (std::chrono::steady_clock::now() < end) {
    for (int k = 0; k < 64; ++k) Run(Mutate(seeds, rng));
    runs += 64;
  }
  std::printf("%ld runs, no fault\n", runs);
  return 0;
}
