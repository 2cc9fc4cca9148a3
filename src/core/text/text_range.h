// A stretch of a pane's text by offset and length.
#pragma once

#include <cstddef>

namespace tralvo {

struct TextRange {
  std::size_t start = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

}  // namespace tralvo
