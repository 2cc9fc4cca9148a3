// The LNG highlighter's tokenizer and the line styling built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "highlighter/lng_tokenizer.h"
#include "text/code_page.h"

namespace {

using tralvo::LngAttribute;
using tralvo::LngStyleRun;
using namespace std::string_literals;

char Letter(LngAttribute a) {
  switch (a) {
    case LngAttribute::Comment: return 'C';
    case LngAttribute::Text: return 'T';
    case LngAttribute::Section: return 'S';
    case LngAttribute::Key: return 'K';
    case LngAttribute::Space: return '_';
    case LngAttribute::Symbol: return '|';
  }
  return '?';
}

// A line's styling, one letter a byte: C remark, T text, S Text-ID, K marker
// line, _ space, | bar. Checks on the way that the runs cover the line
// without gaps and that no two neighbours share an attribute (an editor
// paints each run as one stretch).
std::string Styles(const std::string& line) {
  std::string styles;
  const std::vector<LngStyleRun> runs = tralvo::StyleLngLine(line);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    EXPECT_EQ(runs[r].start, static_cast<int>(styles.size())) << "line \"" << line << "\"";
    EXPECT_GT(runs[r].length, 0) << "line \"" << line << "\"";
    if (r > 0) EXPECT_NE(runs[r].attribute, runs[r - 1].attribute) << "line \"" << line << "\"";
    styles.append(static_cast<std::size_t>(std::max(runs[r].length, 0)), Letter(runs[r].attribute));
  }
  EXPECT_EQ(styles.size(), line.size()) << "line \"" << line << "\"";
  return styles;
}

TEST(LngStyleLine, EdgeCasesOfTheLineRules) {
  const struct {
    std::string line;
    std::string styles;
  } cases[] = {
      {"[OK]", "SSSS"},
      {"[>>>> MESSAGES <<<<]", "CCCCCCCCCCCCCCCCCCCC"},
      {"[>======]", "CCCCCCCCC"},
      // Whatever follows the "]" is ordinary text, blanks and bars included.
      {"[OK] x|y", "SSSS_T|T"},
      {"[>rem] x", "CCCCCC_T"},
      // Only the first "]" closes the Text-ID.
      {"[a]]", "SSST"},
      // No "]": the Text-ID runs to the line end, not into the line break.
      {"[Open", "SSSSS"},
      {"[>rem", "CCCCC"},
      {"[Open\r\n", "SSSSS__"},
      {"[Open\r]", "SSSSS_T"},
      {"[Open\n]", "SSSSS_T"},
      {"[", "S"},
      {"[]", "SS"},
      {"[>", "CC"},
      {"[ >x]", "SSSSS"},
      // Anywhere but the first column, "[" and "§" are plain text.
      {" [OK]", "_TTTT"},
      {"x[>y]", "TTTTT"},
      {"\xA7" "BEGIN", "KKKKKK"},
      {"\xA7" "END\r\n", "KKKK__"},
      {"\xA7" "BEGIN x|[y]", "KKKKKKKKKKKK"},
      {"\xA7", "K"},
      {"a\xA7" "b", "TTT"},
      {" \xA7" "END", "_TTTT"},
      {"&Open...|Loads a file", "TTTTTTTT|TTTTT_T_TTTT"},
      {"||", "||"},
      {"|New file", "|TTT_TTTT"},
      {"", ""},
      {"abc\r\n", "TTT__"},
      {"\r\n", "__"},
      {"[OK]\r\n", "SSSS__"},
      // Blanks and control characters are space; a line break too.
      {" \t\x01\x1F x", "_____T"},
      {" \r\n", "___"},
      {"\r\r\n", "___"},
      {"\n\n", "__"},
      {"\n ", "__"},
      {"\x7F\xA0\xFF", "TTT"},
      // A NUL ends the line: what follows is plain text, whatever it is.
      {"ab\0cd"s, "TTTTT"},
      {"[a\0]"s, "SSTT"},
      {"\0[OK]"s, "TTTTT"},
      {"\xA7" "E\0|"s, "KKTT"},
  };
  for (const auto& c : cases) EXPECT_EQ(Styles(c.line), c.styles) << "line \"" << c.line << "\"";
}

