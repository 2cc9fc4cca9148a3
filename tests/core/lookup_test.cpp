// Text lookup: finding an entry and joining its lines.
#include <gtest/gtest.h>

#include "text/lng_lines.h"
#include "language/module_text.h"

using tralvo::ModuleText;

namespace {

// Each case is a module given as lines, the Text-ID looked up in it, and the text that GetText
// should return for that ID.
struct JoinCase {
  const char* name;
  std::vector<std::string> lines;  // the module
  const char* id;
  std::string expected;
};

// A one-character line and a Text-ID line used as stop.
const std::string kStop = "[NEXT]";

// GoogleTest uses this PrintTo to print a failing case by its name instead of dumping its fields.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinRule : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinRule, GivesTheExpectedText) {
  const JoinCase& c = GetParam();
  ModuleText m(c.lines);
  EXPECT_EQ(m.GetText(c.id), c.expected);
}

// The cases show that a missing or unfindable ID gives the ID followed by "[?]". A trailing blank
// inside the brackets makes the ID line unfindable. When the same ID appears twice, ignoring case,
// the first one wins. The name generator turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Examples, JoinRule,
    ::testing::Values(
        JoinCase{"RunOfEmptyLinesBecomesOne", {"[T]", "AA", "", "", "BB", kStop}, "T", "AA\n\nBB"},
        JoinCase{"TrailingEmptyLinesVanish", {"[T]", "AA", "", kStop}, "T", "AA"},
        JoinCase{"OneCharAtEndJoinsWithoutLineFeed", {"[T]", "AA", "!", kStop}, "T", "AA!"},
        JoinCase{"OneCharBetweenTextLinesStays", {"[T]", "AA", "-", "BB", kStop}, "T", "AA\n-\nBB"},
        JoinCase{"TwoShortLinesInARow", {"[T]", "AA", "x", "y", "BB", kStop}, "T", "AAx\ny\nBB"},
        JoinCase{"LeadingEmptyLineBecomesLineFeed", {"[T]", "", "AA", kStop}, "T", "\nAA"},
        JoinCase{"RemarkEndsText", {"[T]", "AA", "[>remark]", "BB"}, "T", "AA"},
        JoinCase{"RemarkRightAfterIdBelongsToText", {"[T]", "[>remark]", "AA", kStop}, "T",
                 "[>remark]\nAA"},
        JoinCase{"IdLineRightAfterIdIsTheText", {"[T]", "[U]", "[V]"}, "T", "[U]"},
        JoinCase{"IdLineAsFirstLineThenTextReadsOn", {"[T]", "[U]", "AA"}, "T", "[U]\nAA"},
        JoinCase{"EndMarkerIsTakenIn", {"[T]", "AA", "\xA7" "END"}, "T", "AA\n\xA7" "END"},
        JoinCase{"ShortLastLineFails", {"[T]", "AA", "\xA7" "END", ""}, "T", "T[?]"},
        JoinCase{"IdOnLastLineFails", {"AA", "[T]"}, "T", "T[?]"},
        JoinCase{"SingleLineAtEndOfModule", {"[T]", "AA"}, "T", "AA"},
        JoinCase{"OneCharacterBracketLineIsShortNotStop", {"[T]", "AA", "[", "BB", kStop}, "T",
                 "AA\n[\nBB"},
        JoinCase{"FirstLineTakenEvenWhenShort", {"[T]", "x", kStop}, "T", "x"},
        JoinCase{"CaseIgnored", {"[OK]", "Ok", kStop}, "ok", "Ok"},
        JoinCase{"FirstDuplicateWins", {"[A]", "first", "[a]", "second"}, "A", "first"},
        JoinCase{"TrailingBlankMakesLineUnfindable", {"[OK] ", "Ok", kStop}, "OK", "OK[?]"},
        JoinCase{"MissingEntry", {"[A]", "aa"}, "EMPTY", "EMPTY[?]"},
        JoinCase{"AccentedLettersFoldCase", {"[\xC9T\xC9]", "summer", kStop}, "\xE9t\xE9",
                 "summer"},
        JoinCase{"ScaronAndOeFold", {"[\x8A\x8C\x8E\x9F]", "ok", kStop}, "\x9A\x9C\x9E\xFF", "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty module answers every ID with the fallback "ID[?]", and FindTextId gives -1.
TEST(Lookup, EmptyModuleAnswersFallback) {
  ModuleText m;
  EXPECT_EQ(m.GetText("OK"), "OK[?]");
  EXPECT_EQ(m.FindTextId("OK"), -1);
}

// FindTextId matches only lines that are exactly "[ID]", ignoring case. "x [B]" and "[B] " never
// match. "[b]" at index 3 is found before "[B]" at index 4.
TEST(Lookup, FindTextIdGivesFirstIndexAndIgnoresOtherLines) {
  ModuleText m({"\xA7" "BEGIN", "[A]", "x [B]", "[b]", "[B]", "[B] "});
  EXPECT_EQ(m.FindTextId("a"), 1);
  EXPECT_EQ(m.FindTextId("B"), 3);
  EXPECT_EQ(m.FindTextId("x [B"), -1);
}

TEST(Lookup, ReassigningRebuildsTheIndex) {
  ModuleText m({"[A]", "one"});
  // Assign replaces all the lines, so A is now found at index 2 with the text "three".
  m.Assign({"[B]", "two", "[A]", "three"});
  EXPECT_EQ(m.FindTextId("A"), 2);
  EXPECT_EQ(m.GetText("A"), "three");
}

// The index must give the same first-match answer as a plain scan.
TEST(Lookup, IndexAgreesWithLinearScan) {
  // These lines include IDs that differ only in case, an empty "[]", lone brackets and accented
  // bytes, so the index and the plain scan are checked on tricky input.
  std::vector<std::string> lines = {"[Abc]", "1", "[ABC]", "[aBc]", "", "[x]", "[X]", "[]", "[",
                                    "]", "[\xE0]", "[\xC0]", "[a b]", "[A B]"};
  ModuleText m(lines);
  for (const char* id : {"abc", "X", "", "\xC0", "a b", "zz"}) {
    // A line matches only if it has the same length as "[id]" and equal bytes after folding. The
    // break keeps the first match, and -1 means no line matched. The empty ID matches "[]" at
    // index 7, while "zz" matches nothing.
    int expected = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      std::string want = "[" + std::string(id) + "]";
      if (lines[i].size() == want.size()) {
        bool eq = true;
        for (std::size_t k = 0; k < want.size(); ++k) {
          unsigned char a = lines[i][k], b = want[k];
          // Folding moves ASCII a–z and the bytes 0xE0–0xFE, except 0xF7, down by 32. So 'a'
          // (0x61) becomes 'A' (0x41), and "[\xE0]" equals "[\xC0]", which makes "\xC0" match
          // index 10.
          auto up = [](unsigned char c) -> unsigned char {
            if (c >= 'a' && c <= 'z') return c - 32;
            if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
            return c;
          };
          if (up(a) != up(b)) eq = false;
        }
        if (eq) {
          expected = i;
          break;
        }
      }
    }
    EXPECT_EQ(m.FindTextId(id), expected) << id;
  }
}

}  // namespace
