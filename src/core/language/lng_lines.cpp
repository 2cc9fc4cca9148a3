#include "language/lng_lines.h"

#include <algorithm>
#include <cstring>

namespace tralvo {

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  // One pass to size the vector saves the copies of a growing one on big files.
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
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
