/*
 * Splits an item line at its first "|": "Open|Opens a file" gives caption "Open" and hint "Opens a
 * file", the hint cut to kMaxHintLength bytes.
 */
#include "language/item_line.h"

namespace tralvo {

ItemLine SplitItemLine(std::string_view line) {
  ItemLine item;
  const std::size_t bar = line.find('|');
  if (bar == std::string_view::npos) {
    item.caption = std::string(line);
    return item;
  }
  item.caption = std::string(line.substr(0, bar));
  item.hint = std::string(line.substr(bar + 1, kMaxHintLength));
  item.hasHint = true;
  return item;
}

}  // namespace tralvo
