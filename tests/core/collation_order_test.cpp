// The sort of the Text-ID index and the one-pass scan of an original,
// against the plain ways: a collation key per item, a list of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text/lng_lines.h"
#include "index/collation.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"
#include "index/text_id_list.h"
#include "document/document_rules.h"
#include "text/code_page.h"

namespace {

using Ids = std::vector<std::string>;

// The reference order is a stable sort on each item's CollationKey. Items with equal keys keep
// their input order.
Ids SortedByKeys(Ids ids) {
  std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
    return tralvo::CollationKey(tralvo::DefaultCodePage(), a) < tralvo::CollationKey(tralvo::DefaultCodePage(), b);
  });
  return ids;
}

// CollationOrder returns positions into the input; these map them back to the strings.
Ids InOrder(const Ids& items) {
  const std::vector<std::string_view> views(items.begin(), items.end());
  Ids out;
  for (std::uint32_t i : tralvo::CollationOrder(tralvo::DefaultCodePage(), views)) out.push_back(items[i]);
  return out;
}

TEST(CollationOrder, AgreesWithKeysOnRandomItems) {
  std::mt19937 rng(11);
  // Letters that differ only by case or accent reach the lesser levels;
  // lengths around 8 and 16 cross the packed weights' edges.
  const std::string alphabet = "aA\xE1\xC1" "bB_1 \xE9\xC9zZ\x9A\x8A\xDF:\x01\xFF";
  // 40 rounds of up to 299 items each. About half start with a run of up to 11 copies of one
  // character, followed by up to 18 random characters.
  for (int round = 0; round < 40; ++round) {
    Ids items(static_cast<std::size_t>(rng() % 300));
    const std::size_t prefix = rng() % 12;  // long shared beginnings, as IDs have
    const std::string common(prefix, alphabet[rng() % alphabet.size()]);
    for (auto& s : items) {
      s = rng() % 2 ? common : std::string();
      const std::size_t extra = rng() % 19;
      for (std::size_t k = 0; k < extra; ++k) s += alphabet[rng() % alphabet.size()];
    }
    // Duplicates.
    for (std::size_t k = 0; k + 1 < items.size(); k += 7) items[k + 1] = items[k];
    EXPECT_EQ(InOrder(items), SortedByKeys(items)) << "round " << round;
  }
}

// An empty input gives an empty order, and one item gives itself. The other items have lengths 0,
// 7, 8, 9, 15 and 16, differing only by case or accent.
TEST(CollationOrder, EdgeSizes) {
  EXPECT_TRUE(tralvo::CollationOrder(tralvo::DefaultCodePage(), {}).empty());
  EXPECT_EQ(InOrder({"b"}), Ids{"b"});
  const Ids items = {"ABCDEFGH", "abcdefgh", "ABCDEFG", "ABCDEFGHI", "", "abcdefghabcdefgh", "ABCDEFGHABCDEFGH",
                     "abcdefghabcdefg", "\xC1" "bcdefgh"};
  EXPECT_EQ(InOrder(items), SortedByKeys(items));
}

// 200 random texts are built from these lines with mixed line ends, the last line sometimes
// without one. The one-pass scan must find the same sorted IDs as splitting the text into lines
// and testing each line. It must also give the same begin-line answer as HasBeginLine.
TEST(OriginalScan, AgreesWithTheLineListWay) {
  std::mt19937 rng(5);
  const char* lines[] = {"\xA7" "BEGIN", "\xA7" "begin", " \xA7" "BEGIN", "\xA7" "BEGIN ", "\xA7" "END",
                         "[OK]", "[ok]", "  [Cancel]\t", "[X]", "[>remark]", "[see below", "text [OK]",
                         "", "[\xC9t\xE9]", "[HH:TEXT]", "[Zebra_0000001]", "[zebra_0000001]"};
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int n = static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) {
      text += lines[rng() % std::size(lines)];
      if (i + 1 < n || rng() % 2) text += ends[rng() % 3];
    }
    if (round % 17 == 0) text.insert(text.size() / 2, 1, '\0');  // the text ends there
    const std::vector<std::string_view> split = tralvo::SplitLineViews(text);
    Ids expected;
    for (std::string_view line : split)
      if (auto id = tralvo::IndexTextIdOfLine(line)) expected.emplace_back(*id);
    const tralvo::OriginalScan scan = tralvo::ScanOriginal(tralvo::DefaultCodePage(), text);
    EXPECT_EQ(scan.hasBeginLine, tralvo::HasBeginLine(tralvo::DefaultCodePage(), split)) << round;
    EXPECT_EQ(scan.index.Strings(), SortedByKeys(expected)) << round;
  }
}

// Going by the checks, the list keeps IDs in the order added, the empty one and duplicates
// included, and at() throws past the end. Searching it must give the same index as searching the
// vector, for found, missing and empty texts alike.
TEST(TextIdList, HoldsTheIdsAndIsSearchedAsAList) {
  const Ids ids = {"", "Cancel", "HH:TEXT", "HH:TITLE", "OK", "OK", "ROW"};
  tralvo::TextIdList list;
  for (const auto& id : ids) list.Add(id);
  EXPECT_EQ(list.size(), ids.size());
  EXPECT_EQ(list.Strings(), ids);
  EXPECT_EQ(list.at(3), "HH:TITLE");
  EXPECT_THROW(list.at(ids.size()), std::out_of_range);
  for (const char* text : {"OK", "HH", "hh:t", "A", "Zebra", "", "ROW"})
    EXPECT_EQ(tralvo::IncrementalSearchInList(tralvo::DefaultCodePage(), list, text), tralvo::IncrementalSearch(tralvo::DefaultCodePage(), ids, text)) << text;
  EXPECT_EQ(tralvo::IncrementalSearchInList(tralvo::DefaultCodePage(), tralvo::TextIdList(), "a"), -1);
}

}  // namespace
