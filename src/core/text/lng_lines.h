// Splitting a module's text into lines, the way the module loaders read it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tralvo {

// CR LF, a lone CR and a lone LF each end a line; a NUL byte ends the text;
// a last line without a line end is still a line; a line end at the very end
// does not make an empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// The same split, as views into text (which must outlive them).
std::vector<std::string_view> SplitLineViews(std::string_view text);

// The first CR or LF in [p, end), or end. Sixteen or eight bytes at a time:
// lines are short, and a library search per line costs more than the line.
inline const char* FindLineEnd(const char* p, const char* const end) {
#if defined(__SSE2__)
  const __m128i cr16 = _mm_set1_epi8('\r'), lf16 = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hit = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr16), _mm_cmpeq_epi8(v, lf16)));
    if (hit) return p + std::countr_zero(static_cast<unsigned>(hit));
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - p >= 8; p += 8) {
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      const std::uint64_t cr = v ^ (kOnes * '\r'), lf = v ^ (kOnes * '\n');
      // The lowest set high bit marks the first zero byte exactly.
      const std::uint64_t hit = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
      if (hit) return p + (std::countr_zero(hit) >> 3);
    }
  }
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// Calls f(line) for each line by the same rule, without building a list.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* q = FindLineEnd(p, end);
    f(std::string_view(p, static_cast<std::size_t>(q - p)));
    if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n') q += 2;
    else if (q < end) ++q;
    p = q;
  }
}

// "[" + ID + "]" as the text lookup finds it: a whole line whose ID does
// not begin with ">" (that is a remark).
inline bool IsTextIdLine(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']' && line[1] != '>';
}

// The byte 0xA7 that starts the frame lines.
inline constexpr char kSection = '\xA7';
inline constexpr std::string_view kBeginLine = "\xA7" "BEGIN";
inline constexpr std::string_view kEndLine = "\xA7" "END";

}  // namespace tralvo
