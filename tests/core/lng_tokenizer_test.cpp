// The LNG highlighter's tokenizer and the line styling built on it.
#include <gtest/gtest.h>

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
using tralvo::TSynLNGSyn;
using tralvo::TtkTokenKind;
using namespace std::string_literals;

struct Token {
  TtkTokenKind kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Token& t) {
  return os << "{" << static_cast<int>(t.kind) << ", \"" << t.text << "\"}";
}

// Drives the tokenizer the way an editor does, checking on the way that the
// tokens follow each other without gaps and that the end stays put.
std::vector<Token> Tokens(const std::string& line, std::size_t* endPos = nullptr) {
  TSynLNGSyn syn;
  std::vector<Token> tokens;
  int expectedPos = 0;
  for (syn.SetLine(line, 7); !syn.GetEol(); syn.Next()) {
    EXPECT_EQ(syn.GetTokenPos(), expectedPos) << "line \"" << line << "\"";
    EXPECT_EQ(syn.GetTokenKind(), static_cast<int>(syn.GetTokenID()));
    EXPECT_FALSE(syn.GetToken().empty());
    tokens.push_back({syn.GetTokenID(), std::string(syn.GetToken())});
    expectedPos += static_cast<int>(syn.GetToken().size());
  }
  EXPECT_EQ(syn.GetTokenID(), tralvo::tkNull);
  EXPECT_EQ(syn.GetTokenPos(), expectedPos);
  EXPECT_TRUE(syn.GetToken().empty());
  syn.Next();  // a finished line stays finished
  EXPECT_TRUE(syn.GetEol());
  EXPECT_EQ(syn.GetTokenPos(), expectedPos);
  if (endPos) *endPos = static_cast<std::size_t>(expectedPos);
  return tokens;
}

// Plain text comes one character per token.
std::vector<Token> Chars(const std::string& s, TtkTokenKind kind = tralvo::tkText) {
  std::vector<Token> tokens;
  for (char c : s) tokens.push_back({kind, std::string(1, c)});
  return tokens;
}

std::vector<Token> Cat(std::initializer_list<std::vector<Token>> parts) {
  std::vector<Token> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(LngTokenizer, EdgeCasesOfTheLineRules) {
  using namespace tralvo;
  const Token crlf{tkSpace, "\r\n"};
  const struct {
    std::string line;
    std::vector<Token> tokens;
  } cases[] = {
      {"[OK]", {{tkSection, "[OK]"}}},
      {"[>>>> MESSAGES <<<<]", {{tkComment, "[>>>> MESSAGES <<<<]"}}},
      {"[>======]", {{tkComment, "[>======]"}}},
      // Whatever follows the "]" is ordinary text, blanks and bars included.
      {"[OK] x|y", Cat({{{tkSection, "[OK]"}, {tkSpace, " "}}, Chars("x"), {{tkSymbol, "|"}},
                        Chars("y")})},
      {"[>rem] x", {{tkComment, "[>rem]"}, {tkSpace, " "}, {tkText, "x"}}},
      // Only the first "]" closes the token.
      {"[a]]", {{tkSection, "[a]"}, {tkText, "]"}}},
      // No "]": the token runs to the line end, not into the line break.
      {"[Open", {{tkSection, "[Open"}}},
      {"[>rem", {{tkComment, "[>rem"}}},
      {"[Open\r\n", {{tkSection, "[Open"}, crlf}},
      {"[Open\r]", {{tkSection, "[Open"}, {tkSpace, "\r"}, {tkText, "]"}}},
      {"[Open\n]", {{tkSection, "[Open"}, {tkSpace, "\n"}, {tkText, "]"}}},
      {"[", {{tkSection, "["}}},
      {"[]", {{tkSection, "[]"}}},
      {"[>", {{tkComment, "[>"}}},
      {"[ >x]", {{tkSection, "[ >x]"}}},
      // Anywhere but the first column, "[" and "§" are plain text.
      {" [OK]", Cat({{{tkSpace, " "}}, Chars("[OK]")})},
      {"x[>y]", Chars("x[>y]")},
      {"\xA7" "BEGIN", {{tkKey, "\xA7" "BEGIN"}}},
      {"\xA7" "END\r\n", {{tkKey, "\xA7" "END"}, crlf}},
      {"\xA7" "BEGIN x|[y]", {{tkKey, "\xA7" "BEGIN x|[y]"}}},
      {"\xA7", {{tkKey, "\xA7"}}},
      {"a\xA7" "b", Chars("a\xA7" "b")},
      {" \xA7" "END", Cat({{{tkSpace, " "}}, Chars("\xA7" "END")})},
      {"&Open...|Loads a file",
       Cat({Chars("&Open..."), {{tkSymbol, "|"}}, Chars("Loads"), {{tkSpace, " "}}, Chars("a"),
            {{tkSpace, " "}}, Chars("file")})},
      {"||", {{tkSymbol, "|"}, {tkSymbol, "|"}}},
      {"|New file", Cat({{{tkSymbol, "|"}}, Chars("New"), {{tkSpace, " "}}, Chars("file")})},
      {"", {}},
      {"abc\r\n", Cat({Chars("abc"), {crlf}})},
      {"\r\n", {crlf}},
      {"[OK]\r\n", {{tkSection, "[OK]"}, crlf}},
      // Blanks and control characters form one run; a line break ends it.
      {" \t\x01\x1F x", {{tkSpace, " \t\x01\x1F "}, {tkText, "x"}}},
      {" \r\n", {{tkSpace, " "}, crlf}},
      {"\r\r\n", {{tkSpace, "\r"}, crlf}},
      {"\n\n", {{tkSpace, "\n"}, {tkSpace, "\n"}}},
      {"\n ", {{tkSpace, "\n"}, {tkSpace, " "}}},
      {"\x7F\xA0\xFF", Chars("\x7F\xA0\xFF")},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.line), c.tokens) << "line \"" << c.line << "\"";
}

