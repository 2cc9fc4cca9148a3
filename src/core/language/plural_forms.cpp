/*
 * Maps a count to a form index through a named rule, then takes that form's text either from a
 * "|"-separated list or from a one/other pair.
 */
#include "language/plural_forms.h"

#include <algorithm>
#include <vector>

namespace tralvo {

namespace {

std::string Trimmed(std::string_view rule) {
  std::string out;
  for (char c : rule)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return out;
}

}  // namespace

int PluralForm(std::string_view rule, unsigned long long n) {
  const std::string r = Trimmed(rule);
  const unsigned long long ten = n % 10, hundred = n % 100;
  // Examples: 22 is true; 13 and 112 are false because their last two digits fall in 12-14.
  const bool fewEnding = ten >= 2 && ten <= 4 && !(hundred >= 12 && hundred <= 14);
  if (r == "none") return 0;
  if (r == "french") return n <= 1 ? 0 : 1;
  if (r == "polish") return n == 1 ? 0 : fewEnding ? 1 : 2;
  if (r == "russian") return ten == 1 && hundred != 11 ? 0 : fewEnding ? 1 : 2;
  if (r == "czech") return n == 1 ? 0 : (n >= 2 && n <= 4) ? 1 : 2;
  return n == 1 ? 0 : 1;
}

std::string PluralText(std::string_view rule, unsigned long long n, std::string_view one, std::string_view other) {
  const int form = PluralForm(rule, n);
  if (other.find('|') == std::string_view::npos) return std::string(form == 0 ? one : other);
  std::vector<std::string_view> forms;
  for (std::size_t from = 0;;) {
    const std::size_t bar = other.find('|', from);
    forms.push_back(other.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  // A list shorter than the rule's forms reuses its last entry. With russian and "a|b", n = 5
  // gives form 2 and returns "b".
  return std::string(forms[std::min<std::size_t>(static_cast<std::size_t>(form), forms.size() - 1)]);
}

}  // namespace tralvo
