#include "language/lng_lines.h"

#include <algorithm>
#include <cstring>

namespace tralvo {

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  if (const void* nul = std::memchr(text.data(), '\0', text.size()))
    text = text.substr(0, static_cast<const char*>(nul) - text.data());

  std::vector<std::string_view> lines;
  // One pass to size the vector saves the copies of a growing one on big files.
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t start = 0;
  const std::size_t n = text.size();
  while (start < n) {
    std::size_t i = start;
    while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') i += 2;
    else if (i < n) i += 1;
    start = i;
  }
  return lines;
}

}  // namespace tralvo

namespace tralvo {

std::vector<std::string> SplitLines(std::string_view text) {
  const auto views = SplitLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace tralvo
