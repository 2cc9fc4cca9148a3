// The checks' compact tables: the line table (one offset per line, a text
// shared until the first edit) and the ID index (IDs read again from the
// lines, never copied).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checks/id_table.h"
#include "checks/line_table.h"
#include "checks/lng_entries.h"
#include "text/lng_lines.h"

namespace tralvo {
namespace {

std::vector<std::string> LinesOf(const LineTable& t) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < t.size(); ++i) out.emplace_back(t[i]);
  return out;
}

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

TEST(LineTable, SplitsByTheLoadersRule) {
  const SplitCase cases[] = {
      {"empty", "", {}},
      {"one line without an end", "abc", {"abc"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed, last line without an end", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
      {"only line ends", "\r\n\n\r", {"", "", ""}},
      {"CR then LF is one end", "x\r\n\r\ny", {"x", "", "y"}},
      {"a NUL byte ends the text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {"entry at the very end", "\xA7" "BEGIN\r\n[A]\r\ntext\r\n[B]", {"\xA7" "BEGIN", "[A]", "text", "[B]"}},
  };
  for (const SplitCase& c : cases) {
    const LineTable t(c.text);
    EXPECT_EQ(LinesOf(t), c.lines) << c.name;
    std::vector<std::string> views;
    for (std::string_view v : SplitLineViews(c.text)) views.emplace_back(v);
    EXPECT_EQ(LinesOf(t), views) << c.name << ": as SplitLineViews";
    EXPECT_EQ(t.empty(), c.lines.empty()) << c.name;
  }
}

TEST(LineTable, SegmentsAreTheSameWhateverTheLineEnds) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const char* l : {"\xA7" "BEGIN", "[A]", "Open", "", "[>remark]", "[B]", "Save"}) text += std::string(l) + end;
    text += "[C]";  // an entry on the last line, without a line end
    const LineTable t(text);
    std::vector<std::string> got;
    ForEachSegment(tralvo::DefaultCodePage(), t, 0, static_cast<int>(t.size()), [&](const Segment& s) {
      got.push_back(std::to_string(s.start) + "-" + std::to_string(s.end) + ":" + std::string(s.key));
      const Segment again = SegmentAt(t, s.start, s.end);
      EXPECT_EQ(again.key, s.key);
    });
    EXPECT_EQ(got, (std::vector<std::string>{"0-1:", "1-5:A", "5-7:B", "7-8:C"})) << "line end " << int(end[0]);
  }
}

TEST(LineTable, EditsKeepEarlierViewsAndLeaveASharedTableAlone) {
  const LineTable original(std::string("one\r\ntwo\r\nthree"));
  LineTable t = original;
  EXPECT_TRUE(t.SharesTextWith(original));
  const std::string_view two = t[1];
  const std::uint32_t twoAt = t.OffsetOf(1);
  ASSERT_TRUE(t.Replace(0, 1, {"ONE", "", "one and a half"}));  // more lines
  ASSERT_TRUE(t.Replace(4, 1, {}));                            // the last one goes
  ASSERT_TRUE(t.Replace(1, 1, {"x"}));                         // same count: in place
  EXPECT_EQ(LinesOf(t), (std::vector<std::string>{"ONE", "x", "one and a half", "two"}));
  EXPECT_EQ(two, "two");  // the view read before the edits
  EXPECT_EQ(t.LineAt(twoAt), "two");
  EXPECT_EQ(t.OffsetOf(3), twoAt);  // the line moved, its offset did not
  // The table it was copied from is as it was.
  EXPECT_EQ(LinesOf(original), (std::vector<std::string>{"one", "two", "three"}));
  // Empty lines stored by edits stay apart from one another.
  ASSERT_TRUE(t.Replace(0, 0, {"", ""}));
  EXPECT_NE(t.OffsetOf(0), t.OffsetOf(1));
  EXPECT_EQ(t.Joined(), "\n\nONE\nx\none and a half\ntwo\n");
}

TEST(IdIndex, FindsIdsReadBackFromTheirNumbers) {
  // The IDs live elsewhere; the index keeps numbers into this list.
  std::vector<std::string> ids;
  for (int i = 0; i < 5000; ++i) ids.push_back("Id_" + std::to_string(i));
  const auto keyOf = [&](std::uint32_t n) { return std::string_view(ids[n]); };
  IdIndex<int> index;  // grows from its first 16 slots
  for (std::uint32_t n = 0; n < ids.size(); ++n) index.insert(ids[n], n, keyOf).value = static_cast<int>(n) * 2;
  // The same ID in other letter case is the same slot, and keeps its first number.
  index.insert("ID_7", 4999, keyOf).value += 1;
  for (std::uint32_t n = 0; n < ids.size(); ++n) {
    const auto* slot = index.find(ids[n], keyOf);
    ASSERT_NE(slot, nullptr) << ids[n];
    EXPECT_EQ(slot->ref, n + 1);
    EXPECT_EQ(slot->value, static_cast<int>(n) * 2 + (n == 7 ? 1 : 0));
  }
  EXPECT_EQ(index.find("id_42", keyOf)->ref, 43u);
  EXPECT_EQ(index.find("Id_5000", keyOf), nullptr);
  EXPECT_EQ(index.find("", keyOf), nullptr);
  IdIndex<int> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.find("Id_1", keyOf), nullptr);
}

}  // namespace
}  // namespace tralvo
