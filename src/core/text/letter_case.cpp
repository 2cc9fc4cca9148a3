/*
 * Converts and compares letter case in code-page bytes through the page's upper and lower tables,
 * one byte at a time, so each result has its input's length. The Ascii functions use AsciiLower
 * and take no code page.
 */
#include "text/letter_case.h"

#include "text/code_page.h"

namespace tralvo {

unsigned char UpperByte(const CodePage& page, unsigned char c) { return page.Upper(c); }
unsigned char LowerByte(const CodePage& page, unsigned char c) { return page.Lower(c); }

std::string UpperCase(const CodePage& page, std::string_view s) {
  const auto& t = page.UpperTable();
  std::string out(s);
  // Each byte is replaced in place by its table entry.
  for (char& ch : out) ch = static_cast<char>(t[static_cast<unsigned char>(ch)]);
  return out;
}

std::string LowerCase(const CodePage& page, std::string_view s) {
  const auto& t = page.LowerTable();
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(t[static_cast<unsigned char>(ch)]);
  return out;
}

// Different sizes are unequal at once; otherwise both sides compare byte by byte after mapping
// through the upper table.
bool EqualsNoCase(const CodePage& page, std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& t = page.UpperTable();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

// The same length rule, comparing AsciiLower of each byte.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string AsciiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = AsciiLower(ch);
  return out;
}

char32_t CodePointOf(const CodePage& page, unsigned char c) { return page.CodePoint(c); }

std::string BytesToUtf8(const CodePage& page, std::string_view bytes) { return page.ToUtf8(bytes); }

}  // namespace tralvo
