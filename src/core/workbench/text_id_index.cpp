/*
 * Builds a sorted index of the text IDs in a file's lines and searches it as the user types: each
 * line shaped like "[ID]" gives one ID, the IDs are sorted by collation key, and a binary search
 * with CollateCompare finds the match or the next ID after it.
 */
#include "workbench/text_id_index.h"

#include <algorithm>
#include <numeric>

#include "workbench/collation.h"

namespace tralvo {

std::string_view TrimControls(std::string_view line) {
  // Bytes up to 32 (spaces and control characters) are cut from both ends; bytes from 128 up stay
  // because of the unsigned cast.
  std::size_t b = 0, e = line.size();
  while (b < e && static_cast<unsigned char>(line[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(line[e - 1]) <= 32) --e;
  return line.substr(b, e - b);
}

std::optional<std::string_view> IndexTextIdOfLine(std::string_view line) {
  const std::string_view t = TrimControls(line);
  // "[ABC]" gives "ABC"; remark lines starting with "[>" and anything under four bytes, such as
  // "[A]", give nothing; the last byte is dropped unchecked.
  if (t.size() < 4 || t[0] != '[' || t[1] == '>') return std::nullopt;
  return t.substr(1, t.size() - 2);
}

void SortTextIds(std::vector<std::string>& ids) {
  // Sorting by precomputed keys keeps a big index fast: one key per ID
  // instead of a collation walk per comparison.
  std::vector<std::string> keys;
  keys.reserve(ids.size());
  for (const auto& id : ids) keys.push_back(CollationKey(id));
  std::vector<std::size_t> order(ids.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so IDs with equal keys keep their order in the file.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(ids.size());
  for (std::size_t i : order) sorted.push_back(std::move(ids[i]));
  ids = std::move(sorted);
}

namespace {
template <typename Lines>
std::vector<std::string> Extract(const Lines& lines) {
  std::vector<std::string> ids;
  for (const auto& line : lines)
    if (auto id = IndexTextIdOfLine(line)) ids.emplace_back(*id);
  return ids;
}

template <typename Lines>
std::vector<std::string> BuildIndex(const Lines& lines) {
  std::vector<std::string> ids = Extract(lines);
  SortTextIds(ids);
  return ids;
}
}  // namespace

std::vector<std::string> BuildTextIdIndex(const std::vector<std::string>& lines) {
  return BuildIndex(lines);
}
std::vector<std::string> BuildTextIdIndex(const std::vector<std::string_view>& lines) {
  return BuildIndex(lines);
}

int IncrementalSearch(const std::vector<std::string>& sortedIds, std::string_view text) {
  if (text.empty() || sortedIds.empty()) return -1;
  // Entries at lo and below collate before text, entries at hi and above after it; with
  // ["A","C","E"] and "B" the loop ends at lo 0, hi 1 and returns 1, and with "F" hi stays 3 and
  // the result is -1.
  int lo = -1, hi = static_cast<int>(sortedIds.size());
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const int c = CollateCompare(sortedIds[mid], text);
    if (c == 0) return mid;
    if (c < 0) lo = mid;
    else hi = mid;
  }
  return hi == static_cast<int>(sortedIds.size()) ? -1 : hi;
}

}  // namespace tralvo
