// Item lines: a caption, "|" and a hint.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralvo {

inline constexpr std::size_t kMaxHintLength = 256;

struct ItemLine {
  std::string caption;
  std::string hint;      // at most kMaxHintLength bytes
  bool hasHint = false;  // the line held a "|"
};

// Splits at the first "|"; the hint is cut to its first 256 bytes.
// A line without "|" is a caption alone (hasHint false, hint empty).
ItemLine SplitItemLine(std::string_view line);

}  // namespace tralvo
