/*
 * Keeps the Reopen entries in a thirteen-slot array, of which the Reopen menu shows the first
 * twelve. Add moves an entry to the front. MergeWithOtherCopy reconciles this list with one that
 * another running copy wrote. FillPlaceholders marks unused entries, and Caption builds the menu
 * text. An empty entry or one beginning with "*" counts as a placeholder everywhere, never as a
 * file.
 */
#include "document/reopen_list.h"

#include <algorithm>

#include "io/file_helpers.h"

namespace tralvo {

void ReopenList::Add(std::string_view fileName) {
  int found = -1;
  for (int i = 0; i < kShown; ++i)
    if (slots_[static_cast<std::size_t>(i)] == fileName) found = i;
  // Example: for slots [a,b,c,...], Add("c") finds 2, so slots 2 and 1 take b and a, and c goes
  // first. A new name shifts from 12, so the old slot 11 lands in slot 12.
  const int from = found == -1 ? kShown : found;  // the slot that gets overwritten
  for (int i = from; i > 0; --i) slots_[static_cast<std::size_t>(i)] = std::move(slots_[static_cast<std::size_t>(i - 1)]);
  slots_[0] = std::string(fileName);
}

void ReopenList::MergeWithOtherCopy(const std::vector<std::string>& touched,
                                    const std::array<std::string, kShown>& atStart,
                                    const std::array<std::string, kShown>& onDisk) {
  std::vector<std::string> merged;
  const auto has = [&merged](const std::string& e) { return std::find(merged.begin(), merged.end(), e) != merged.end(); };
  // Entries go in at most once each, with no placeholders, and the list stops at twelve; a later
  // pass cannot push aside an earlier one.
  const auto take = [&](const std::string& e) {
    if (!IsPlaceholder(e) && !has(e) && merged.size() < static_cast<std::size_t>(kShown)) merged.push_back(e);
  };
  const auto touchedHere = [&touched](const std::string& e) {
    return std::find(touched.begin(), touched.end(), e) != touched.end();
  };
  // Touched entries count only when this list still holds them, and they keep this list's order,
  // not the order of touched.
  for (int i = 0; i < kShown; ++i)
    if (touchedHere(slots_[static_cast<std::size_t>(i)])) take(slots_[static_cast<std::size_t>(i)]);
  for (const std::string& e : onDisk)
    if (std::find(atStart.begin(), atStart.end(), e) == atStart.end()) take(e);
  for (int i = 0; i < kShown; ++i) take(slots_[static_cast<std::size_t>(i)]);
  // The placeholders keep their places behind the files.
  std::vector<std::string> placeholders;
  for (int i = 0; i < kShown; ++i)
    if (IsPlaceholder(slots_[static_cast<std::size_t>(i)])) placeholders.push_back(slots_[static_cast<std::size_t>(i)]);
  // Every slot past the merged files gets the first placeholder the list held, or an empty string
  // when it held none; slot 12 is left as it was.
  for (int i = 0; i < kShown; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    if (n < merged.size()) slots_[n] = merged[n];
    else slots_[n] = placeholders.empty() ? std::string() : placeholders.front();
  }
}

bool ReopenList::FillPlaceholders(std::string_view placeholderText) {
  for (int i = 0; i < kShown; ++i) {
    std::string& e = slots_[static_cast<std::size_t>(i)];
    if (IsPlaceholder(e)) e = "*" + std::string(placeholderText);
  }
  // Filling never turns a placeholder into a file, so this is true only when slot 0 held a file
  // before the call.
  return !IsPlaceholder(slots_[0]);
}

std::string ReopenList::Caption(int item, std::string_view entry) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string caption = "&";
  // Example: item 0 gives '1', item 9 gives 'A' and item 11 gives 'C'; the mask wraps item 15 to
  // '0'.
  caption += kDigits[(item + 1) & 15];
  caption += ' ';
  caption += FileNamePart(entry);
  return caption;
}

}  // namespace tralvo
