// The Text-ID index: which lines count, the order, the incremental search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "index/collation.h"
#include "index/text_id_index.h"
#include "text/code_page.h"

namespace {

using Ids = std::vector<std::string>;

// Going by the cases, blanks before "[" and trailing characters down to control bytes such as \x1F
// are trimmed. The ID then runs from after "[" up to, but not including, the last character,
// whatever it is. So "[abc" gives "ab" and "[A] b" gives "A] ". A ">" right after "[" gives no ID,
// but " >x" keeps it. "[X]" gives none.
TEST(IndexLineRule, TakesTheLooseForm) {
  struct Case {
    const char* line;
    const char* id;  // nullptr: no ID
  } cases[] = {
      {"[OK]", "OK"},
      {"  \t[HH:TITLE]   ", "HH:TITLE"},
      {"[X]", nullptr},
      {"[>======]", nullptr},
      {"[>>>> MESSAGES <<<<]", nullptr},
      {"[abc", "ab"},
      {"[A] b", "A] "},
      {"[ >x]", " >x"},
      {"[see below", "see belo"},
      {"\xA7" "BEGIN", nullptr},
      {"text [OK]", nullptr},
      {"", nullptr},
      {"[\x01\x02]\x1F", "\x01\x02"},
  };
  for (const auto& c : cases) {
    auto id = tralvo::IndexTextIdOfLine(c.line);
    if (c.id == nullptr)
      EXPECT_FALSE(id.has_value()) << c.line;
    else {
      ASSERT_TRUE(id.has_value()) << c.line;
      EXPECT_EQ(*id, c.id) << c.line;
    }
  }
}

TEST(Index, KeepsDuplicatesInCollationOrder) {
  Ids lines = {"\xA7" "BEGIN", "[OK]", "ok", "[Cancel]", "", "[OK]", "[>remark]", "\xA7" "END",
               "[after_end]"};
  // Lines after the end line still count ("after_end"). Duplicates stay, while the begin line, the
  // remark and non-ID lines drop out. The IDs sort without regard to case, so "after_end" comes
  // before "Cancel".
  EXPECT_EQ(tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), lines), (Ids{"after_end", "Cancel", "OK", "OK"}));
}

TEST(Collation, OrdersLettersWithoutCaseAccentsNextToBase) {
  // Expected order; each must sort strictly before the next.
  Ids expected = {"_x", "1", "9", "a", "A", "\xE0", "\xC0", "ab", "Ab", "b", "e", "Ete",
                  "\xE9t\xE9", "f", "OK", "Ok2", "\x9Cuvre", "Ouvre2", "s", "\x8A", "\xDF", "t", "z",
                  "\xFE"};
  // Each neighbouring pair is checked in both directions, so the comparison must be strict and
  // antisymmetric. Sorting the shuffled copy back to exactly this list works only because no two
  // items compare equal.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    EXPECT_LT(tralvo::CollateCompare(tralvo::DefaultCodePage(), expected[i], expected[i + 1]), 0)
        << expected[i] << " vs " << expected[i + 1];
    EXPECT_GT(tralvo::CollateCompare(tralvo::DefaultCodePage(), expected[i + 1], expected[i]), 0);
  }
  Ids shuffled = expected;
  std::mt19937 rng(7);
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  tralvo::SortTextIds(tralvo::DefaultCodePage(), shuffled);
  EXPECT_EQ(shuffled, expected);
}

// Over 5000 random pairs from an alphabet mixing case, accents, digits and punctuation, the byte
// order of the keys must match the comparison's sign. The comparison gives 0 only for identical
// strings, so different strings never tie.
TEST(Collation, KeyOrderAgreesWithComparison) {
  std::mt19937 rng(42);
  const std::string alphabet = "aAbB_1 \xE9\xC9zZ\x9A\x8A\xDF:";
  auto gen = [&] {
    std::string s(rng() % 6, ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    return s;
  };
  for (int i = 0; i < 5000; ++i) {
    const std::string a = gen(), b = gen();
    const int cmp = tralvo::CollateCompare(tralvo::DefaultCodePage(), a, b);
    const std::string ka = tralvo::CollationKey(tralvo::DefaultCodePage(), a), kb = tralvo::CollationKey(tralvo::DefaultCodePage(), b);
    EXPECT_EQ(cmp < 0, ka < kb) << a << "|" << b;
    EXPECT_EQ(cmp == 0, a == b);
  }
}

// Going by the cases, the result is the index of the first item not ordered before the text. It is
// -1 when the text sorts after the last item or is empty; "HH" gives 1, "Zebra" gives -1.
TEST(IncrementalSearch, FindsExactNearestOrNothing) {
  Ids ids = {"Cancel", "HH:TEXT", "HH:TITLE", "OK", "ROW"};
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"OK", 3},       // exact
      {"HH:TITLE", 2},  // exact
      {"HH", 1},       // nearest after
      {"hh:t", 1},     // case is a lesser difference
      {"A", 0},        // before every item
      {"Zebra", -1},   // after every item
      {"", -1},        // nothing happens while empty
  };
  for (const auto& c : cases) EXPECT_EQ(tralvo::IncrementalSearch(tralvo::DefaultCodePage(), ids, c.text), c.expected) << c.text;
  EXPECT_EQ(tralvo::IncrementalSearch(tralvo::DefaultCodePage(), {}, "a"), -1);
}

// With 400 random IDs from a small alphabet, duplicates are likely. Searching for each item's own
// text must land on an equal string, though not always on the same index.
TEST(IncrementalSearch, ConsistentWithTheIndexOrderOnEveryItem) {
  Ids lines;
  std::mt19937 rng(3);
  const std::string alphabet = "aAbBcC_:1\xE9\xC9";
  for (int i = 0; i < 400; ++i) {
    std::string id(2 + rng() % 5, 'a');
    for (char& c : id) c = alphabet[rng() % alphabet.size()];
    lines.push_back("[" + id + "]");
  }
  const Ids index = tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), lines);
  for (int i = 0; i < static_cast<int>(index.size()); ++i) {
    const int found = tralvo::IncrementalSearch(tralvo::DefaultCodePage(), index, index[i]);
    ASSERT_GE(found, 0);
    EXPECT_EQ(index[found], index[i]);
  }
}

}  // namespace
