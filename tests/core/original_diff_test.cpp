// Comparing two versions of an original: what was added, removed and
// reworded, in the new original's order.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "text/lng_lines.h"
#include "test_support.h"
#include "update/entry_layout.h"
#include "update/original_diff.h"
#include "text/code_page.h"

namespace {

using tralvo::CompareOriginals;
using tralvo::OriginalChange;
using Kind = OriginalChange::Kind;
using tralvo::test::TempFolder;

std::string Data(const std::string& name) { return TempFolder::Read(std::string(TRALVO_TEST_DATA) + "/update/" + name); }

std::string Summary(const std::vector<OriginalChange>& changes) {
  std::string s;
  for (const auto& c : changes) {
    s += c.kind == Kind::Added ? "+" : c.kind == Kind::Removed ? "-" : "~";
    s += c.id + " ";
  }
  return s;
}

TEST(OriginalDiff, FixtureListsChangesInTheNewOrderWithLines) {
  const auto changes = CompareOriginals(tralvo::DefaultCodePage(), Data("old_original.txt"), Data("new_original.txt"));
  // MOVED moved and OK changed its letter case: neither counts; the removed
  // GONE stands after SAVE_Q, which preceded it in the old original.
  ASSERT_EQ(Summary(changes), "~SAVE_Q -GONE +NEW_ONE +NEW_TWO ");
  EXPECT_EQ(changes[0].oldLine, 17);
  EXPECT_EQ(changes[0].newLine, 21);
  EXPECT_EQ(changes[0].oldText, "Save the file?");
  EXPECT_EQ(changes[0].newText, "Save the file now?");
  EXPECT_EQ(changes[1].oldLine, 20);
  EXPECT_EQ(changes[1].newLine, 0);
  EXPECT_EQ(changes[1].oldText, "This text is no longer used");
  EXPECT_EQ(changes[2].newLine, 24);
  EXPECT_EQ(changes[2].oldLine, 0);
  EXPECT_EQ(changes[2].newText, "&cancel");
}

TEST(OriginalDiff, IdsMatchAsTheLookupDoesAndTextsByTheJoiningRule) {
  const std::string b = "\xA7" "BEGIN\r\n";
  const std::string e = "\xA7" "END\r\n";
  const struct {
    const char* name;
    std::string oldText, newText, expected;
  } cases[] = {
      {"identical", b + "[A]\r\nx\r\n" + e, b + "[A]\r\nx\r\n" + e, ""},
      {"letter case of the ID", b + "[Ok]\r\nx\r\n" + e, b + "[OK]\r\nx\r\n" + e, ""},
      {"line ends and blank runs", b + "[A]\r\nx\r\n\r\n\r\ny\r\n\r\n" + e, b + "[A]\nx\n\ny\n" + e, ""},
      {"letter case of the text counts", b + "[A]\r\nx\r\n" + e, b + "[A]\r\nX\r\n" + e, "~A "},
      {"only the first of a duplicate counts", b + "[A]\r\nx\r\n[A]\r\ny\r\n" + e,
       b + "[A]\r\nx\r\n[A]\r\nz\r\n" + e, ""},
      {"a menu item after a group remark", b + "[MAINMENU]\r\n&File\r\n[>==]\r\n&Edit\r\n" + e,
       b + "[MAINMENU]\r\n&File\r\n[>==]\r\n&Change\r\n" + e, "~MAINMENU "},
      {"a banner is no text", b + "[A]\r\nx\r\n\r\n[B]\r\ny\r\n" + e,
       b + "[A]\r\nx\r\n\r\n[>>>> NEW <<<<]\r\n[B]\r\ny\r\n" + e, ""},
      {"a remark is no ID", b + "[>A]\r\n" + e, b + e, ""},
      {"removed first, then added", b + "[A]\r\nx\r\n[B]\r\ny\r\n" + e, b + "[B]\r\ny\r\n[C]\r\nz\r\n" + e,
       "-A +C "},
      {"readme lines are text", b + "[README]\r\nr\r\n[Note]\r\n" + e, b + "[README]\r\nr\r\n" + e,
       "~README "},
  };
  for (const auto& c : cases) EXPECT_EQ(Summary(CompareOriginals(tralvo::DefaultCodePage(), c.oldText, c.newText)), c.expected) << c.name;
}

TEST(EntryLayout, SplitsLinesAsTheLoadersDo) {
  for (std::string_view text : std::vector<std::string_view>{"", "a", "a\r\n", "a\r\nb", "a\n\nb\n", "a\rb\r", "a\r\r\nb", "\r\n\r\n",
                                "a\n\rb", std::string_view("a\r\nb\0c\r\n", 9), "\r", "\n", "\r\r\n\n\r",
                                "a\rb\rc\r\nd\re\nf\r", "[A]\rx\r\r[B]\ry"})
    EXPECT_EQ(tralvo::LayoutOfSource(tralvo::DefaultCodePage(), text).lines, tralvo::SplitLineViews(text)) << text;
}

// IDs of letters above 0x7F: one without regard to the code page's letter
// case, told apart otherwise; each looked up alone and all at once.
TEST(EntryLayout, FindsIdsOfAnyBytesOneAtATimeAndAllAtOnce) {
  std::string text = "\xA7" "BEGIN\r\n";
  std::vector<std::string> ids;
  for (int i = 0; i < 3000; ++i) {
    std::string id;
    for (int n = i; n > 0 || id.empty(); n /= 20) id += static_cast<char>(0xC0 + n % 20);  // capitals of 1252
    ids.push_back(id);
    text += "[" + id + "]\r\ntext " + std::to_string(i) + "\r\n\r\n";
  }
  text += "[\xE0\xE1]\r\nagain\r\n\xA7" "END\r\n";  // the small letters of the second ID
  const tralvo::EntryLayout layout = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), text);
  ASSERT_EQ(layout.entries.size(), ids.size() + 1);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(layout.First(ids[i]), static_cast<int>(i)) << i;
  EXPECT_EQ(layout.entries.back().occurrence, 1);
  EXPECT_EQ(layout.Nth("\xC0\xC1", 1), static_cast<int>(ids.size()));
  EXPECT_EQ(layout.First("\xC0\xC1\xC2\xC3\xC4"), -1);
  EXPECT_EQ(layout.First("\xD7"), -1);  // the multiplication sign, no letter
  // Against another layout: the first entry of each of its IDs, or -1.
  const tralvo::EntryLayout other = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), "[\xE1]\r\n[NONE]\r\n[\xE0\xE1]\r\n[\xC0]\r\n");
  EXPECT_EQ(layout.FirstOfEach(other), (std::vector<int>{1, -1, 20, 0}));
  EXPECT_EQ(other.FirstOfEach(layout)[20], 2);
}

