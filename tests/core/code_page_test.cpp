// The code pages: every byte round-trips through the panes' UTF-8, the
// letters that fold together, the bytes a Windows system of that code page
// writes, and the rules that follow the code page they are given.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "checks/text_scan.h"
#include "text/code_page.h"
#include "text/letter_case.h"
#include "language/module_text.h"
#include "index/collation.h"
#include "index/text_id_index.h"
#include "search/text_search.h"

namespace {

using tralvo::CodePage;
using tralvo::EncodeProblem;

std::string Bytes(const CodePage& page, const std::string& utf8) {
  std::string out;
  EncodeProblem p;
  EXPECT_TRUE(page.FromUtf8(utf8, out, &p)) << page.Number() << ": U+" << std::hex << static_cast<unsigned>(p.character);
  return out;
}

const CodePage& Page(int number) {
  const CodePage* page = tralvo::FindCodePage(number);
  if (!page) ADD_FAILURE() << number;
  return page ? *page : tralvo::DefaultCodePage();
}

TEST(CodePages, TheTenWindowsCodePagesInMenuOrder) {
  std::string listed;
  for (const CodePage* page : tralvo::AllCodePages())
    listed += std::to_string(page->Number()) + " " + std::string(page->Name()) + "\n";
  EXPECT_EQ(listed,
            "1250 Central European\n1251 Cyrillic\n1252 Western\n1253 Greek\n1254 Turkish\n"
            "1255 Hebrew\n1256 Arabic\n1257 Baltic\n1258 Vietnamese\n874 Thai\n");
  EXPECT_EQ(tralvo::FindCodePage(65001), nullptr);
  EXPECT_EQ(tralvo::FindCodePage(437), nullptr);
}

// Every byte, the undefined ones included, reaches the pane as a character
// of its own and comes back as the same byte.
TEST(CodePages, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (const CodePage* page : tralvo::AllCodePages()) {
    const std::string utf8 = page->ToUtf8(all);
    EXPECT_TRUE(tralvo::LooksLikeUtf8Text(utf8)) << page->Number();
    std::string back;
    EncodeProblem problem;
    ASSERT_TRUE(page->FromUtf8(utf8, back, &problem))
        << page->Number() << " refuses U+" << std::hex << static_cast<unsigned>(problem.character);
    EXPECT_EQ(back, all) << page->Number();
    for (int b = 0; b < 256; ++b) EXPECT_EQ(page->ByteOf(page->CodePoint(static_cast<unsigned char>(b))), b == 0 ? -1 : b);
  }
}

// The bytes a Windows system of each code page writes for its letters, and
// the letters that are one without regard to case.
TEST(CodePages, LettersAndTheirBytes) {
  const struct {
    int page;
    const char* upper;
    const char* lower;
    const char* upperBytes;
  } cases[] = {
      {1250, "ŁÓŚĆŻŹĄĘŃŠŤŽŘ", "łóśćżźąęńšťžř", "\xA3\xD3\x8C\xC6\xAF\x8F\xA5\xCA\xD1\x8A\x8D\x8E\xD8"},
      {1251, "ЖЁЯЩЎЇЄ", "жёящўїє", "\xC6\xA8\xDF\xD9\xA1\xAF\xAA"},
      {1252, "ÉŠŒŽŸÆÐÞ", "éšœžÿæðþ", "\xC9\x8A\x8C\x8E\x9F\xC6\xD0\xDE"},
      {1253, "ΣΩΆΑ", "σωάα", "\xD3\xD9\xA2\xC1"},
      {1254, "ĞŞÇÖÜ", "ğşçöü", "\xD0\xDE\xC7\xD6\xDC"},
      {1257, "ĄŽĖĮŲŪ", "ąžėįųū", "\xC0\xDE\xCB\xC1\xD8\xDB"},
      {1258, "ĂƠƯĐ", "ăơưđ", "\xC3\xD5\xDD\xD0"},
  };
  for (const auto& c : cases) {
    const CodePage& page = Page(c.page);
    const std::string upper = Bytes(page, c.upper), lower = Bytes(page, c.lower);
    EXPECT_EQ(upper, c.upperBytes) << c.page;
    EXPECT_TRUE(tralvo::EqualsNoCase(page, upper, lower)) << c.page;
    EXPECT_EQ(tralvo::UpperCase(page, lower), upper) << c.page;
    EXPECT_EQ(tralvo::LowerCase(page, upper), lower) << c.page;
  }
  // Scripts without case fold nothing; the same byte is another letter
  // elsewhere.
  for (int number : {1255, 874}) {
    for (int b = 0x80; b < 256; ++b)
      EXPECT_EQ(tralvo::UpperByte(Page(number), static_cast<unsigned char>(b)), b) << number << " " << b;
  }
  EXPECT_EQ(Bytes(Page(1255), "שלום"), "\xF9\xEC\xE5\xED");
  EXPECT_EQ(Bytes(Page(1256), "سلام"), "\xD3\xE1\xC7\xE3");
  EXPECT_EQ(Bytes(Page(874), "ภาษาไทย"), "\xC0\xD2\xC9\xD2\xE4\xB7\xC2");
  EXPECT_FALSE(tralvo::EqualsNoCase(Page(1252), "\xA3", "\xB3"));  // £ and ł's byte are no pair in 1252
}

TEST(CodePages, ACharacterWithoutAByteIsNamedWithItsPlaceAndNothingIsWritten) {
  const struct {
    int page;
    const char* utf8;
    int line, column;
    char32_t character;
  } cases[] = {
      {1252, "[OK]\r\nZa\xC5\x82\xC3\xB3\xC5\xBC", 2, 3, U'\u0142'},  // ł in Western
      {1250, "ok\nok\r\n\xD0\xB6", 3, 1, U'\u0436'},                  // ж in Central European
      {1251, "a\rb\r\nc\n\xC5\x81x", 4, 1, U'\u0141'},                // Ł in Cyrillic
      {1250, "abc\xF0\x9F\x98\x80", 1, 4, U'\U0001F600'},              // beyond U+FFFF
      {1252, "abcdefghij\0k", 1, 11, U'\0'},                          // NUL, after a fast run
      {1252, "ab\xC3", 1, 3, U'\uFFFD'},                              // cut sequence
      {1252, "\xED\xA0\x80", 1, 1, U'\uFFFD'},                        // a surrogate
  };
  for (const auto& c : cases) {
    const std::string utf8 = c.character == 0 ? std::string("abcdefghij\0k", 12) : std::string(c.utf8);
    std::string out = "untouched";
    EncodeProblem p;
    EXPECT_FALSE(Page(c.page).FromUtf8(utf8, out, &p)) << c.utf8;
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(p.line, c.line) << c.utf8;
    EXPECT_EQ(p.column, c.column) << c.utf8;
    EXPECT_EQ(static_cast<unsigned>(p.character), static_cast<unsigned>(c.character)) << c.utf8;
  }
  std::string shown;
  EXPECT_TRUE(Page(1252).FromUtf8("Ł\xD0\xB6é", shown, nullptr, tralvo::Unmapped::kQuestionMark));
  EXPECT_EQ(shown, "??\xE9");
  EXPECT_TRUE(Page(1250).FromUtf8("Ł\xD0\xB6é", shown, nullptr, tralvo::Unmapped::kCharacterReference));
  EXPECT_EQ(shown, "\xA3&#1078;\xE9");
}

TEST(CodePages, UnknownNumberGivesWestern) {
  EXPECT_EQ(tralvo::CodePageOrDefault(65001).Number(), 1252);
  EXPECT_EQ(tralvo::CodePointOf(tralvo::CodePageOrDefault(1251), 0xE6), 0x0436u);
  EXPECT_EQ(tralvo::BytesToUtf8(Page(1251), "\xE6"), "ж");
}

TEST(CodePages, Utf8FilesAreRecognised) {
  EXPECT_TRUE(tralvo::LooksLikeUtf8Text("§BEGIN\r\n[OK]\r\nZażółć gęślą jaźń\r\n"));
  EXPECT_FALSE(tralvo::LooksLikeUtf8Text("\xA7" "BEGIN\r\n[OK]\r\nplain\r\n"));  // § as one byte
  EXPECT_FALSE(tralvo::LooksLikeUtf8Text("[OK]\r\nonly ASCII\r\n"));
  EXPECT_FALSE(tralvo::LooksLikeUtf8Text("Za\xBF\xF3\xB3\xE6"));  // Polish in 1250
  EXPECT_FALSE(tralvo::LooksLikeUtf8Text("caf\xC3"));              // cut at the end
}

// The rules that ignore case follow the code page they are given.
TEST(CodePageGiven, TextIdLookupIgnoresCaseOfTheCodePagesLetters) {
  tralvo::ModuleText module({"\xA7" "BEGIN", "[Z\xA3" "A]", "one", "[\xC6" "AR]", "two", "\xA7" "END"}, Page(1250));
  EXPECT_EQ(module.FindTextId("z\xB3" "a"), 1);  // "zła" finds "[ZŁA]"
  module.SetCodePage(Page(1251));
  EXPECT_EQ(module.FindTextId("z\xB3" "a"), -1);  // in 1251 those bytes are "Ј" and "і"
  EXPECT_EQ(module.FindTextId("\xE6" "ar"), 3);   // "жar" finds "[Жar]"
  module.SetCodePage(Page(1252));
  EXPECT_EQ(module.FindTextId("z\xB3" "a"), -1);  // £ and ł's byte in 1252
}

TEST(CodePageGiven, IndexOrderAndSearchUseTheCodePagesLetters) {
  const CodePage& page = Page(1251);
  std::vector<std::string> ids = {Bytes(page, "жук"), Bytes(page, "Жаба"), Bytes(page, "Zebra"), Bytes(page, "аист"),
                                  Bytes(page, "Борщ")};
  tralvo::SortTextIds(page, ids);
  std::string order;
  for (const std::string& id : ids) order += page.ToUtf8(id) + " ";
  EXPECT_EQ(order, "Zebra аист Борщ Жаба жук ");
  EXPECT_EQ(tralvo::IncrementalSearch(page, ids, Bytes(page, "ЖУ")), 4);

  // Find without Match case, whole words: "жук" is a word of its own.
  const std::string text = Bytes(page, "мой жук, жуки");
  EXPECT_EQ(tralvo::FindOccurrence(page, text, Bytes(page, "ЖУК"), 0, false), 4u);
  EXPECT_EQ(tralvo::FindOccurrence(page, text, Bytes(page, "ЖУК"), 5, false, true), std::string::npos);
  EXPECT_EQ(tralvo::FindOccurrence(page, text, Bytes(page, "ЖУК"), 0, true), std::string::npos);
}

TEST(CodePageGiven, UndefinedBytesAreTheCodePagesOwn) {
  EXPECT_EQ(tralvo::UnassignedByte(Page(1251), "\x81\x98"), 1u);  // 0x81 is Ѓ in Cyrillic
  EXPECT_EQ(tralvo::UnassignedByte(Page(1253), "ok\xAA"), 2u);
  EXPECT_FALSE(tralvo::IsLetterByte(Page(1253), 0xAA));
  EXPECT_TRUE(tralvo::IsLetterByte(Page(1253), 0xD3));  // Σ
}

// Two documents in two code pages worked on at once: the same bytes fold,
// sort and match by each one's own letters, whatever the other thread does.
TEST(CodePageGiven, TwoThreadsReadTheSameBytesInTheirOwnCodePages) {
  // 0xC6 0xE0: "Жа" in 1251, "Ćŕ" in 1250; 0xA3: "Ј" in 1251, "Ł" in 1250
  // (whose lower case is 0xB3, "і" in 1251).
  const std::string bytes = "\xC6\xE0\xA3";
  const struct Want {
    int page;
    std::string upper, lower, utf8;
    bool foldsWithB3;
    std::vector<std::string> sorted;  // of {"Zed", bytes, "abc"}
  } wants[] = {
      {1250, "\xC6\xC0\xA3", "\xE6\xE0\xB3", "ĆŕŁ", true, {"abc", bytes, "Zed"}},
      {1251, "\xC6\xC0\xA3", "\xE6\xE0\xBC", "ЖаЈ", false, {"abc", "Zed", bytes}},
  };
  std::vector<std::string> failures[2];
  const auto work = [&](int k) {
    const Want& w = wants[k];
    const CodePage& page = Page(w.page);
    for (int round = 0; round < 2000; ++round) {
      std::vector<std::string> ids = {"Zed", bytes, "abc"};
      tralvo::SortTextIds(page, ids);
      const bool ok = tralvo::UpperCase(page, bytes) == w.upper && tralvo::LowerCase(page, bytes) == w.lower &&
                      page.ToUtf8(bytes) == w.utf8 &&
                      tralvo::EqualsNoCase(page, "\xA3", "\xB3") == w.foldsWithB3 && ids == w.sorted &&
                      tralvo::FindOccurrence(page, "x" + w.lower, bytes, 0, false) == 1;
      if (!ok) {
        failures[k].push_back(std::to_string(w.page) + " round " + std::to_string(round));
        return;
      }
    }
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  EXPECT_EQ(failures[0], std::vector<std::string>());
  EXPECT_EQ(failures[1], std::vector<std::string>());
}

}  // namespace