TEST(LngTokenizer, NulEndsTheLine) {
  std::size_t end = 0;
  EXPECT_EQ(Tokens("ab\0cd"s, &end), Chars("ab"));
  EXPECT_EQ(end, 2u);
  EXPECT_EQ(Tokens("[a\0]"s, &end), (std::vector<Token>{{tralvo::tkSection, "[a"}}));
  EXPECT_EQ(Tokens("\0[OK]"s, &end), std::vector<Token>{});
}

// Every byte value after the first column, through two probes that tell the
// procedures apart: the byte doubled, and the byte before an LF.
TEST(LngTokenizer, DispatchTableCoversEveryByte) {
  using namespace tralvo;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    TSynLNGSyn syn;
    const std::string doubled = "a"s + c + c + "a";
    syn.SetLine(doubled, 0);
    syn.Next();
    const TtkTokenKind kind = syn.GetTokenID();
    const std::size_t doubledLength = syn.GetToken().size();
    const std::string beforeLf = "a"s + c + "\n";
    syn.SetLine(beforeLf, 0);
    syn.Next();
    const std::size_t beforeLfLength = syn.GetToken().size();

    TtkTokenKind wantKind = tkText;
    std::size_t wantDoubled = 1, wantBeforeLf = 1;
    if (b == 0) {
      wantKind = tkNull, wantDoubled = 0, wantBeforeLf = 0;
    } else if (b == 10) {
      wantKind = tkSpace;
    } else if (b == 13) {
      wantKind = tkSpace, wantBeforeLf = 2;
    } else if (b <= 32) {
      wantKind = tkSpace, wantDoubled = 2;
    } else if (b == '|') {
      wantKind = tkSymbol;
    }
    EXPECT_EQ(kind, wantKind) << "byte " << b;
    EXPECT_EQ(doubledLength, wantDoubled) << "byte " << b;
    EXPECT_EQ(beforeLfLength, wantBeforeLf) << "byte " << b;
  }
}

TEST(LngTokenizer, OnlyTheSevenKindsAreProduced) {
  std::mt19937 rng(5);
  const std::string alphabet = "[]>|\xA7 \t\r\nab\x01\xFF";
  TSynLNGSyn syn;
  for (int i = 0; i < 2000; ++i) {
    std::string line;
    for (int n = rng() % 12; n > 0; --n) line += alphabet[rng() % alphabet.size()];
    for (syn.SetLine(line, i); !syn.GetEol(); syn.Next()) {
      const TtkTokenKind k = syn.GetTokenID();
      ASSERT_TRUE(k != tralvo::tkNumber && k != tralvo::tkString && k != tralvo::tkUnknown)
          << line;
      ASSERT_NE(tralvo::TokenAttribute(k), LngAttribute::None) << line;
    }
  }
}

