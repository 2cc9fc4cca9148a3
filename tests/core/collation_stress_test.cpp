// The index sort against the plain way (a stable sort by CollateCompare), on
// ID sets built to tie: shared beginnings around the eight weights packed at
// a time, IDs that differ only by accent or case, empty and one-character
// IDs, duplicates, high bytes, and the orders lists come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "text/lng_lines.h"
#include "index/collation.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"

namespace {

using Ids = std::vector<std::string>;

enum class Alphabet { kLetters, kDigits, kAllBytes };
enum class Order { kRandom, kSorted, kReversed, kSortedGroups };

struct Shape {
  const char* name;
  unsigned seed;
  int count;
  int prefix;   // longest shared beginning
  int body;     // longest rest after it
  Alphabet alphabet;
  Order order;
  int variants;    // percent: another ID with accents or case changed
  int duplicates;  // percent: another ID again
};

const Shape kShapes[] = {
    {"empty and one-character", 1, 300, 0, 1, Alphabet::kLetters, Order::kRandom, 20, 20},
    {"short", 2, 3000, 0, 4, Alphabet::kLetters, Order::kRandom, 30, 10},
    {"shared 8", 3, 3000, 8, 10, Alphabet::kLetters, Order::kRandom, 30, 10},
    {"shared 20", 4, 3000, 20, 12, Alphabet::kLetters, Order::kRandom, 40, 10},
    {"every byte", 5, 3000, 5, 20, Alphabet::kAllBytes, Order::kRandom, 20, 5},
    {"numbered, in sorted groups", 6, 5000, 12, 7, Alphabet::kDigits, Order::kSortedGroups, 0, 0},
    {"already sorted", 7, 3000, 16, 9, Alphabet::kLetters, Order::kSorted, 20, 10},
    {"reversed", 8, 3000, 7, 9, Alphabet::kAllBytes, Order::kReversed, 20, 10},
    {"accent and case only", 9, 2000, 15, 3, Alphabet::kLetters, Order::kRandom, 80, 5},
    {"small set, long ties", 10, 40, 17, 20, Alphabet::kLetters, Order::kRandom, 40, 10},
    {"sorted groups of every byte", 11, 4000, 3, 6, Alphabet::kAllBytes, Order::kSortedGroups, 30, 10},
};

// The plain order of one code page.
struct Before {
  const tralvo::CodePage& page;
  bool operator()(const std::string& a, const std::string& b) const { return tralvo::CollateCompare(page, a, b) < 0; }
};

class IdMaker {
 public:
  IdMaker(const Shape& shape, const tralvo::CodePage& page) : shape_(shape), page_(page), rng_(shape.seed) {
    // Bytes of one first-level weight, by the code page.
    std::map<char, std::string> byWeight;
    for (int c = 1; c < 256; ++c)
      if (c != '\r' && c != '\n') byWeight[tralvo::CollationKey(page, std::string(1, static_cast<char>(c)))[0]] += static_cast<char>(c);
    for (const auto& [weight, bytes] : byWeight)
      for (char c : bytes) sameWeight_[static_cast<unsigned char>(c)] = bytes;
    letters_ = "aAbBeEsSzZ_\xE1\xC1\xE9\xC9\x9A\x8A\xE0\xC0\xFF\xDF\xB8\xA8";
    switch (shape.alphabet) {
      case Alphabet::kLetters: body_ = letters_ + "19"; break;
      case Alphabet::kDigits: body_ = "0123456789"; break;
      case Alphabet::kAllBytes:
        for (int c = 1; c < 256; ++c)
          if (c != '\r' && c != '\n') body_ += static_cast<char>(c);
        break;
    }
    for (auto& base : bases_) base = Random(letters_, static_cast<std::size_t>(shape.prefix));
  }

