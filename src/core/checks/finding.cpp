/*
 * Names the severities and lists every check, decides which checks run for a set of CheckOptions,
 * and builds the progress line shown for a file. ProgressText combines GroupedNumber, the
 * file-local Fill and PluralText: each count is grouped with commas, put into the form PluralText
 * picks from the wording, and the parts are joined by a separator chosen from the code page.
 */
#include "checks/finding.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "language/plural_forms.h"
#include "text/code_page.h"

namespace tralvo {

// A value outside the three enumerators falls through the switch and is named as a note.
std::string_view SeverityName(Severity s) {
  switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
  }
  return "note";
}

const std::vector<CheckInfo> kChecks = {
    {"missing-id", Severity::Error, "a Text-ID of the original is missing from the translation"},
    {"obsolete-id", Severity::Warning, "a Text-ID only the translation has (obsolete or misspelt)"},
    {"duplicate-id", Severity::Warning, "a Text-ID defined twice: the second entry is dead text"},
    {"frame-lines", Severity::Error, "the \xA7" "BEGIN and \xA7" "END lines missing or out of place"},
    {"target", Severity::Error, "TargetProduct or TargetVersion that would fail the module check"},
    {"untranslated", Severity::Note, "the text is the same as the original's"},
    {"item-bar", Severity::Error, "a \"|\" in one item line but not in the other"},
    {"hint-length", Severity::Warning, "a hint longer than 256 characters is cut"},
    {"item-count", Severity::Error, "a menu entry with a different number of lines"},
    {"accelerator", Severity::Warning, "one \"&\" accelerator in the original, none or several here"},
    {"accelerator-clash", Severity::Warning, "two items of one menu level with the same accelerator"},
    {"placeholders", Severity::Error, "printf-style place markers differ"},
    {"urls", Severity::Warning, "a web or e-mail address of the original is not kept"},
    {"html", Severity::Error, "HTML tags differ from the original's or are badly nested"},
    {"whitespace", Severity::Warning, "leading or trailing blanks differ"},
    {"double-space", Severity::Note, "two blanks in a row that the original does not have"},
    {"end-punctuation", Severity::Warning, "the end punctuation differs"},
    {"repeated-word", Severity::Warning, "the same word twice in a row"},
    {"codepage", Severity::Error, "a character the code page cannot hold"},
    {"review", Severity::Warning, "an entry marked for review by the translation update"},
    {"glossary", Severity::Warning, "a glossary term of the original without its translation (with --glossary)"},
    {"consistency", Severity::Warning, "one original translated differently in one file (a note: one translation for different originals)"},
    {"rules", Severity::Error, "a rule of the translator's rules file is broken (with --rules)"},
    {"spelling", Severity::Note, "a word the Hunspell dictionary does not know (with --dictionary)"},
};

// A linear search over the table; an unknown name gives null, and a found pointer points into the
// global kChecks, which nothing here changes.
const CheckInfo* FindCheck(std::string_view name) {
  for (const auto& c : kChecks)
    if (c.name == name) return &c;
  return nullptr;
}

// Spelling, glossary and rules stay off without their dictionary or file even when named in only;
// a name in both only and disabled is off, since disabled is checked last.
bool CheckOptions::Enabled(std::string_view check) const {
  if (check == "spelling" && !speller) return false;
  if (check == "glossary" && !glossary) return false;
  if (check == "rules" && !rules) return false;
  if (!only.empty() && std::find(only.begin(), only.end(), check) == only.end()) return false;
  return std::find(disabled.begin(), disabled.end(), check) == disabled.end();
}

// Commas go where a multiple of three digits remains to the right: for 1234, index 1 has three
// digits left, giving "1,234"; a negative number gets its sign after grouping.
std::string GroupedNumber(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

namespace {
// Each %1..%9 in text replaced by the figure of that number, in one pass so a
// figure holding "%" is not read again.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> figures) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character below '1' after the '%' wraps to a huge size_t, and a '%' as the last character
    // gets figures.size(), so both are copied literally; with three figures "(%3%)" fills %3 and
    // keeps the final '%', and "%4" stays as written.
    const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : figures.size();
    if (text[i] == '%' && n < figures.size()) {
      out += figures.begin()[n];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
}  // namespace

std::string ProgressText(const CodePage& page, const Progress& p, const ProgressWording& words) {
  char percent[32];
  // A total of zero counts as fully translated (100.0) instead of dividing by zero; 1234 of 5000
  // gives "24.7".
  const double share = p.total ? 100.0 * p.translated / p.total : 100.0;
  std::snprintf(percent, sizeof percent, "%.1f", share);
  const auto count = [&words](int n, const std::string& one, const std::string& many) {
    // A negative count is taken as zero for choosing the form but still printed as given.
    return Fill(PluralText(words.pluralRule, static_cast<unsigned long long>(n < 0 ? 0 : n), one, many), {GroupedNumber(n)});
  };
  std::string separator = words.separator;
  if (separator.empty()) {
    // ByteOf answers below zero when the code page has no middle dot; otherwise that byte is put
    // between two blanks.
    const int dot = page.ByteOf(U'\u00B7');
    separator = dot < 0 ? " - " : std::string{' ', static_cast<char>(dot), ' '};
  }
  return Fill(words.translated, {GroupedNumber(p.translated), GroupedNumber(p.total), percent}) + separator +
         count(p.errors, words.error, words.errors) + separator + count(p.warnings, words.warning, words.warnings);
}

}  // namespace tralvo