TEST(LngTokenizer, EditorInterface) {
  const struct {
    int index;
    LngAttribute attribute;
  } defaults[] = {{-1, LngAttribute::None}, {0, LngAttribute::Comment}, {1, LngAttribute::None},
                  {2, LngAttribute::Key},   {3, LngAttribute::None},     {4, LngAttribute::Space},
                  {5, LngAttribute::None},  {6, LngAttribute::None}};
  for (const auto& d : defaults)
    EXPECT_EQ(TSynLNGSyn::GetDefaultAttribute(d.index), d.attribute) << d.index;

  const std::string ident = TSynLNGSyn::GetIdentChars();
  EXPECT_EQ(ident.size(), 10u + 26u + 1u + 26u);
  for (int c = 0; c < 256; ++c) {
    const bool listed = c != 0 && ident.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(TSynLNGSyn::IsIdentChar(static_cast<unsigned char>(c)), listed) << c;
    EXPECT_EQ(listed, std::isalnum(c) != 0 || c == '_') << c;
  }
  EXPECT_EQ(TSynLNGSyn::GetLanguageName(), "LNG files");
  EXPECT_EQ(TSynLNGSyn::GetDefaultFilter(), "LNG Files (*.lng)|*.lng");
}

TEST(LngTokenizer, AttributesAsTheAdapterReadsThem) {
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
    EXPECT_EQ(&tralvo::AttributeInfo(info.id), &info);
    EXPECT_EQ(info.name, want[i].name);
    EXPECT_EQ(info.property, std::string(want[i].name) + "Attri");
    EXPECT_EQ(info.bold, want[i].bold) << info.name;
    EXPECT_EQ(info.italic, want[i].italic) << info.name;
    EXPECT_EQ(info.foreground, want[i].colour) << info.name;
  }
  using namespace tralvo;
  const struct {
    TtkTokenKind kind;
    LngAttribute attribute;
  } kinds[] = {{tkComment, LngAttribute::Comment}, {tkText, LngAttribute::Text},
               {tkSection, LngAttribute::Section}, {tkKey, LngAttribute::Key},
               {tkNull, LngAttribute::None},       {tkNumber, LngAttribute::None},
               {tkSpace, LngAttribute::Space},     {tkString, LngAttribute::None},
               {tkSymbol, LngAttribute::Symbol},   {tkUnknown, LngAttribute::Text}};
  for (const auto& k : kinds) EXPECT_EQ(TokenAttribute(k.kind), k.attribute) << k.kind;
}

