/*
 * Case mapping and Unicode conversion for Windows-1252 bytes. The upper- and lower-case tables are
 * built once, on first use, behind a function-local static, and each case function indexes them by
 * byte value. The conversion maps each byte to a code point and encodes it as UTF-8.
 */
#include "language/cp1252.h"

#include <array>

namespace tralvo {
namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  // Starts from identity, so any byte without a partner, such as 0xD7 or 0xDF, maps to itself in
  // both tables.
  CaseTables() {
    for (int c = 0; c < 256; ++c) {
      upper[c] = static_cast<unsigned char>(c);
      lower[c] = static_cast<unsigned char>(c);
    }
    auto pair = [this](int up, int low) {
      upper[low] = static_cast<unsigned char>(up);
      lower[up] = static_cast<unsigned char>(low);
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c - 0x20, c);
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) pair(c - 0x20, c);  // 0xF7 is the division sign
    pair(0x8A, 0x9A);  // Š š
    pair(0x8C, 0x9C);  // Œ œ
    pair(0x8E, 0x9E);  // Ž ž
    pair(0x9F, 0xFF);  // Ÿ ÿ
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

}  // namespace

unsigned char UpperByte(unsigned char c) { return Tables().upper[c]; }
unsigned char LowerByte(unsigned char c) { return Tables().lower[c]; }

std::string UpperCase(std::string_view s) {
  const auto& t = Tables().upper;
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(t[static_cast<unsigned char>(ch)]);
  return out;
}

std::string LowerCase(std::string_view s) {
  const auto& t = Tables().lower;
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(t[static_cast<unsigned char>(ch)]);
  return out;
}

// Compares through the upper table, so 0xFF and 0x9F count as equal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& t = Tables().upper;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

namespace {

// The code points of 0x80-0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// At most three bytes, which suffices because every code point Cp1252CodePoint returns is below
// 0x10000. Example: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Bytes outside 0x80-0x9F map to the same number.
char32_t Cp1252CodePoint(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c; }

std::string Cp1252ToUtf8Bytes(std::string_view bytes) {
  std::string out;
  // Each input byte yields one to three output bytes, so the input size is a lower bound.
  out.reserve(bytes.size());
  for (unsigned char c : bytes) AppendUtf8(out, Cp1252CodePoint(c));
  return out;
}

}  // namespace tralvo
