/*
 * Reads and writes the two stored forms. Scrambled strings are a header, a key and a body, where
 * each body byte depends on a key character and the previous whole value; ScrambleText and
 * UnscrambleText step through the same chain and share BodyAddend. The licence cipher
 * (EncipherText, DecipherText) chains each character through prev, uses an escape for bytes from
 * 255 up, and breaks lines every kLineLength bytes. MakeLicenceResource puts five header lines
 * before the enciphered text, and LicenceFromResource drops them.
 */
#include "language/stored_text.h"

#include <random>
#include <stdexcept>
#include <vector>

#include "text/lng_lines.h"

namespace tralvo {

namespace {

int Byte(char c) { return static_cast<unsigned char>(c); }

// The part of the body step that depends on the key and the previous value;
// the reader adds the stored byte to it.
int BodyAddend(int keyChar, int j, int previous) {
  using namespace scramble;
  // Shared by reader and writer, so the two steps cannot drift apart.
  return keyChar - (j % kKeyModulus) - (previous % kCarryModulus) - kBias;
}

}  // namespace

std::string UnscrambleText(std::string_view s) {
  using namespace scramble;
  if (s.empty()) return {};
  const int h = Byte(s[0]);
  // Example: h = 55 is above kFormLimit (40), so the form is plain and n = 55 - 47 = 8; the key
  // takes bytes 1 to 8 and the body starts at byte 9.
  const bool plain = h > kFormLimit;
  int n;
  std::size_t keyStart;  // 0-based
  if (plain) {
    n = h - kCountOffset;
    keyStart = 1;
  } else {
    if (s.size() < 2) return {};
    // Undoes the writer's (n + kCountOffset) ^ h ^ kMaskByte.
    n = (Byte(s[1]) ^ h ^ kMaskByte) - kCountOffset;
    keyStart = 2;
  }
  if (n < 1 || s.size() < keyStart + static_cast<std::size_t>(n)) return {};

  std::vector<int> key(static_cast<std::size_t>(n) + 1);  // 1-based
  const int charOffset = plain ? kPlainCharOffset : kMaskedCharOffset;
  for (int i = 1; i <= n; ++i) {
    int b = Byte(s[keyStart + i - 1]);
    if (!plain) b ^= h;
    // The mask keeps each key character in 0..255, matching the writer's roll(0, 255), because b
    // minus the offset can go below zero.
    key[i] = (b - charOffset - (i % kKeyModulus)) & 0xFF;  // a character: one byte
  }

  std::string out;
  int v = 0;
  int j = 0;
  for (std::size_t p = keyStart + n; p < s.size(); ++p) {
    // j cycles 1..n; with n = 3 it gives 1, 2, 3, 1, 2 and so on.
    j = j % n + 1;
    // v keeps the whole int, which can be negative or above 255, because the next step takes v %
    // kCarryModulus of it; only its low byte is output.
    v = Byte(s[p]) + BodyAddend(key[j], j, v);
    out += static_cast<char>(v & 0xFF);
  }
  return out;
}

std::string ScrambleText(std::string_view text, std::uint32_t seed) {
  using namespace scramble;
  std::mt19937 random(seed);
  auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

  const bool plain = roll(0, 1) == 1;
  const int n = roll(6, 13);
  std::string s;
  int h;
  if (plain) {
    h = n + kCountOffset;  // always above kFormLimit
    s += static_cast<char>(h);
  } else {
    // A masked header stays in 0..kFormLimit, so the reader never takes it for the plain form.
    h = roll(0, kFormLimit);
    s += static_cast<char>(h);
    s += static_cast<char>((n + kCountOffset) ^ h ^ kMaskByte);
  }
  std::vector<int> key(static_cast<std::size_t>(n) + 1);
  const int charOffset = plain ? kPlainCharOffset : kMaskedCharOffset;
  for (int i = 1; i <= n; ++i) {
    key[i] = roll(0, 255);
    int b = (key[i] + charOffset + (i % kKeyModulus)) & 0xFF;
    if (!plain) b ^= h;
    s += static_cast<char>(b);
  }
  int v = 0;
  int j = 0;
  for (char c : text) {
    j = j % n + 1;
    const int addend = BodyAddend(key[j], j, v);
    // The reader computes stored + addend, whose low byte is Byte(c) again.
    const int stored = (Byte(c) - addend) & 0xFF;
    s += static_cast<char>(stored);
    v = stored + addend;  // the reader carries the whole number, not the byte
  }
  return s;
}

std::string CipherKey(std::string_view password) {
  std::string key(password);
  std::size_t lo = 0;
  // Example "abcdef": hi = 5 / 2 * 2 = 4, so positions 0 and 4 swap to give "ebcdaf", and then lo
  // = hi = 2 stops the loop. A one-character password gets hi = 0 and no swap.
  std::size_t hi = key.empty() ? 0 : (key.size() - 1) / 2 * 2;  // last odd position, 0-based even
  while (lo < hi) {
    std::swap(key[lo], key[hi]);
    lo += 2;
    hi -= 2;
  }
  return key;
}

std::string DecipherText(std::string_view password, std::string_view text) {
  using namespace cipher;
  const std::string failed(kDecipherFailed);
  const std::string key = CipherKey(password);
  if (key.empty() || text.size() < static_cast<std::size_t>(kCountDigits)) return failed;
  long n = 0;
  for (int d = 0; d < kCountDigits; ++d) {
    if (text[d] < '0' || text[d] > '9') return failed;
    n = n * 10 + (text[d] - '0');
  }

  std::size_t q = kCountDigits;  // position in the text without its line breaks
  auto next = [&](int& byte) {
    // Two line-break bytes are skipped for each full line: q = 70 reads physical byte 72. The
    // count digits count toward q.
    const std::size_t physical = q + 2 * (q / kLineLength);
    if (physical >= text.size()) return false;
    byte = Byte(text[physical]);
    ++q;
    return true;
  };

  std::string out;
  out.reserve(static_cast<std::size_t>(n));
  int prev = kStartValue;
  std::size_t k = 0;
  for (long i = 1; i <= n; ++i) {
    // With prev at 0 the i % prev below would divide by zero. The writer never leaves prev at 0,
    // because NUL travels as 256.
    if (prev == 0) return failed;
    int c;
    if (!next(c)) return failed;
    if (c == 255) {
      int b;
      if (!next(b)) return failed;
      // The writer puts 255 then 1 for c = 255, and 255 then c - 128 for c from 256 up, which is
      // always 128 or more and so never 1.
      c = b == 1 ? 255 : b + 128;
    }
    // The same o as EncipherText, so each c - o gives back the writer's value.
    const int o = static_cast<int>(((i % prev) + Byte(key[k])) % kModulus) + kOffset;
    prev = c - o;
    // A NUL travels as 256, and its low byte gives 0 again.
    out += static_cast<char>(prev & 0xFF);
    k = (k + 1) % key.size();
  }
  return out;
}

std::string EncipherText(std::string_view password, std::string_view plain) {
  using namespace cipher;
  const std::string key = CipherKey(password);
  if (key.empty()) throw std::invalid_argument("the licence password is empty");
  if (plain.size() > 9999999) throw std::invalid_argument("the licence text is too long");

  std::string out;
  std::size_t q = 0;  // bytes put down, line breaks not counted
  auto put = [&](int byte) {
    out += static_cast<char>(byte);
    if (++q % kLineLength == 0) out += "\r\n";
  };
  const std::string count = std::to_string(plain.size());
  // Pads the count to kCountDigits: a length of 1234 gives "0001234".
  for (std::size_t d = count.size(); d < static_cast<std::size_t>(kCountDigits); ++d) put('0');
  for (char digit : count) put(digit);

  int prev = kStartValue;
  std::size_t k = 0;
  for (std::size_t idx = 0; idx < plain.size(); ++idx) {
    const long i = static_cast<long>(idx) + 1;
    const int o = static_cast<int>(((i % prev) + Byte(key[k])) % kModulus) + kOffset;
    // prev must never be 0 while characters follow, so NUL travels as 256.
    const int value = Byte(plain[idx]) == 0 ? 256 : Byte(plain[idx]);
    // c cannot fall below kOffset, so values under 255 go out as one byte and never as NUL, CR or
    // LF.
    const int c = value + o;  // kOffset .. 256 + kOffset + kModulus - 1
    if (c < 255) {
      put(c);
    } else if (c == 255) {
      put(255);
      put(1);
    } else {
      put(255);
      put(c - 128);
    }
    prev = value;
    k = (k + 1) % key.size();
  }
  // When q is a multiple of kLineLength, put has already ended the line.
  if (q % kLineLength != 0) out += "\r\n";
  return out;
}

std::string MakeLicenceResource(std::string_view password, std::string_view plain) {
  // The literal must have as many lines as LicenceFromResource drops.
  static_assert(cipher::kResourceHeaderLines == 5);
  std::string resource =
      "Tralvo licence\r\n"
      "Enciphered text: a 7-digit count, then lines of 70 characters\r\n"
      "Made at build time by gen_stored_texts from the plain licence\r\n"
      "The program drops these five lines before deciphering\r\n"
      "----\r\n";
  resource += EncipherText(password, plain);
  return resource;
}

std::string LicenceFromResource(std::string_view resource, std::string_view password) {
  const std::vector<std::string_view> lines = SplitLineViews(resource);
  std::string joined;
  // With five lines or fewer, joined stays empty and DecipherText answers kDecipherFailed.
  for (std::size_t i = cipher::kResourceHeaderLines; i < lines.size(); ++i) {
    joined += lines[i];
    // Adds a two-byte break after each line, the 2 * (q / kLineLength) bytes that DecipherText's
    // next skips.
    joined += "\r\n";
  }
  return DecipherText(password, joined);
}

}  // namespace tralvo