  Ids Make() {
    Ids ids;
    for (int i = 0; i < shape_.count; ++i) {
      const int roll = static_cast<int>(rng_() % 100);
      if (!ids.empty() && roll < shape_.duplicates) {
        ids.push_back(ids[rng_() % ids.size()]);
      } else if (!ids.empty() && roll < shape_.duplicates + shape_.variants) {
        std::string id = ids[rng_() % ids.size()];
        for (char& c : id) {
          const std::string& same = sameWeight_[static_cast<unsigned char>(c)];
          if (rng_() % 2) c = same[rng_() % same.size()];
        }
        ids.push_back(id);
      } else {
        const std::string& base = bases_[rng_() % std::size(bases_)];
        ids.push_back(base.substr(0, rng_() % (base.size() + 1)) +
                      Random(body_, rng_() % static_cast<std::size_t>(shape_.body + 1)));
      }
    }
    Arrange(ids);
    return ids;
  }

 private:
  std::string Random(const std::string& alphabet, std::size_t n) {
    std::string s(n, ' ');
    for (char& c : s) c = alphabet[rng_() % alphabet.size()];
    return s;
  }

  void Arrange(Ids& ids) {
    if (shape_.order == Order::kRandom) return;
    std::stable_sort(ids.begin(), ids.end(), Before{page_});
    if (shape_.order == Order::kReversed) std::reverse(ids.begin(), ids.end());
    if (shape_.order != Order::kSortedGroups) return;
    // Sorted stretches dealt out by chance, each keeping its order, as a
    // file lists a few numbered families side by side.
    std::vector<Ids> groups(7);
    for (std::size_t i = 0; i < ids.size(); ++i) groups[i * groups.size() / ids.size()].push_back(ids[i]);
    std::vector<std::size_t> next(groups.size());
    ids.clear();
    while (true) {
      std::vector<std::size_t> open;
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (next[g] < groups[g].size()) open.push_back(g);
      if (open.empty()) break;
      const std::size_t g = open[rng_() % open.size()];
      ids.push_back(groups[g][next[g]++]);
    }
  }

  const Shape& shape_;
  const tralvo::CodePage& page_;
  std::mt19937 rng_;
  std::string sameWeight_[256];
  std::string letters_, body_;
  std::string bases_[3];
};

// An original holding the IDs, with lines that are not IDs between them and
// every kind of line end.
std::string OriginalOf(const Ids& ids, std::mt19937& rng) {
  const char* others[] = {"\xA7" "BEGIN", "some text", "", "[>remark]", " \t", "text [OK]", "[[x]] [y]", "["};
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string text;
  for (const auto& id : ids) {
    if (rng() % 3 == 0) text += std::string(others[rng() % std::size(others)]) + ends[rng() % 3];
    text += (rng() % 4 ? "" : " \t") + ("[" + id + "]") + ends[rng() % 3];
  }
  return text;
}

TEST(CollationOrder, MatchesAStableSortByComparisonOnTyingSets) {
  for (int page : {1252, 1251, 874}) {
    const tralvo::CodePage& codePage = *tralvo::FindCodePage(page);
    const Before before{codePage};
    for (const Shape& shape : kShapes) {
      const Ids ids = IdMaker(shape, codePage).Make();
      Ids expected = ids;
      std::stable_sort(expected.begin(), expected.end(), before);
      const std::vector<std::string_view> views(ids.begin(), ids.end());
      Ids sorted;
      for (std::uint32_t i : tralvo::CollationOrder(codePage, views)) sorted.push_back(ids[i]);
      EXPECT_EQ(sorted, expected) << shape.name << ", code page " << page;

      // The same IDs through the scan of an original, against the list of
      // its lines read the plain way.
      std::mt19937 rng(shape.seed);
      const std::string text = OriginalOf(ids, rng);
      Ids found;
      for (std::string_view line : tralvo::SplitLineViews(text))
        if (auto id = tralvo::IndexTextIdOfLine(line)) found.emplace_back(*id);
      std::stable_sort(found.begin(), found.end(), before);
      EXPECT_EQ(tralvo::ScanOriginal(codePage, text).index.Strings(), found) << shape.name << ", code page " << page;
    }
  }
}

}  // namespace
