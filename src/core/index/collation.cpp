#include "index/collation.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/code_page.h"
#include "index/collation_sort.h"

namespace tralvo {
namespace {

struct Weights {
  std::array<unsigned char, 256> primary{};
  std::array<unsigned char, 256> accent{};  // 0 for a plain letter or a non-letter
  std::array<unsigned char, 256> letterCase{};  // 0 lower or caseless, 1 upper

  // The base letters come from the code page's tables: in Windows-1252 the
  // accented letters sort with their Latin base, thorn after Z as in the
  // Nordic alphabets; in other code pages letters without a Latin base
  // (Cyrillic, Greek ...) sort after Z in their alphabet's order.
  explicit Weights(const CodePage& page) {
    // Non-letters first in byte order, then digits, then letters.
    unsigned char next = 1;
    for (int c = 0; c < 256; ++c)
      if (!page.LetterBase(static_cast<unsigned char>(c)) && !(c >= '0' && c <= '9')) primary[c] = next++;
    for (int c = '0'; c <= '9'; ++c) primary[c] = next++;
    const unsigned char firstLetter = next;
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      const unsigned char base = page.LetterBase(b);
      if (!base) continue;
      primary[c] = static_cast<unsigned char>(firstLetter + (base - 'A'));
      const unsigned char up = page.Upper(b);
      accent[c] = (up >= 'A' && up <= 'Z') ? 0 : up;
      // ß has no upper-case form of its own; it counts as lower case.
      letterCase[c] = (page.Upper(b) == c && page.Lower(b) != c) ? 1 : 0;
    }
  }
  Weights() = default;
};

const Weights& W(const CodePage& page) {
  static const auto weights = ForEachCodePage<Weights>([](const CodePage& p) { return Weights(p); });
  return weights[page.Index()];
}

int CompareLevel(std::string_view a, std::string_view b, const std::array<unsigned char, 256>& t) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int x = t[static_cast<unsigned char>(a[i])];
    const int y = t[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  return 0;
}

}  // namespace

int CollateCompare(const CodePage& page, std::string_view a, std::string_view b) {
  const Weights& w = W(page);
  if (int d = CompareLevel(a, b, w.primary)) return d;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (int d = CompareLevel(a, b, w.accent)) return d;
  if (int d = CompareLevel(a, b, w.letterCase)) return d;
  return std::memcmp(a.data(), b.data(), a.size()) < 0 ? -1 : (a == b ? 0 : 1);
}

std::vector<std::uint32_t> CollationOrder(const CodePage& page, const std::vector<std::string_view>& items) {
  // Sorted as small records that carry eight first-level weights at a time,
  // so that most steps read the records, not the items spread over memory.
  const unsigned char* const weights = W(page).primary.data();
  std::vector<collation::Record> records(items.size());
  for (std::uint32_t i = 0; i < records.size(); ++i) records[i] = {collation::PackWeights(weights, items[i], 0), i, 0, 0};
  collation::SortRecords(page, records.data(), records.size(), {nullptr, items.data()});
  std::vector<std::uint32_t> order(items.size());
  for (std::size_t i = 0; i < records.size(); ++i) order[i] = records[i].ref;
  return order;
}

const unsigned char* collation::PrimaryWeights(const CodePage& page) { return W(page).primary.data(); }

std::string CollationKey(const CodePage& page, std::string_view s) {
  const Weights& w = W(page);
  std::string key;
  key.reserve(s.size() * 4 + 3);
  for (unsigned char c : s) key += static_cast<char>(w.primary[c]);
  key += '\0';
  for (unsigned char c : s) key += static_cast<char>(w.accent[c]);
  key += '\0';
  for (unsigned char c : s) key += static_cast<char>(w.letterCase[c]);
  key += '\0';
  key.append(s);
  return key;
}

}  // namespace tralvo
