// How the memory compares texts and fits a translation to an entry, and the
// lookup against a comparison with every unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tm/tm_index.h"
#include "tm/tm_text.h"

namespace tralvo::tm {
namespace {

struct ScoreCase {
  const char* a;
  const char* b;
  int percent;
};

TEST(TmScore, MasksWhatATranslationAdapts) {
  const ScoreCase cases[] = {
      {"&Open %s", "Open %d", 100},                   // accelerator and placeholder masked
      {"O&pen %s", "&Open %s", 100},                  // an accelerator inside the word
      {"Copy %-5.2f of %ld", "Copy %s of %I64d", 100},  // printf forms
      {"Step %1 of %2!d!", "Step %3 of %4", 100},     // numbered placeholders
      {"{0} files in {1:N2}", "{1} files in {0}", 100},
      {"Page 3 of 7", "Page 10 of 1,200", 100},       // numbers
      {"<b>Warning</b>: disk full", "<i>Warning</i>: disk full", 100},  // markup
      {"Fish &amp; Chips", "Fish &lt; Chips", 100},   // character references are markup
      {"Fish && Chips", "Fish & Chips", 100},         // "&&" is the character
      {"100% done", "100 % done", 100},               // "% d" in prose is no placeholder
      {"Save   as\r\nfile", "Save as file", 100},      // white space does not count
      {"", "", 100},
      {"Open", "open", 75},                           // letter case costs a quarter of a word
      {"Open", "Open...", 66},                        // punctuation weighs half a word
      {"Delete the file", "Delete the folder", 66},
      {"Delete the file", "Delete this file now", 50},
      {"Open", "Close", 0},
      {"Open", "", 0},
      {"\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C", "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C", 75},  // Cyrillic case
      {"Zo\xC5\xBC" "enie", "ZO\xC5\xBB" "ENIE", 75},  // Latin Extended-A case
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SimilarityPercent(Tokenize(c.a), Tokenize(c.b)), c.percent) << c.a << " | " << c.b;
    EXPECT_EQ(SimilarityPercent(Tokenize(c.b), Tokenize(c.a)), c.percent) << "reversed: " << c.a << " | " << c.b;
  }
}

TEST(TmScore, OnlyEqualTextsScoreHundred) {
  // However long the text, one changed token keeps it below 100.
  std::string a, b;
  for (int i = 0; i < 300; ++i) a += "word" + std::string(1, static_cast<char>('a' + i % 26)) + " ";
  b = a + ".";
  EXPECT_EQ(SimilarityPercent(Tokenize(a), Tokenize(b)), 99);
}

struct AdaptCase {
  const char* unitOriginal;
  const char* unitTranslation;
  const char* entryOriginal;
  const char* expected;
};

TEST(TmAdapt, TakesTheEntrysPlaceholdersNumbersAndAccelerator) {
  const AdaptCase cases[] = {
      {"Open %d", "Ouvrir %d", "&Open %s", "Ouvrir %s"},
      {"Page 3 of 7", "Page 3 sur 7", "Page 10 of 12", "Page 10 sur 12"},
      {"%1 of %2", "%2 de %1", "%3 of %4", "%4 de %3"},               // reordered by the translator
      {"Copy %s to %s", "Copier %s vers %s", "Copy %d to %s", "Copier %d vers %s"},  // same text: in order
      {"Open %s", "Ouvrir %s", "Open %s or %s", "Ouvrir %s"},         // do not pair up: unchanged
      {"&Open", "&Ouvrir", "Open", "Ouvrir"},                         // no accelerator wanted
      {"&Fish && Chips", "&Poisson && frites", "Fish && Chips", "Poisson && frites"},
      {"&Open", "&Ouvrir", "O&pen", "&Ouvrir"},                      // the translator's choice stays
      {"Open &amp; close", "Ouvrir &amp; fermer", "Open &amp; close", "Ouvrir &amp; fermer"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdaptTranslation(c.unitOriginal, c.unitTranslation, c.entryOriginal), c.expected) << c.unitOriginal;
}

Unit MakeUnit(std::string id, std::string original, std::string translation, std::int64_t time) {
  Unit u;
  u.textId = std::move(id);
  u.original = std::move(original);
  u.translation = std::move(translation);
  u.language = "fr";
  u.time = time;
  return u;
}

TEST(TmQuery, BestFirstNewestOfEqualScoresOneRowPerText) {
  Query query(Index::FromUnits({
      MakeUnit("A", "Open the file", "Ouvrir le fichier", 10),
      MakeUnit("B", "Open the file", "Ouvrir ce fichier", 20),   // newer: shown first
      MakeUnit("C", "Open the file", "Ouvrir le fichier", 5),    // the same texts as A: one row
      MakeUnit("D", "Open the folder", "Ouvrir le dossier", 30),
      MakeUnit("E", "Close the window", "Fermer la fenêtre", 40),
  }));
  const auto best = query.Best("&Open the file", "A", 5, 50);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].textId, "B");
  EXPECT_EQ(best[0].percent, 100);
  EXPECT_FALSE(best[0].sameTextId);
  EXPECT_EQ(best[1].textId, "A");
  EXPECT_TRUE(best[1].sameTextId);
  EXPECT_EQ(best[2].textId, "D");
  EXPECT_EQ(best[2].percent, 66);
  // The threshold and the count.
  EXPECT_EQ(query.Best("Open the file", "", 5, 70).size(), 2u);
  EXPECT_EQ(query.Best("Open the file", "", 1, 50).size(), 1u);
  EXPECT_TRUE(query.Best("Nothing alike here", "", 5, 50).empty());
  EXPECT_TRUE(query.Best("", "", 5, 50).empty());
}

