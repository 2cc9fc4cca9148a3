#include "language/cp1252.h"

#include <array>

namespace tralvo {
namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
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

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& t = Tables().upper;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

}  // namespace tralvo
