// Splitting a module's text into lines, the way the module loaders read it.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

// CR LF, a lone CR and a lone LF each end a line; a NUL byte ends the text;
// a last line without a line end is still a line; a line end at the very end
// does not make an empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// The same split, as views into text (which must outlive them).
std::vector<std::string_view> SplitLineViews(std::string_view text);

// Calls f(line) for each line by the same rule, without building a list.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const char* p = text.data();
  const char* const end = p + text.size();
  // The next CR and the next LF, each found by memchr and looked for again
  // only once passed: a few instructions per line instead of per byte.
  const auto next = [end](const char* from, char c) {
    const void* at = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return at ? static_cast<const char*>(at) : end;
  };
  const char* cr = p < end ? next(p, '\r') : end;
  const char* lf = p < end ? next(p, '\n') : end;
  while (p < end) {
    if (cr < p) cr = next(p, '\r');
    if (lf < p) lf = next(p, '\n');
    const char* q = cr < lf ? cr : lf;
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
