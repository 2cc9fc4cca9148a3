#include "document/reopen_list.h"

#include "io/file_helpers.h"

namespace tralvo {

void ReopenList::Add(std::string_view fileName) {
  int found = -1;
  for (int i = 0; i < kShown; ++i)
    if (slots_[static_cast<std::size_t>(i)] == fileName) found = i;
  const int from = found == -1 ? kShown : found;  // the slot that gets overwritten
  for (int i = from; i > 0; --i) slots_[static_cast<std::size_t>(i)] = std::move(slots_[static_cast<std::size_t>(i - 1)]);
  slots_[0] = std::string(fileName);
}

bool ReopenList::FillPlaceholders(std::string_view placeholderText) {
  for (int i = 0; i < kShown; ++i) {
    std::string& e = slots_[static_cast<std::size_t>(i)];
    if (IsPlaceholder(e)) e = "*" + std::string(placeholderText);
  }
  return !IsPlaceholder(slots_[0]);
}

std::string ReopenList::Caption(int item, std::string_view entry) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string caption = "&";
  caption += kDigits[(item + 1) & 15];
  caption += ' ';
  caption += FileNamePart(entry);
  return caption;
}

}  // namespace tralvo
