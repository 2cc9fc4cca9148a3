// Line splitting, item lines and letter case over Windows-1252.
#include <gtest/gtest.h>

#include "text/letter_case.h"
#include "language/item_line.h"
#include "text/lng_lines.h"
#include "text/code_page.h"

namespace {

using Lines = std::vector<std::string>;

// The name serves both as gtest's test name and as what is printed for a failing case.
struct SplitCase {
  const char* name;
  std::string text;
  Lines expected;
};

// gtest prints this name for a failing case instead of the raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, ByTheLoadersRule) {
  EXPECT_EQ(tralvo::SplitLines(GetParam().text), GetParam().expected);
}

// The generator turns each case name into the test's name, so names must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(SplitCase{"Empty", "", {}},
                      SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      SplitCase{"LoneLf", "a\nb", {"a", "b"}},
                      SplitCase{"Mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
                      SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      SplitCase{"FinalEndMakesNoEmptyLine", "a\r\n", {"a"}},
                      SplitCase{"TwoFinalEndsMakeOneEmptyLine", "a\r\n\r\n", {"a", ""}},
                      SplitCase{"OnlyALineEnd", "\r\n", {""}},
                      SplitCase{"NulEndsText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
                      SplitCase{"NulAtStart", std::string("\0a", 2), {}},
                      SplitCase{"HighBytesKept", "\xA7" "BEGIN\r\n\xAF\xFF", {"\xA7" "BEGIN", "\xAF\xFF"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line splits at its first bar; a bar alone gives an empty hint with hasHint true, and a
// 300-byte hint is cut to 256.
TEST(ItemLine, SplitsAtFirstBarAndCutsHint) {
  struct Case {
    std::string line, caption, hint;
    bool hasHint;
  } cases[] = {
      {"|New file", "", "New file", true},
      {"&Open...|Loads|more", "&Open...", "Loads|more", true},
      {"&Questions && Answers", "&Questions && Answers", "", false},
      {"-", "-", "", false},
      {"x|", "x", "", true},
      {"c|" + std::string(300, 'h'), "c", std::string(256, 'h'), true},
  };
  for (const auto& c : cases) {
    const auto item = tralvo::SplitItemLine(c.line);
    EXPECT_EQ(item.caption, c.caption) << c.line;
    EXPECT_EQ(item.hint, c.hint) << c.line;
    EXPECT_EQ(item.hasHint, c.hasHint) << c.line;
  }
}

// Each pair is an upper-case byte and its lower-case partner; most partners differ by 32.
TEST(LetterCase, FoldsEveryWindows1252LetterPair) {
  // Upper and lower halves of Windows-1252 that are letter pairs.
  std::vector<std::pair<unsigned char, unsigned char>> pairs = {
      {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
  for (int c = 'A'; c <= 'Z'; ++c) pairs.emplace_back(c, c + 32);
  // 0xD7 is skipped because the multiplication sign and 0xF7, the division sign, are not letters.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pairs.emplace_back(c, c + 32);
  for (auto [up, low] : pairs) {
    EXPECT_EQ(tralvo::UpperByte(tralvo::DefaultCodePage(), low), up) << int(low);
    EXPECT_EQ(tralvo::LowerByte(tralvo::DefaultCodePage(), up), low) << int(up);
    EXPECT_TRUE(tralvo::EqualsNoCase(tralvo::DefaultCodePage(), std::string(1, char(up)), std::string(1, char(low))));
  }
  // Not letters, or letters without a partner: unchanged both ways.
  for (unsigned char c : {0xD7, 0xF7, 0xDF, 0xB5, 0xAA, 0xBA, 0x83, 0xA7, 0x40, 0x5B, 0x60, 0x7B}) {
    EXPECT_EQ(tralvo::UpperByte(tralvo::DefaultCodePage(), c), c) << int(c);
    EXPECT_EQ(tralvo::LowerByte(tralvo::DefaultCodePage(), c), c) << int(c);
  }
  // Strings of different lengths never compare equal, even when one begins with the other.
  EXPECT_FALSE(tralvo::EqualsNoCase(tralvo::DefaultCodePage(), "ab", "abc"));
  EXPECT_EQ(tralvo::UpperCase(tralvo::DefaultCodePage(), "\xE9t\xE9 ok"), "\xC9T\xC9 OK");
}

}  // namespace
