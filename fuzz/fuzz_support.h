// Shared by the fuzz targets: a check that stops the run, and the input cut
// into parts at a marker line, so seeds stay readable files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The same, naming the condition that failed.
inline void CheckAt(bool condition, const char* what, int line) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d: %s\n", line, what);
  std::abort();
}
#define FUZZ_CHECK(condition) fuzz::CheckAt((condition), #condition, __LINE__)

// "a\n--8<--\nb" -> {"a", "b"}; at most `most` parts, the last takes the rest.
inline std::vector<std::string_view> Parts(const std::uint8_t* data, std::size_t size, std::size_t most) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kCut = "\n--8<--\n";
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < most) {
    const std::size_t at = rest.find(kCut);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kCut.size());
  }
  parts.push_back(rest);
  return parts;
}

}  // namespace fuzz
