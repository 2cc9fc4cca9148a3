// Generated LNG sources for benchmarks: realistic entries, reproducible.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace tralvo::bench {

// A source of `ids` entries (about 55 bytes each), CR LF line ends, framed by
// the begin and end lines. With translated=true the texts differ but every
// Text-ID line stays, as in a finished translation. With findingsPercent,
// about that share of a translation's entries carry a warning, as work in
// progress does: a full stop the original lacks, a blank at the end, or a
// remark asking for a review.
inline std::string GeneratedSource(int ids, bool translated = false, unsigned seed = 1, int findingsPercent = 0) {
  static const char* words[] = {"open", "file", "save", "the", "translation", "menu", "text",
                                "window", "copy", "paste", "find", "next", "language", "module"};
  std::mt19937 rng(seed);
  std::string s = "\xA7" "BEGIN\r\n\r\n[>>>> MESSAGES <<<<]\r\n\r\n";
  s.reserve(static_cast<std::size_t>(ids) * 60);
  char id[64];
  for (int i = 0; i < ids; ++i) {
    std::snprintf(id, sizeof id, "[%s_%s_%06d]\r\n", words[rng() % 14], words[rng() % 14], i);
    // Its own generator: the texts stay those of the file without findings.
    const unsigned fault = findingsPercent > 0 && static_cast<int>(i * 2654435761u % 1000) < findingsPercent * 10
                               ? 1 + (i * 40503u >> 3) % 3 : 0;
    if (fault == 3) s += "[>tralvo:review changed]\r\n";
    s += id;
    const int n = 2 + static_cast<int>(rng() % 4);
    for (int w = 0; w < n; ++w) {
      if (w) s += ' ';
      s += words[rng() % 14];
    }
    if (translated) s += " (tr)";
    if (fault == 1) s += ".";
    if (fault == 2) s += " ";
    s += "\r\n\r\n";
  }
  s += "\xA7" "END\r\n";
  return s;
}

}  // namespace tralvo::bench
