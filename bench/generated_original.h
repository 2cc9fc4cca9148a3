// The original of bench/gen_original.sh, made in the benchmark: the same
// shape (an upper-case word, a word and a running number of DIGITS digits
// as the ID, four to six words of text, CR LF), from another random source.
// TRALVO_BENCH_ORIGINAL names a file to take instead, e.g. the script's own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace tralvo::bench {

inline std::string GeneratedOriginal(int count, int digits = 7) {
  if (const char* path = std::getenv("TRALVO_BENCH_ORIGINAL")) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static const char* words[] = {"open", "file", "save", "the", "translation", "menu", "text",
                                "window", "copy", "paste", "find", "next", "language", "module"};
  std::mt19937 rng(7);
  std::string s = "\xA7" "BEGIN\r\n\r\n[>>>> MESSAGES <<<<]\r\n\r\n";
  s.reserve(static_cast<std::size_t>(count) * 57);
  char id[80];
  for (int i = 0; i < count; ++i) {
    std::string upper = words[rng() % 14];
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    std::snprintf(id, sizeof id, "[%s_%s_%0*d]\r\n", upper.c_str(), words[rng() % 14], digits, i);
    s += id;
    const int n = 4 + static_cast<int>(rng() % 3);
    for (int w = 0; w < n; ++w) {
      if (w) s += ' ';
      s += words[rng() % 14];
    }
    s += "\r\n\r\n";
  }
  s += "\xA7" "END\r\n";
  return s;
}

}  // namespace tralvo::bench
