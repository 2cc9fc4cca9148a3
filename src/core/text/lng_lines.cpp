#include "text/lng_lines.h"

#include <algorithm>
#include <cstring>

namespace tralvo {

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  // One pass to size the vector saves the copies of a growing one on big files.
  std::size_t n = 1;
  const char* const end = text.data() + text.size();
  for (const char* p = text.data(); p < end; ++n) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!p) break;
    ++p;
  }
  lines.reserve(n);
  ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

}  // namespace tralvo

namespace tralvo {

std::vector<std::string> SplitLines(std::string_view text) {
  const auto views = SplitLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace tralvo
