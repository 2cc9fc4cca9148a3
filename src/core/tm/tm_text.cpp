/*
 * Turns UTF-8 text into tokens for the translation memory, then scores and adapts texts with them.
 * Tokenize decodes one character at a time and tries the placeholder, brace, tag and entity
 * scanners, each of which returns a byte length or 0. Anything they reject becomes a word, number
 * or punctuation run. SimilarityPercent numbers both token lists through one shared table, runs a
 * weighted single-row edit distance and turns its cost into a percentage. AdaptTranslation uses
 * Tokenize to pair the placeholders and numbers of two originals by position, and it drops
 * accelerators first when only the unit's original has them.
 */
#include "tm/tm_text.h"

#include <algorithm>
#include <cstring>

#include "text/utf8_char.h"

namespace tralvo::tm {
namespace {

// One UTF-8 character at p (a stray byte counts as one character of its own).
char32_t Decode(std::string_view s, std::size_t p, std::size_t& len) {
  // The lead byte decides the length, and 0xC0 and 0xC1 are never accepted. A missing continuation
  // byte or a lone continuation byte yields U+FFFD with length 1, so callers always advance. For
  // "é" (C3 A9) the result is (0x03 << 6) | 0x29 = 0xE9 with length 2.
  const auto b = static_cast<unsigned char>(s[p]);
  const auto cont = [&](std::size_t i) {
    return p + i < s.size() && (static_cast<unsigned char>(s[p + i]) & 0xC0) == 0x80;
  };
  if (b < 0x80) {
    len = 1;
    return b;
  }
  if (b >= 0xC2 && b < 0xE0 && cont(1)) {
    len = 2;
    return (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(s[p + 1]) & 0x3F);
  }
  if (b >= 0xE0 && b < 0xF0 && cont(1) && cont(2)) {
    len = 3;
    return (char32_t(b & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(s[p + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[p + 2]) & 0x3F);
  }
  if (b >= 0xF0 && b < 0xF5 && cont(1) && cont(2) && cont(3)) {
    len = 4;
    return (char32_t(b & 0x07) << 18) | (char32_t(static_cast<unsigned char>(s[p + 1]) & 0x3F) << 12) |
           (char32_t(static_cast<unsigned char>(s[p + 2]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[p + 3]) & 0x3F);
  }
  len = 1;
  return 0xFFFD;
}

void Encode(char32_t c, std::string& out) { AppendUtf8Char(c, out); }

// Lower case for the scripts of the code pages the editor knows.
char32_t Fold(char32_t c) {
  // Each range maps a capital to its lower-case partner. ASCII, Latin-1 (not 0xD7), Greek (not
  // 0x3A2) and basic Cyrillic move by +32, Cyrillic 0x400..0x40F by +80 (0x401 to 0x451), and
  // Latin Extended-A by pairs.
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F))
    return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
  if (c >= 0x1A0 && c <= 0x1B0 && (c == 0x1A0 || c == 0x1AF)) return c + 1;
  return c;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsLetter(char32_t c) {
  // Within ASCII only letters and '_' count. Above it, any code point not excluded below counts,
  // so other scripts form words without a table.
  if (c < 0x80) return IsAsciiLetter(c) || c == '_';
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
  if (c >= 0x3000 && c <= 0x303F) return false;
  if (c == 0xFFFD) return false;
  return true;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000; }

// The length of a printf or numbered placeholder at p ('%'), or 0.
std::size_t PlaceholderAt(std::string_view s, std::size_t p) {
  // The result runs from '%' through the conversion: "%-5.2f" gives 6 and "%ld" gives 3. A result
  // of 0 leaves the '%' to become punctuation.
  std::size_t i = p + 1;
  if (i >= s.size()) return 0;
  if (IsDigit(static_cast<unsigned char>(s[i])) && s[i] != '0') {
    // "%1" (numbered) unless it reads on as a printf width ("%10d").
    std::size_t j = i;
    while (j < s.size() && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
    // Digits followed by a conversion, length or precision character are a printf width, so they
    // fall through to the printf scan, which restarts at i.
    if (j >= s.size() || !std::strchr("diouxXeEfFgGaAcCsSp.lhLzjtI", s[j])) {
      // "%1!d!" keeps its format with it.
      if (j + 2 < s.size() && s[j] == '!') {
        const std::size_t close = s.find('!', j + 1);
        if (close != std::string_view::npos && close - j < 12) return close + 1 - p;
      }
      return j - p;
    }
  }
  // No " " flag: "100% done" is prose, not "% d".
  while (i < s.size() && std::strchr("-+#0'", s[i]) && s[i] != '\0') ++i;
  if (i < s.size() && s[i] == '*') ++i;
  else
    while (i < s.size() && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (i < s.size() && s[i] == '*') ++i;
    else
      while (i < s.size() && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  // Longer modifiers come before their prefixes ("I64" before "I", "hh" before "h"), so the first
  // match is the longest.
  for (std::string_view length : {"I64", "I32", "hh", "ll", "h", "l", "L", "z", "j", "t", "I"})
    if (s.substr(i, length.size()) == length) {
      i += length.size();
      break;
    }
  if (i < s.size() && std::strchr("diouxXeEfFgGaAcCsSpn", s[i]) && s[i] != '\0') return i + 1 - p;
  return 0;
}

// "{0}", "{1,-5}", "{2:N2}".
std::size_t BracePlaceholderAt(std::string_view s, std::size_t p) {
  std::size_t i = p + 1;
  const std::size_t digits = i;
  while (i < s.size() && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
  // The form is one to three digits, then '}' at once or a ',' or ':' part of at most 20 bytes
  // with no other '{'. "{1,-5}" gives 6, while "{x}" and "{1234}" give 0.
  if (i == digits || i - digits > 3) return 0;
  const std::size_t close = s.find('}', i);
  if (close == std::string_view::npos || close - i > 20) return 0;
  if (close > i && s[i] != ',' && s[i] != ':') return 0;
  if (s.substr(i, close - i).find('{') != std::string_view::npos) return 0;
  return close + 1 - p;
}

// "<b>", "</a>", "<br/>", "<!-- x -->".
std::size_t TagAt(std::string_view s, std::size_t p) {
  // At least two bytes must follow '<', and the first of them must be a letter, '/' or '!', so "a
  // < b" and "<3" stay text.
  if (p + 2 >= s.size()) return 0;
  const char n = s[p + 1];
  if (!(IsAsciiLetter(static_cast<unsigned char>(n)) || n == '/' || n == '!')) return 0;
  for (std::size_t i = p + 1; i < s.size() && i - p < 200; ++i) {
    if (s[i] == '>') return i + 1 - p;
    if (s[i] == '<' || s[i] == '\n') return 0;
  }
  return 0;
}

// "&amp;", "&#937;", "&#x3A9;".
std::size_t EntityAt(std::string_view s, std::size_t p) {
  std::size_t i = p + 1;
  // A numeric reference needs at least one digit and a closing ';': "&#937;" gives 6 and "&#;"
  // gives 0.
  if (i < s.size() && s[i] == '#') {
    ++i;
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    const std::size_t start = i;
    while (i < s.size() && (IsDigit(static_cast<unsigned char>(s[i])) ||
                            (hex && std::strchr("abcdefABCDEF", s[i]) && s[i] != '\0')))
      ++i;
    return (i > start && i < s.size() && s[i] == ';') ? i + 1 - p : 0;
  }
  // A named reference needs 2 to 10 ASCII letters and then ';', so "&amp;" gives 5 while "&x;" and
  // "&Open" give 0.
  const std::size_t start = i;
  while (i < s.size() && IsAsciiLetter(static_cast<unsigned char>(s[i])) && i - start < 10) ++i;
  return (i - start >= 2 && i < s.size() && s[i] == ';') ? i + 1 - p : 0;
}

Token Masked(TokenKind kind, std::size_t begin, std::size_t end) {
  // The table is indexed by TokenKind. Every masked token of one kind carries the same string in
  // folded and exact, so any two placeholders, numbers or markup tokens compare equal.
  static const char* const kNames[] = {"", "", "\x01P", "\x01N", "\x01M"};
  Token t;
  t.kind = kind;
  t.folded = kNames[static_cast<int>(kind)];
  t.exact = t.folded;
  t.begin = begin;
  t.end = end;
  return t;
}

}  // namespace

char32_t DecodeUtf8(std::string_view s, std::size_t pos, std::size_t& length) { return Decode(s, pos, length); }
char32_t FoldCodePoint(char32_t c) { return Fold(c); }
bool IsWordCodePoint(char32_t c) { return IsLetter(c) || IsDigit(c); }

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t p = 0;
  // Holds the byte offset of a pending accelerator '&'. push widens the next token's begin to it
  // and then clears it.
  std::size_t accelerator = std::string_view::npos;
  const auto push = [&out, &accelerator](Token t) {
    if (accelerator != std::string_view::npos) t.begin = accelerator;
    accelerator = std::string_view::npos;
    out.push_back(std::move(t));
  };
  while (p < s.size()) {
    std::size_t len = 0;
    const char32_t c = Decode(s, p, len);
    if (IsSpace(c)) {
      p += len;
      continue;
    }
    if (c == '%') {
      if (const std::size_t n = PlaceholderAt(s, p)) {
        push(Masked(TokenKind::kPlaceholder, p, p + n));
        p += n;
        continue;
      }
    } else if (c == '{') {
      if (const std::size_t n = BracePlaceholderAt(s, p)) {
        push(Masked(TokenKind::kPlaceholder, p, p + n));
        p += n;
        continue;
      }
    } else if (c == '<') {
      if (const std::size_t n = TagAt(s, p)) {
        push(Masked(TokenKind::kMarkup, p, p + n));
        p += n;
        continue;
      }
    } else if (c == '&' && p + 1 < s.size()) {
      if (const std::size_t n = EntityAt(s, p)) {
        push(Masked(TokenKind::kMarkup, p, p + n));
        p += n;
        continue;
      }
      // "&&" becomes one punctuation token "&" spanning both bytes and is never read as an
      // accelerator.
      if (s[p + 1] == '&') {
        Token t;
        t.kind = TokenKind::kPunctuation;
        t.folded = t.exact = "&";
        t.begin = p;
        t.end = p + 2;
        push(std::move(t));
        p += 2;
        continue;
      }
      std::size_t nextLen = 0;
      const char32_t next = Decode(s, p + 1, nextLen);
      // A '&' before whitespace, like a final '&', falls through below and becomes punctuation of
      // its own.
      if (!IsSpace(next)) {
        // An accelerator: the character it marks starts the next token,
        // which takes the "&" into its bytes.
        if (IsLetter(next) || IsDigit(next)) {
          accelerator = p;
          p += 1;
          continue;
        }
        p += 1;  // "&" before punctuation: only the punctuation counts
        continue;
      }
    }
    // A '.' or ',' joins a number only when a digit follows it, so "1,000.50" is one number while
    // "3." leaves the '.' as punctuation.
    if (IsDigit(c)) {
      std::size_t q = p;
      while (q < s.size()) {
        if (IsDigit(static_cast<unsigned char>(s[q]))) ++q;
        else if ((s[q] == '.' || s[q] == ',') && q + 1 < s.size() && IsDigit(static_cast<unsigned char>(s[q + 1])))
          q += 2;
        else
          break;
      }
      push(Masked(TokenKind::kNumber, p, q));
      p = q;
      continue;
    }
    Token t;
    t.begin = p;
    if (IsLetter(c)) {
      t.kind = TokenKind::kWord;
      std::size_t q = p;
      while (q < s.size()) {
        std::size_t l = 0;
        const char32_t ch = Decode(s, q, l);
        // A '&' before a letter or digit keeps its byte in the span but stays out of exact and
        // folded, so "O&pen" gives exact "Open" and folded "open".
        if (ch == '&' && q + 1 < s.size() && s[q + 1] != '&') {
          std::size_t l2 = 0;
          const char32_t after = Decode(s, q + 1, l2);
          if (IsLetter(after) || IsDigit(after)) {
            q += 1;  // an accelerator inside a word
            continue;
          }
          break;
        }
        // An apostrophe stays in the word only before a letter, as in "don't". Otherwise it ends
        // the word.
        if (ch == '\'' && q + 1 < s.size()) {
          std::size_t l2 = 0;
          if (IsLetter(Decode(s, q + 1, l2)) && !t.exact.empty()) {
            t.exact += '\'';
            t.folded += '\'';
            q += 1;
            continue;
          }
          break;
        }
        if (!(IsLetter(ch) || IsDigit(ch))) break;
        Encode(ch, t.exact);
        Encode(Fold(ch), t.folded);
        q += l;
      }
      t.end = q;
      p = q;
    } else {
      // Punctuation: a run of one character is one token ("...").
      t.kind = TokenKind::kPunctuation;
      // Only repeats of the same character join, compared by its byte length: "..." is one token
      // and "?!" is two.
      std::size_t q = p + len;
      while (q + len <= s.size() && s.compare(q, len, s.substr(p, len)) == 0) q += len;
      t.folded = t.exact = std::string(s.substr(p, q - p));
      t.end = q;
      p = q;
    }
    push(std::move(t));
  }
  return out;
}

int TotalWeight(const TokenId* a, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w += Weight(a[i]);
  return w;
}

int EditCost(const TokenId* a, int na, const TokenId* b, int nb, int limit) {
  if (na < nb) return EditCost(b, nb, a, na, limit);
  // na >= nb: one row of nb + 1 cells.
  constexpr int kCase = 1;
  // Only one row of the table is kept, and the swap above sizes it by the shorter list. Up to 128
  // cells fit on the stack, and longer rows go on the heap.
  int stackRow[128];
  std::vector<int> heapRow;
  int* row = stackRow;
  if (nb + 1 > 128) {
    heapRow.resize(static_cast<std::size_t>(nb) + 1);
    row = heapRow.data();
  }
  row[0] = 0;
  for (int j = 1; j <= nb; ++j) row[j] = row[j - 1] + Weight(b[j - 1]);
  for (int i = 1; i <= na; ++i) {
    const TokenId& x = a[i - 1];
    const int wx = Weight(x);
    int diagonal = row[0];
    row[0] += wx;
    int best = row[0];
    for (int j = 1; j <= nb; ++j) {
      const TokenId& y = b[j - 1];
      const int wy = Weight(y);
      // Different folded ids cost the larger weight. Same folded but different exact ids cost 1,
      // so "Open" against "open" costs 1 while a different word costs 4.
      const int change = x.folded != y.folded ? std::max(wx, wy) : x.exact != y.exact ? kCase : 0;
      const int cell = std::min({row[j] + wx, row[j - 1] + wy, diagonal + change});
      diagonal = row[j];
      row[j] = cell;
      best = std::min(best, cell);
    }
    // Every alignment passes through some cell of each row, and later steps only add cost. Once
    // this row's minimum exceeds limit, the final cost must too.
    if (best > limit) return limit + 1;
  }
  return row[nb];
}

int PercentOfCost(int cost, int wa, int wb) {
  const int heaviest = std::max(wa, wb);
  if (heaviest == 0 || cost <= 0) return 100;
  // The lost share is rounded up: cost 1 with heaviest 8 gives 100 - 107 / 8 = 87. The clamp keeps
  // any non-zero cost below 100, and costs above the heaviest weight come out as 0.
  const int percent = 100 - (cost * 100 + heaviest - 1) / heaviest;
  return std::clamp(percent, 0, 99);
}

int SimilarityPercent(const std::vector<Token>& a, const std::vector<Token>& b) {
  // Number the tokens of both lists alike.
  std::vector<std::string> names;
  // A linear search over one table shared by both lists, so equal strings get equal ids in either
  // list.
  const auto idOf = [&names](const std::string& s) {
    const auto it = std::find(names.begin(), names.end(), s);
    if (it != names.end()) return static_cast<std::uint32_t>(it - names.begin());
    names.push_back(s);
    return static_cast<std::uint32_t>(names.size() - 1);
  };
  const auto ids = [&idOf](const std::vector<Token>& tokens) {
    std::vector<TokenId> out;
    for (const Token& t : tokens)
      out.push_back({idOf(t.folded), idOf(t.exact) | (t.kind == TokenKind::kPunctuation ? kLightToken : 0u)});
    return out;
  };
  const auto x = ids(a), y = ids(b);
  const int na = static_cast<int>(x.size()), nb = static_cast<int>(y.size());
  const int wa = TotalWeight(x.data(), na), wb = TotalWeight(y.data(), nb);
  // Any cost above the heavier total already scores 0, so it serves as the limit. Example: "Open"
  // against "Open..." costs 2 for "...", with totals 4 and 6, giving 100 - 205 / 6 = 66.
  return PercentOfCost(EditCost(x.data(), na, y.data(), nb, std::max(wa, wb)), wa, wb);
}

namespace {

bool HasAccelerator(std::string_view text) {
  // Counts a word, number or placeholder whose span holds a '&', as an accelerator's widened or
  // in-word span does. "&&" is punctuation and "&amp;" is markup, so neither counts.
  for (const Token& t : Tokenize(text))
    if (t.kind != TokenKind::kMarkup && t.kind != TokenKind::kPunctuation && t.begin < t.end &&
        text.substr(t.begin, t.end - t.begin).find('&') != std::string_view::npos)
      return true;
  return false;
}

// The text without accelerator marks ("&&" and character references stay).
std::string WithoutAccelerators(std::string_view t) {
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Keeps "&&", whole character references, a '&' before a space and a final '&'. Any other '&'
    // is dropped, so "&Ouvrir" becomes "Ouvrir".
    if (t[i] == '&' && i + 1 < t.size()) {
      if (t[i + 1] == '&') {
        out += "&&";
        ++i;
        continue;
      }
      if (const std::size_t n = EntityAt(t, i)) {
        out.append(t.substr(i, n));
        i += n - 1;
        continue;
      }
      if (t[i + 1] != ' ') continue;
    }
    out += t[i];
  }
  return out;
}

std::string AdaptMasked(std::string_view unitOriginal, std::string_view unitTranslation,
                        std::string_view entryOriginal) {
  const auto adaptable = [](std::string_view text) {
    std::vector<std::pair<TokenKind, std::string_view>> out;
    for (const Token& t : Tokenize(text))
      if (t.kind == TokenKind::kPlaceholder || t.kind == TokenKind::kNumber)
        out.emplace_back(t.kind, text.substr(t.begin, t.end - t.begin));
    return out;
  };
  const auto from = adaptable(unitOriginal), to = adaptable(entryOriginal);
  // Pairing needs the same count of masked tokens in the same kind order. Identical lists need no
  // change.
  if (from.size() != to.size() || from == to) return std::string(unitTranslation);
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i].first != to[i].first) return std::string(unitTranslation);
  std::vector<bool> used(from.size(), false);
  std::string out;
  std::size_t copied = 0;
  // Each masked token of the translation takes the first unused unit-original token with the same
  // kind and text, and is replaced by the entry's token at that position. used keeps a repeated
  // "%d" from mapping twice, and unmatched tokens stay as written.
  for (const Token& t : Tokenize(unitTranslation)) {
    if (t.kind != TokenKind::kPlaceholder && t.kind != TokenKind::kNumber) continue;
    const std::string_view text = unitTranslation.substr(t.begin, t.end - t.begin);
    for (std::size_t j = 0; j < from.size(); ++j) {
      if (used[j] || from[j].first != t.kind || from[j].second != text) continue;
      used[j] = true;
      out.append(unitTranslation.substr(copied, t.begin - copied)).append(to[j].second);
      copied = t.end;
      break;
    }
  }
  out.append(unitTranslation.substr(copied));
  return out;
}

}  // namespace

// Stripping comes before AdaptMasked, so the spans it copies come from the translation without its
// accelerators.
std::string AdaptTranslation(std::string_view unitOriginal, std::string_view unitTranslation,
                             std::string_view entryOriginal) {
  // An entry without an accelerator takes none from the unit's translation.
  if (unitTranslation.find('&') != std::string_view::npos && HasAccelerator(unitOriginal) &&
      !HasAccelerator(entryOriginal))
    return AdaptMasked(unitOriginal, WithoutAccelerators(unitTranslation), entryOriginal);
  return AdaptMasked(unitOriginal, unitTranslation, entryOriginal);
}

}  // namespace tralvo::tm