class TmQueryLists : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TmQueryLists, FindsWhatAComparisonWithEveryUnitFinds) {
  // The lookup reads only some lists of the index (and, with a small
  // shortList, counts the common tokens unread); its answers must be those
  // of scoring every unit.
  std::mt19937 rng(5);
  const char* words[] = {"open", "the", "file", "save", "as", "close", "window", "a", "new", "folder",
                         "%s", "3", "...", "copy", "to", "Open", "File", ":", "&Save", "delete"};
  const auto text = [&rng, &words](int maxWords) {
    std::string s;
    const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxWords));
    for (int i = 0; i < n; ++i) s += std::string(i ? " " : "") + words[rng() % 20];
    return s;
  };
  std::vector<Unit> units;
  for (int i = 0; i < 2000; ++i)
    units.push_back(MakeUnit("ID" + std::to_string(i), text(7), "t" + std::to_string(i), i % 50));
  const std::vector<Unit> copy = units;
  std::vector<std::vector<Token>> tokens;
  for (const Unit& u : copy) tokens.push_back(Tokenize(u.original));
  Query query(Index::FromUnits(units), GetParam());
  for (int k = 0; k < 200; ++k) {
    const std::string q = text(7);
    const auto qTokens = Tokenize(q);
    const int minPercent = 30 + static_cast<int>(rng() % 70);
    std::vector<int> expected, scores;
    for (std::size_t i = 0; i < copy.size(); ++i) {
      scores.push_back(SimilarityPercent(qTokens, tokens[i]));
      if (scores.back() >= minPercent) expected.push_back(scores.back());
    }
    std::sort(expected.rbegin(), expected.rend());
    const auto best = query.Best(q, "", 5, minPercent);
    // Identical texts show once, so compare the scores of the rows shown
    // with the best scores there are.
    ASSERT_LE(best.size(), 5u);
    ASSERT_EQ(best.empty(), expected.empty()) << q;
    if (!best.empty()) {
      EXPECT_EQ(best.front().percent, expected.front()) << q;
    }
    for (std::size_t i = 1; i < best.size(); ++i) EXPECT_GE(best[i - 1].percent, best[i].percent);
    for (const auto& s : best)
      EXPECT_EQ(s.percent, SimilarityPercent(Tokenize(q), Tokenize(s.original))) << q << " | " << s.original;
    // Nothing better was left out: the last row shown is at least as good
    // as the best score of any unit with a text not shown.
    if (best.size() == 5) {
      for (std::size_t i = 0; i < copy.size(); ++i) {
        const Unit& u = copy[i];
        const bool shown = std::any_of(best.begin(), best.end(), [&u](const Suggestion& s) {
          return s.original == u.original && s.storedTranslation == u.translation;
        });
        if (!shown) {
          EXPECT_LE(scores[i], best.back().percent) << q;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShortLists, TmQueryLists, ::testing::Values(0, 150));

}  // namespace
}  // namespace tralvo::tm
