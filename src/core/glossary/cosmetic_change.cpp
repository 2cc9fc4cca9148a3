/*
 * Compares an original's old and new text to tell whether a rewording left its letters and digits
 * alone, and shows the change word by word. IsCosmeticChange compares the lower-cased word bytes
 * of both texts. WordDiff cuts both texts into tokens and walks a table of longest common
 * sequences. CosmeticReviewMarks gathers the original's entry texts by Text-ID, then, for each
 * translated entry, reports each "changed" review mark whose kept previous text differs from the
 * current original only cosmetically.
 */
#include "glossary/cosmetic_change.h"

#include <algorithm>
#include <unordered_map>

#include "checks/line_table.h"
#include "checks/lng_entries.h"
#include "text/code_page.h"

namespace tralvo {
namespace {

// A word byte is a digit or a byte to which the code page gives a non-zero letter base.
bool IsWordByte(const CodePage& page, unsigned char b) { return (b >= '0' && b <= '9') || page.LetterBase(b) != 0; }

// The letters and digits, in lower case: what a cosmetic change leaves alone.
std::string Substance(const CodePage& page, std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (IsWordByte(page, b)) out += static_cast<char>(page.Lower(b));
  }
  return out;
}

// Words (letters and digits, "&" inside them) and the runs between them.
std::vector<std::string_view> Tokens(const CodePage& page, std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    // An "&" belongs to a word only when a word byte follows it, so "&Open" is one token while a
    // trailing "&" is not.
    const auto word = [&](std::size_t k) {
      const auto b = static_cast<unsigned char>(s[k]);
      return IsWordByte(page, b) || (b == '&' && k + 1 < s.size() && IsWordByte(page, static_cast<unsigned char>(s[k + 1])));
    };
    // Non-word runs stop at a blank, and a blank never joins a run: "Hi, you" gives "Hi", ",", "
    // ", "you".
    const bool w = word(i);
    std::size_t j = i + 1;
    if (w)
      while (j < s.size() && word(j)) ++j;
    else
      while (j < s.size() && !word(j) && s[j] != ' ' && s[i] != ' ') ++j;  // a blank stands alone
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

// Example: "&Open file..." and "Open File" both reduce to "openfile", so moving the accelerator or
// changing case or punctuation counts as cosmetic.
bool IsCosmeticChange(const CodePage& page, std::string_view before, std::string_view after) {
  return Substance(page, before) == Substance(page, after);
}

std::vector<WordDiffPart> WordDiff(const CodePage& page, std::string_view before, std::string_view after) {
  const auto a = Tokens(page, before), b = Tokens(page, after);
  std::vector<WordDiffPart> parts;
  const auto add = [&parts](WordDiffPart::Kind kind, std::string_view text) {
    if (!parts.empty() && parts.back().kind == kind) parts.back().text += text;
    else parts.push_back({kind, std::string(text)});
  };
  // A table of common lengths; texts so long that it would be large are
  // shown as deleted and added whole.
  const std::size_t n = a.size(), m = b.size();
  // 4,000,000 cells of 32 bits take about 16 MB; beyond that the whole texts are shown as one
  // deletion and one addition.
  if (n * m > 4'000'000) {
    if (!before.empty()) add(WordDiffPart::Kind::Deleted, before);
    if (!after.empty()) add(WordDiffPart::Kind::Added, after);
    return parts;
  }
  std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lcs[i * (m + 1) + j]; };
  // Filled from the end: at(i, j) is the common length of a[i..] and b[j..], so each cell uses
  // only cells already computed.
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      add(WordDiffPart::Kind::Same, a[i]);
      ++i, ++j;
    } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
      add(WordDiffPart::Kind::Deleted, a[i++]);  // what went before what came
    } else {
      add(WordDiffPart::Kind::Added, b[j++]);
    }
  }
  return parts;
}

std::vector<int> CosmeticReviewMarks(const CodePage& page, const LineTable& original, const LineTable& translation) {
  std::vector<int> out;
  // The original's texts by Text-ID (the first entry of an ID counts).
  std::unordered_map<std::string_view, std::string, IdHash, IdEqual> texts(0, IdHash{&page}, IdEqual{&page});
  // An entry's text lines, from TextLineRange, joined with LF.
  const auto joined = [&page](const LineTable& lines, const Segment& s) {
    const auto [first, end] = TextLineRange(page, lines, s);
    std::string text;
    for (int i = first; i < end; ++i) {
      if (i > first) text += '\n';
      text += lines[static_cast<std::size_t>(i)];
    }
    return text;
  };
  ForEachSegment(page, original, 0, static_cast<int>(original.size()), [&](const Segment& s) {
    if (s.IsEntry()) texts.try_emplace(s.key, joined(original, s));
  });
  ForEachSegment(page, translation, 0, static_cast<int>(translation.size()), [&](const Segment& s) {
    if (!s.IsEntry()) return;
    const auto it = texts.find(s.key);
    if (it == texts.end()) return;
    // Only marks of kind "changed" that kept a previous text qualify; that text is compared with
    // the original's current text.
    for (const EntryMarks::Review& r : MarksAbove(translation, s.start).review)
      if (r.kind == "changed" && r.was && IsCosmeticChange(page, *r.was, it->second)) out.push_back(r.line);
  });
  // Sorted into ascending order whatever order ForEachSegment and MarksAbove produce the lines in.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tralvo