// The lookups all at once walk both files in step where the order of
// their IDs agrees: every answer must still be the first entry of the ID,
// where the entry in step is a repeat of an earlier ID, differs only in
// letter case, or the order breaks (moved, dropped and added IDs).
TEST(EntryLayout, LookupsInStepAnswerAsSingleLookups) {
  std::deque<std::string> texts;  // the layouts' views point into them
  const auto layout = [&texts](std::initializer_list<const char*> ids) {
    std::string text;
    for (const char* id : ids) text += std::string("[") + id + "]\r\ntext\r\n\r\n";
    texts.push_back(text);
    return tralvo::LayoutOfSource(tralvo::DefaultCodePage(), texts.back());
  };
  const tralvo::EntryLayout cases[] = {
      layout({"A", "B", "C", "D", "E"}),
      layout({"A", "A", "B", "B", "C"}),       // each ID twice in a row
      layout({"B", "A", "B", "C", "A", "D"}),  // repeats further on
      layout({"a", "b", "X", "c", "d", "e"}),  // small letters, one added
      layout({"E", "D", "C", "B", "A"}),       // reversed
      layout({"A", "C", "E"}),                 // every other one dropped
      layout({}),
  };
  for (const auto& in : cases)
    for (const auto& of : cases) {
      std::vector<int> single;
      for (const auto& e : of.entries) single.push_back(in.First(e.id));
      EXPECT_EQ(in.FirstOfEach(of), single);
    }
}

}  // namespace