// Every byte value after the first column, through two probes: the byte
// doubled, and the byte before an LF.
TEST(LngStyleLine, EveryByteAfterTheFirstColumn) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    char style = 'T';
    if (b == 0) style = 'T';  // the line ends; the rest is plain text
    else if (b <= 32) style = '_';
    else if (b == '|') style = '|';
    const std::string lf = b == 0 ? "T" : "_";
    EXPECT_EQ(Styles("a"s + c + c + "a"), "T"s + style + style + "T") << "byte " << b;
    EXPECT_EQ(Styles("a"s + c + "\n"), "T"s + style + lf) << "byte " << b;
  }
}

// Whatever the line, its runs cover it without gaps and no two neighbours
// share an attribute (checked by Styles).
TEST(LngStyleLine, RunsCoverEveryLine) {
  std::mt19937 rng(11);
  const std::string alphabet = "[]>|\xA7 \t\r\nab\x01\xFF"s + '\0';
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    for (int n = rng() % 14; n > 0; --n) line += alphabet[rng() % alphabet.size()];
    const std::string styles = Styles(line);
    ASSERT_EQ(styles.find('?'), std::string::npos) << line;
    ASSERT_FALSE(::testing::Test::HasFailure()) << line;
  }
}

TEST(LngStyleLine, EditorInterface) {
  const std::string word = tralvo::kLngWordCharacters;
  EXPECT_EQ(word.size(), 10u + 26u + 1u + 26u);
  for (int c = 1; c < 256; ++c)
    EXPECT_EQ(word.find(static_cast<char>(c)) != std::string::npos, std::isalnum(c) != 0 || c == '_') << c;
  EXPECT_EQ(tralvo::kLngLanguageName, "LNG files");
}

TEST(LngStyleLine, AttributesAsTheAdapterReadsThem) {
  using tralvo::Rgb;
  const struct {
    std::string_view name;
    bool bold, italic;
    std::optional<Rgb> colour;
  } want[] = {{"Comment", false, true, Rgb{0, 128, 128}}, {"Text", false, false, std::nullopt},
              {"Section", true, false, Rgb{0, 0, 128}},   {"Key", true, false, Rgb{0, 128, 0}},
              {"Space", false, false, std::nullopt},      {"Symbol", false, false, std::nullopt}};
  for (int i = 0; i < tralvo::kLngAttributeCount; ++i) {
    const auto& info = tralvo::kLngAttributes[i];
    EXPECT_EQ(static_cast<int>(info.id), i);  // the adapter uses the id as its style number
    EXPECT_EQ(info.name, want[i].name);
    EXPECT_EQ(info.property, std::string(want[i].name) + "Attri");
    EXPECT_EQ(info.bold, want[i].bold) << info.name;
    EXPECT_EQ(info.italic, want[i].italic) << info.name;
    EXPECT_EQ(info.foreground, want[i].colour) << info.name;
  }
}

