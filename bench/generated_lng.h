// Generated LNG sources for benchmarks: realistic entries, reproducible.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace tralvo::bench {

// A source of `ids` entries (about 55 bytes each), CR LF line ends, framed by
// the begin and end lines. With translated=true the texts differ but every
// Text-ID line stays, as in a finished translation.
inline std::string GeneratedSource(int ids, bool translated = false, unsigned seed = 1) {
  static const char* words[] = {"open", "file", "save", "the", "translation", "menu", "text",
                                "window", "copy", "paste", "find", "next", "language", "module"};
  std::mt19937 rng(seed);
  std::string s = "\xA7" "BEGIN\r\n\r\n[>>>> MESSAGES <<<<]\r\n\r\n";
  s.reserve(static_cast<std::size_t>(ids) * 60);
  char id[64];
  for (int i = 0; i < ids; ++i) {
    std::snprintf(id, sizeof id, "[%s_%s_%06d]\r\n", words[rng() % 14], words[rng() % 14], i);
    s += id;
    const int n = 2 + static_cast<int>(rng() % 4);
    for (int w = 0; w < n; ++w) {
      if (w) s += ' ';
      s += words[rng() % 14];
    }
    if (translated) s += " (tr)";
    s += "\r\n\r\n";
  }
  s += "\xA7" "END\r\n";
  return s;
}

}  // namespace tralvo::bench
