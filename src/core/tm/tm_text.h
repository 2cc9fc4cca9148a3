// How the translation memory compares texts: a text (UTF-8) becomes a list
// of tokens in which what a translation adapts rather than translates is
// masked (accelerators dropped, placeholders, numbers and markup each one
// kind of token), and two texts are alike by a token-level edit distance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo::tm {

enum class TokenKind : std::uint8_t { kWord, kPunctuation, kPlaceholder, kNumber, kMarkup };

struct Token {
  TokenKind kind = TokenKind::kWord;
  // The token as compared: words in lower case (ASCII and the Latin-1,
  // Greek and Cyrillic letters), a masked token as its kind alone.
  std::string folded;
  // The bytes of the text it stands for (a word's accelerator "&" included).
  std::size_t begin = 0, end = 0;
  // The token as written, without an accelerator's "&"; masked tokens as
  // `folded`. Tokens that differ only here differ in letter case.
  std::string exact;
};

// "&Open %s..." -> word "open", placeholder, punctuation "...".
// Accelerators: "&" before a character is dropped, "&&" is the character
// "&". Placeholders: printf forms ("%s", "%-5.2f", "%ld"), numbered ones
// ("%1", "{0}", "{1:N2}"). Numbers: digit runs with "." or "," inside.
// Markup: tags ("<b>", "</a>") and character references ("&amp;").
std::vector<Token> Tokenize(std::string_view utf8);

// One character of UTF-8 at pos and its length in bytes (a stray byte is
// U+FFFD of one byte).
char32_t DecodeUtf8(std::string_view s, std::size_t pos, std::size_t& length);
// Lower case for the scripts of the editor's code pages.
char32_t FoldCodePoint(char32_t c);
// A letter, digit or "_": the characters that make up words.
bool IsWordCodePoint(char32_t c);

// Similarity of two token lists in whole percent: 100 only when they are
// equal as compared (case included). Punctuation weighs half a word
// ("Open" and "Open..." are close), a token of other letter case costs a
// quarter of a changed word. Two empty lists are alike (100).
int SimilarityPercent(const std::vector<Token>& a, const std::vector<Token>& b);

// The same on token numbers: `exact` differs from `folded` where the case
// differs; its top bit marks punctuation (kLightToken).
struct TokenId {
  std::uint32_t folded = 0;
  std::uint32_t exact = 0;
  bool operator==(const TokenId&) const = default;
};
inline constexpr std::uint32_t kLightToken = 0x80000000u;
// A token's weight: 4 for a word or masked token, 2 for punctuation.
inline int Weight(const TokenId& t) { return (t.exact & kLightToken) ? 2 : 4; }
inline int Weight(const Token& t) { return t.kind == TokenKind::kPunctuation ? 2 : 4; }
int TotalWeight(const TokenId* a, int n);
// The edit cost between two lists (a token in or out costs its weight, a
// changed one the greater weight, another case 1), or limit + 1 once it
// must exceed `limit`.
int EditCost(const TokenId* a, int na, const TokenId* b, int nb, int limit);
// The percentage of a cost between lists of total weights wa and wb.
int PercentOfCost(int cost, int wa, int wb);

// A unit's translation made fit for another original that differs from the
// unit's only in masked tokens: each placeholder and number of the unit's
// original that the translation holds becomes the one in the same place of
// `entryOriginal` ("Open %d" translated "Ouvrir %d", asked for "&Open %s":
// "Ouvrir %s"). Texts whose masked tokens do not pair up stay as they are.
// When the entry has no accelerator, the translation loses its own.
std::string AdaptTranslation(std::string_view unitOriginal, std::string_view unitTranslation,
                             std::string_view entryOriginal);

}  // namespace tralvo::tm