TEST(LngStyleLine, MergesNeighboursOfTheSameAttribute) {
  using tralvo::StyleLngLine;
  const auto T = LngAttribute::Text;
  const auto S = LngAttribute::Space;
  const struct {
    std::string line;
    std::vector<LngStyleRun> runs;
  } cases[] = {
      {"", {}},
      {"[OK]", {{0, 4, LngAttribute::Section}}},
      {" [OK]", {{0, 1, S}, {1, 4, T}}},
      {"[OK] a b|c\r\n",
       {{0, 4, LngAttribute::Section},
        {4, 1, S},
        {5, 1, T},
        {6, 1, S},
        {7, 1, T},
        {8, 1, LngAttribute::Symbol},
        {9, 1, T},
        {10, 2, S}}},
      {"||x", {{0, 2, LngAttribute::Symbol}, {2, 1, T}}},
      {" \r\n", {{0, 3, S}}},
      {"\xA7" "END\r\n", {{0, 4, LngAttribute::Key}, {4, 2, S}}},
      {"[>x] [>y]", {{0, 4, LngAttribute::Comment}, {4, 1, S}, {5, 4, T}}},
      // Bytes after a NUL are plain text.
      {"ab\0cd"s, {{0, 5, T}}},
      {"[a\0]"s, {{0, 2, LngAttribute::Section}, {2, 2, T}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyleLngLine(c.line), c.runs) << "line \"" << c.line << "\"";
}

TEST(LngStyleLine, Utf8LinesAsThePanesHoldThem) {
  using tralvo::StyleLngLineUtf8;
  const auto T = LngAttribute::Text;
  const struct {
    std::string line;
    std::vector<LngStyleRun> runs;
  } cases[] = {
      {"\xC2\xA7" "BEGIN\r\n", {{0, 7, LngAttribute::Key}, {7, 2, LngAttribute::Space}}},
      {"x\xC2\xA7", {{0, 3, T}}},
      {"[\xC3\xA9t\xC3\xA9] a", {{0, 7, LngAttribute::Section}, {7, 1, LngAttribute::Space}, {8, 1, T}}},
      {"[a\xC2\xA7]", {{0, 5, LngAttribute::Section}}},
      {"\xE2\x82\xAC|\xF0\x9F\x98\x80", {{0, 3, T}, {3, 1, LngAttribute::Symbol}, {4, 4, T}}},
      // Bytes that are not valid UTF-8 are plain text, one character each.
      {"\xA7" "END", {{0, 4, T}}},
      {"\xC2[x]", {{0, 4, T}}},
      {"\xC2", {{0, 1, T}}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyleLngLineUtf8(tralvo::DefaultCodePage(), c.line), c.runs) << "line \"" << c.line << "\"";
}

// The frame byte 0xA7 is "§" in most code pages but the Thai letter ง in
// 874: the pane shows that letter, and the frame line is still one.
TEST(LngStyleLine, TheFrameCharacterFollowsTheCodePage) {
  using namespace tralvo;
  const CodePage& thaiPage = *FindCodePage(874);
  const std::vector<LngStyleRun> thai = StyleLngLineUtf8(thaiPage, "\xE0\xB8\x87" "END");
  const std::vector<LngStyleRun> section = StyleLngLineUtf8(thaiPage, "\xC2\xA7" "END");
  EXPECT_EQ(StyleLngLineUtf8(DefaultCodePage(), "\xC2\xA7" "END"), (std::vector<LngStyleRun>{{0, 5, LngAttribute::Key}}));
  EXPECT_EQ(thai, (std::vector<LngStyleRun>{{0, 6, LngAttribute::Key}}));
  EXPECT_EQ(section, (std::vector<LngStyleRun>{{0, 5, LngAttribute::Text}}));
}

// The same characters as UTF-8 and as Windows-1252 bytes style alike.
TEST(LngStyleLine, Utf8RunsMatchTheWindows1252Runs) {
  struct Char {
    std::string utf8;
    char cp1252;
  };
  const std::vector<Char> chars = {
      {"[", '['},  {"]", ']'},  {">", '>'},  {"|", '|'},  {" ", ' '},         {"\t", '\t'},
      {"\r", '\r'}, {"\n", '\n'}, {"a", 'a'}, {"\xC2\xA7", '\xA7'},            {"\xC3\xA9", '\xE9'},
      {"\xE2\x82\xAC", '\x80'}, {"\xC5\xB8", '\x9F'}, {"\xF0\x9F\x98\x80", '?'}};
  std::mt19937 rng(17);
  for (int i = 0; i < 3000; ++i) {
    std::string utf8, cp1252;
    std::vector<int> utf8Start;  // of each character, and of the end
    for (int n = rng() % 12; n > 0; --n) {
      const Char& c = chars[rng() % chars.size()];
      utf8Start.push_back(static_cast<int>(utf8.size()));
      utf8 += c.utf8;
      cp1252 += c.cp1252;
    }
    utf8Start.push_back(static_cast<int>(utf8.size()));
    std::vector<LngStyleRun> want = tralvo::StyleLngLine(cp1252);
    for (LngStyleRun& r : want) {
      const int end = utf8Start[r.start + r.length];
      r.start = utf8Start[r.start];
      r.length = end - r.start;
    }
    ASSERT_EQ(tralvo::StyleLngLineUtf8(tralvo::DefaultCodePage(), utf8), want) << utf8;
  }
}

}  // namespace
