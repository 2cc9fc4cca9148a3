/*
 * Decides which lines define a Text-ID, collects their IDs in the code page's collation order and
 * searches that order. Both builders work the same way: CollationOrder returns positions in sorted
 * order, and each ID is then moved or copied once into its place. Search is one binary search,
 * shared by a plain vector of strings and by a TextIdList. A list only gives correct answers when
 * it was sorted with the same CodePage that the search is given.
 */
#include "index/text_id_index.h"

#include <algorithm>

#include "index/collation.h"

namespace tralvo {

std::string_view TrimControls(std::string_view line) {
  std::size_t b = 0, e = line.size();
  while (b < e && static_cast<unsigned char>(line[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(line[e - 1]) <= 32) --e;
  return line.substr(b, e - b);
}

std::optional<std::string_view> IndexTextIdOfLine(std::string_view line) {
  const std::string_view t = TrimControls(line);
  // For example "[abc]" gives "abc" and "[abX" gives "ab", because the last character is dropped
  // whatever it is; "[>x]" and "[ab" give nothing.
  if (t.size() < 4 || t[0] != '[' || t[1] == '>') return std::nullopt;
  return t.substr(1, t.size() - 2);
}

void SortTextIds(const CodePage& page, std::vector<std::string>& ids) {
  // The views point into the strings of ids, so the order must be complete before any of those
  // strings is moved out.
  const std::vector<std::uint32_t> order = CollationOrder(page, std::vector<std::string_view>(ids.begin(), ids.end()));
  std::vector<std::string> sorted;
  sorted.reserve(ids.size());
  // Each position in order is read as an index into ids; a moved-from entry is not read again.
  for (std::uint32_t i : order) sorted.push_back(std::move(ids[i]));
  ids = std::move(sorted);
}

namespace {
// The IDs are sorted as views into the lines and copied once, in their
// final order: no string moves, and the list is allocated once.
template <typename Lines>
std::vector<std::string> BuildIndex(const CodePage& page, const Lines& lines) {
  // These are views into the caller's lines and only have to live until the copies are made below.
  std::vector<std::string_view> found;
  for (const auto& line : lines)
    if (auto id = IndexTextIdOfLine(line)) found.push_back(*id);
  const std::vector<std::uint32_t> order = CollationOrder(page, found);
  std::vector<std::string> ids;
  ids.reserve(found.size());
  for (std::uint32_t i : order) ids.emplace_back(found[i]);
  return ids;
}
}  // namespace

std::vector<std::string> BuildTextIdIndex(const CodePage& page, const std::vector<std::string>& lines) {
  return BuildIndex(page, lines);
}
std::vector<std::string> BuildTextIdIndex(const CodePage& page, const std::vector<std::string_view>& lines) {
  return BuildIndex(page, lines);
}

namespace {
template <typename Ids>
int Search(const CodePage& page, const Ids& sortedIds, std::string_view text) {
  if (text.empty() || sortedIds.empty()) return -1;
  // Exclusive bounds: items at or below lo sort before the text, and items at or above hi sort
  // after it.
  int lo = -1, hi = static_cast<int>(sortedIds.size());
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    // A negative result means the item sorts before the text.
    const int c = CollateCompare(page, sortedIds[static_cast<std::size_t>(mid)], text);
    if (c == 0) return mid;
    if (c < 0) lo = mid;
    else hi = mid;
  }
  // For example, with {"a","c","e"} and "d": mid 1 gives "c" < "d", so lo = 1; mid 2 gives "e" >
  // "d", so hi = 2, which is returned; "f" leaves hi at 3, which gives -1.
  return hi == static_cast<int>(sortedIds.size()) ? -1 : hi;
}
}  // namespace

int IncrementalSearch(const CodePage& page, const std::vector<std::string>& sortedIds, std::string_view text) {
  return Search(page, sortedIds, text);
}
int IncrementalSearchInList(const CodePage& page, const TextIdList& sortedIds, std::string_view text) {
  return Search(page, sortedIds, text);
}

}  // namespace tralvo
