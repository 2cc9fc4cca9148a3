// Counts in the interface's language: each rule's forms, and the texts a
// module gives them in.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "language/plural_forms.h"

namespace {

TEST(PluralForms, EachRulePicksItsForm) {
  const struct {
    const char* rule;
    std::vector<std::pair<unsigned long long, int>> forms;  // n, form
  } cases[] = {
      {"english", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"", {{1, 0}, {5, 1}}},  // none named, or one not known: English
      {"klingon", {{1, 0}, {5, 1}}},
      {"french", {{0, 0}, {1, 0}, {2, 1}}},
      {"polish", {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {21, 2}, {22, 1}, {112, 2}, {0, 2}}},
      {" Russian\r\n", {{1, 0}, {11, 2}, {21, 0}, {22, 1}, {12, 2}, {25, 2}, {101, 0}, {111, 2}, {0, 2}}},
      {"czech", {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {22, 2}}},
      {"none", {{1, 0}, {7, 0}}},
  };
  for (const auto& c : cases)
    for (const auto& [n, form] : c.forms) EXPECT_EQ(tralvo::PluralForm(c.rule, n), form) << c.rule << " " << n;
}

TEST(PluralForms, TextsFromTwoIdsOrFromOneWithForms) {
  // English's pair of Text-IDs.
  EXPECT_EQ(tralvo::PluralText("english", 1, "%1 warning", "%1 warnings"), "%1 warning");
  EXPECT_EQ(tralvo::PluralText("english", 3, "%1 warning", "%1 warnings"), "%1 warnings");
  // A Polish module's three forms in one text; its singular's own Text-ID is not read.
  const char* polish = "%1 ostrze\xBF" "enie|%1 ostrze\xBF" "enia|%1 ostrze\xBF" "e\xF1";
  EXPECT_EQ(tralvo::PluralText("polish", 1, "unused", polish), "%1 ostrze\xBF" "enie");
  EXPECT_EQ(tralvo::PluralText("polish", 3, "unused", polish), "%1 ostrze\xBF" "enia");
  EXPECT_EQ(tralvo::PluralText("polish", 5, "unused", polish), "%1 ostrze\xBF" "e\xF1");
  // Fewer forms than the rule has: the last one stands for the rest.
  EXPECT_EQ(tralvo::PluralText("russian", 5, "x", "a|b"), "b");
}

}  // namespace
