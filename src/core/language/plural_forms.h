// Counts in the interface's language. English has two forms (one, other);
// Polish and Russian need three, Czech three of its own, Japanese one. A
// module names its language's rule by the Text-ID PLURAL_RULE and gives a
// count's forms in one text, separated by "|" ("%1 plik|%1 pliki|%1
// plików"); the built-in module keeps English's pair of Text-IDs (the
// singular's, and the plural's without "|").
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

inline constexpr std::string_view kPluralRuleId = "PLURAL_RULE";

// Which form a rule gives for n (from 0): "english" (also the answer for
// an unknown or missing rule): 1 -> 0, else 1; "french": 0 and 1 -> 0,
// else 1; "polish": 1 -> 0, 2-4 except 12-14 at the end -> 1, else 2;
// "russian" (East Slavic, also Serbian and Croatian): ending in 1 except
// 11 -> 0, ending in 2-4 except 12-14 -> 1, else 2; "czech" (also
// Slovak): 1 -> 0, 2-4 -> 1, else 2; "none": always 0.
int PluralForm(std::string_view rule, unsigned long long n);

// The text for n: the form the rule picks from `other` when it holds
// forms separated by "|" (the last one when it gives fewer), else `one`
// for form 0 and `other` for the rest.
std::string PluralText(std::string_view rule, unsigned long long n, std::string_view one, std::string_view other);

}  // namespace tralvo