TEST(LngStyleLine, MergesNeighboursOfTheSameAttribute) {
  using namespace tralvo;
  const auto T = LngAttribute::Text;
  const auto S = LngAttribute::Space;
  const struct {
    std::string line;
    std::vector<LngStyleRun> runs;
  } cases[] = {
      {"", {}},
      {"[OK]", {{0, 4, tkSection, LngAttribute::Section}}},
      {" [OK]", {{0, 1, tkSpace, S}, {1, 4, tkText, T}}},
      {"[OK] a b|c\r\n",
       {{0, 4, tkSection, LngAttribute::Section},
        {4, 1, tkSpace, S},
        {5, 1, tkText, T},
        {6, 1, tkSpace, S},
        {7, 1, tkText, T},
        {8, 1, tkSymbol, LngAttribute::Symbol},
        {9, 1, tkText, T},
        {10, 2, tkSpace, S}}},
      {"||x", {{0, 2, tkSymbol, LngAttribute::Symbol}, {2, 1, tkText, T}}},
      {" \r\n", {{0, 3, tkSpace, S}}},
      {"\xA7" "END\r\n", {{0, 4, tkKey, LngAttribute::Key}, {4, 2, tkSpace, S}}},
      {"[>x] [>y]", {{0, 4, tkComment, LngAttribute::Comment}, {4, 1, tkSpace, S},
                     {5, 4, tkText, T}}},
      // Bytes after a NUL are never tokenized and show as plain text.
      {"ab\0cd"s, {{0, 5, tkText, T}}},
      {"[a\0]"s, {{0, 2, tkSection, LngAttribute::Section}, {2, 2, tkText, T}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyleLngLine(c.line), c.runs) << "line \"" << c.line << "\"";
}

// Whatever the line, its runs cover it without gaps, each run agrees with the
// tokens inside it, and no two neighbours share an attribute.
TEST(LngStyleLine, RunsCoverEveryLine) {
  std::mt19937 rng(11);
  const std::string alphabet = "[]>|\xA7 \t\r\nab"s + '\0';
  TSynLNGSyn tokenizer;
  std::vector<LngStyleRun> runs;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    for (int n = rng() % 14; n > 0; --n) line += alphabet[rng() % alphabet.size()];
    tralvo::StyleLngLine(tokenizer, line, runs);
    std::vector<LngAttribute> perByte(line.size(), LngAttribute::Text);
    for (tokenizer.SetLine(line, 0); !tokenizer.GetEol(); tokenizer.Next())
      for (std::size_t k = 0; k < tokenizer.GetToken().size(); ++k)
        perByte[tokenizer.GetTokenPos() + k] = tokenizer.GetTokenAttribute();
    int pos = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      ASSERT_EQ(runs[r].start, pos) << line;
      ASSERT_GT(runs[r].length, 0) << line;
      if (r > 0) {
        ASSERT_NE(runs[r].attribute, runs[r - 1].attribute) << line;
      }
      for (int k = 0; k < runs[r].length; ++k) {
        ASSERT_EQ(perByte[pos + k], runs[r].attribute) << line;
      }
      pos += runs[r].length;
    }
    ASSERT_EQ(pos, static_cast<int>(line.size())) << line;
  }
}

TEST(LngStyleLine, Utf8LinesAsThePanesHoldThem) {
  using namespace tralvo;
  const auto T = LngAttribute::Text;
  const struct {
    std::string line;
    std::vector<LngStyleRun> runs;
  } cases[] = {
      {"\xC2\xA7" "BEGIN\r\n",
       {{0, 7, tkKey, LngAttribute::Key}, {7, 2, tkSpace, LngAttribute::Space}}},
      {"x\xC2\xA7", {{0, 3, tkText, T}}},
      {"[\xC3\xA9t\xC3\xA9] a", {{0, 7, tkSection, LngAttribute::Section},
                                 {7, 1, tkSpace, LngAttribute::Space}, {8, 1, tkText, T}}},
      {"[a\xC2\xA7]", {{0, 5, tkSection, LngAttribute::Section}}},
      {"\xE2\x82\xAC|\xF0\x9F\x98\x80", {{0, 3, tkText, T}, {3, 1, tkSymbol, LngAttribute::Symbol},
                                         {4, 4, tkText, T}}},
      // Bytes that are not valid UTF-8 are plain text, one character each.
      {"\xA7" "END", {{0, 4, tkText, T}}},
      {"\xC2[x]", {{0, 4, tkText, T}}},
      {"\xC2", {{0, 1, tkText, T}}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StyleLngLineUtf8(c.line), c.runs) << "line \"" << c.line << "\"";
}

// The frame byte 0xA7 is "§" in most code pages but the Thai letter ง in
// 874: the pane shows that letter, and the frame line is still one.
TEST(LngStyleLine, TheFrameCharacterFollowsTheCodePage) {
  using namespace tralvo;
  ASSERT_TRUE(SetCurrentCodePage(874));
  const std::vector<LngStyleRun> thai = StyleLngLineUtf8("\xE0\xB8\x87" "END");
  const std::vector<LngStyleRun> section = StyleLngLineUtf8("\xC2\xA7" "END");
  SetCurrentCodePage(1252);
  EXPECT_EQ(thai, (std::vector<LngStyleRun>{{0, 6, tkKey, LngAttribute::Key}}));
  EXPECT_EQ(section, (std::vector<LngStyleRun>{{0, 5, tkText, LngAttribute::Text}}));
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
    ASSERT_EQ(tralvo::StyleLngLineUtf8(utf8), want) << utf8;
  }
}

}  // namespace
