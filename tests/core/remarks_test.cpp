// The Remark submenu's titles and the jump of the "&ID" menu's items.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "index/remarks.h"

namespace {

using tralvo::RemarkMenuItem;

// Only a line whose first non-blank characters are exactly "[>" gives a title. Further ">" and
// blanks after it are skipped, and the title runs to the first "]" or "<" or to the line end,
// keeping its trailing blanks. A title with no ASCII letter or digit gives nothing, as
// "[>======]", "[>_]" and "[> - ]" show.
TEST(RemarkTitle, TitlesOfRemarkLines) {
  const std::optional<std::string> none;
  const struct {
    std::string line;
    std::optional<std::string> title;
  } cases[] = {
      {"[>>>> MESSAGES <<<<]", "MESSAGES "},
      {"[>>>> --------- FILE INFO & CREDITS ----------- <<<<]",
       "--------- FILE INFO & CREDITS ----------- "},
      {"[>======]", none},
      {"[> x]", "x"},
      {"[> - ]", none},
      {"[> no closing bracket", "no closing bracket"},
      {"[>a]b]", "a"},
      {"[>>a<b]", "a"},
      {"[> > >two words  ]", "two words  "},
      {"   [>  Indented ]  ", "Indented "},
      {"\t[>x]\r", "x"},
      {"[>a|b]", "a|b"},
      {"[>&Save]", "&Save"},
      {"[>5]", "5"},
      {"[>_]", none},
      {"[>\xC9\xE9]", none},  // accented letters are not ASCII letters
      {"[>\xC9t\xE9]", "\xC9t\xE9"},
      {"[>", none},
      {"[>>>>", none},
      {"[>]", none},
      {"[MAINMENU]", none},
      {"[ >x]", none},
      {"x [>abc]", none},
      {"", none},
  };
  // Streaming the line into the failure message names the row that failed.
  for (const auto& c : cases) EXPECT_EQ(tralvo::RemarkTitle(c.line), c.title) << c.line;
}

// Only the lines that give a title become items, listed from the last one up. Each item holds the
// title, the caption (the title cut at its first "|"), and the whole raw line as the jump hint,
// leading blanks included. "[>======]" has no title, so it adds nothing.
TEST(RemarkMenu, LastRemarkFirstWithTheLineAsHint) {
  const std::vector<std::string> lines = {
      "\xA7" "BEGIN", "[>>>> R1 <<<<]", "[OK]",     "Ok",          "  [> R2|second]",
      "[>======]",    "text",           "[> R3 ]", "\xA7" "END"};
  const std::vector<RemarkMenuItem> want = {
      {"R3 ", "R3 ", "[> R3 ]"},
      {"R2|second", "R2", "  [> R2|second]"},  // the caption stops at the bar
      {"R1 ", "R1 ", "[>>>> R1 <<<<]"},
  };
  EXPECT_EQ(tralvo::RemarkMenuItems(lines), want);

  // Joining the same lines with CRLF checks that the text overload splits lines the same way and
  // yields identical items.
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  EXPECT_EQ(tralvo::RemarkMenuItemsOfText(text), want);
  // With no titled remark among the lines, the menu is empty rather than holding blank items.
  EXPECT_TRUE(tralvo::RemarkMenuItems(std::vector<std::string>{"[OK]", "[>---]"}).empty());
}

// PlanJump looks for the first exact, case-sensitive occurrence of the target in each pane. It
// selects in the original from one past the match start, leaving out its first and last
// characters, and puts the translation caret one past the match start.
TEST(Jump, FirstExactOccurrenceInBothPanes) {
  const std::string original = "\xA7" "BEGIN\r\n[>see [MAINMENU]]\r\n[MAINMENU]\r\n&File\r\n";
  const std::string translation = "\xA7" "BEGIN\r\n[MAINMENU]\r\n&Datei\r\n";
  const struct {
    std::string target;
    std::optional<tralvo::TextRange> originalSelection;
    std::optional<std::size_t> translationCaret;
  } cases[] = {
      // The first occurrence wins, inside a remark as well.
      {"[MAINMENU]", tralvo::TextRange{15, 8}, 9},
      {"[>see [MAINMENU]]", tralvo::TextRange{9, 15}, std::nullopt},
      // Anywhere, not only at a line start; letter case counts.
      {"File", tralvo::TextRange{41, 2}, std::nullopt},
      {"Datei", std::nullopt, 22},
      {"[mainmenu]", std::nullopt, std::nullopt},
      {"[", tralvo::TextRange{9, 0}, 9},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Trace for "[MAINMENU]": the original's first line plus CRLF is 8 bytes, and "[>see " takes 6
    // more, so the match is at 14 and the selection is {15, 10 - 2}. In the translation the match
    // is at 8, so the caret is at 9.
    const tralvo::JumpPlan plan =
        tralvo::PlanJump(original, translation, c.target, "Translation", "Text-ID not found!");
    EXPECT_EQ(plan.originalSelection, c.originalSelection) << c.target;
    EXPECT_EQ(plan.translationCaret, c.translationCaret) << c.target;
    // The warning depends only on the translation: a miss in the original alone, as with "Datei",
    // raises nothing.
    if (c.translationCaret) {
      EXPECT_FALSE(plan.warning) << c.target;
    } else {
      // The message box title is "$W" put before the pane name passed in, and its text is the
      // given message.
      EXPECT_EQ(plan.warning, (tralvo::Notice{tralvo::Notice::Kind::MessageBox, "$WTranslation",
                                              "Text-ID not found!", 0}))
          << c.target;
    }
  }
}

// "a\r\n" is 3 bytes, so the hint "  [>x]" matches at 3. The selection then starts at 4 and spans
// 6 - 2 characters, and the caret also lands at 4.
TEST(Jump, IndentedRemarkIsFoundWithItsBlanks) {
  const std::string text = "a\r\n  [>x]\r\nb\r\n";
  const auto items = tralvo::RemarkMenuItemsOfText(text);
  ASSERT_EQ(items.size(), 1u);
  const tralvo::JumpPlan plan = tralvo::PlanJump(text, text, items[0].hint, "T", "nf");
  EXPECT_EQ(plan.originalSelection, (tralvo::TextRange{4, 4}));  // " [>x" without the outer chars
  EXPECT_EQ(plan.translationCaret, 4u);
}

}  // namespace
