// The two forms in which the program carries its fixed texts, so that none
// of them stands in the binary as plain text: scrambled byte strings (the
// makers' name, the credits, the addresses, the licence password) and the
// enciphered licence. Each reader has its writer here; the build-time
// generator (src/tools/gen_stored_texts.cpp) uses the writers, the program
// the readers.
//
// This is obfuscation, not protection: the licence it hides is public, and
// its password is kept in the repository as a plain setting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tralvo {

// ---------------------------------------------------------------- scrambled texts

// Constants of the scrambler; each fits in one byte.
namespace scramble {
inline constexpr int kFormLimit = 40;          // first byte above it: plain form
inline constexpr int kMaskByte = 0x5A;
inline constexpr int kCountOffset = 47;        // key length = header value - this
inline constexpr int kPlainCharOffset = 13;
inline constexpr int kMaskedCharOffset = 61;   // the larger one, for the masked form
inline constexpr int kKeyModulus = 7;          // the first small modulus
inline constexpr int kCarryModulus = 11;       // the second small modulus
inline constexpr int kBias = 29;
}  // namespace scramble

// A stored byte string to its text. Empty gives empty; so does a malformed
// string (a key length below 1, or a key longer than the string).
//
// Layout, positions from 1: header byte h. Plain form (h > kFormLimit): key
// length n = h - kCountOffset, key at 2..n+1, body from n+2. Masked form:
// n = (byte 2 ^ h ^ kMaskByte) - kCountOffset, key at 3..n+2 (each byte
// XOR h), body from n+3. Key character i = byte - char offset - (i mod
// kKeyModulus). Each body byte, with j cycling 1..n and v the previous whole
// output value (0 first): v = byte + key[j] - (j mod kKeyModulus) -
// (v mod kCarryModulus) - kBias; its low byte is the output.
std::string UnscrambleText(std::string_view stored);

// The inverse: a stored string that UnscrambleText turns back into text.
// The seed picks the form, the key length (6 to 13) and the key, so the
// output is the same for the same text and seed.
std::string ScrambleText(std::string_view text, std::uint32_t seed);

// ---------------------------------------------------------------- enciphered licence

namespace cipher {
inline constexpr int kStartValue = 7;  // "previous" value before the first character
inline constexpr int kModulus = 104;
inline constexpr int kOffset = 23;
inline constexpr int kLineLength = 70;   // enciphered text per line, count included
inline constexpr int kCountDigits = 7;
inline constexpr int kResourceHeaderLines = 5;
// Every byte the writer puts down stays clear of NUL, CR and LF, so the
// resource survives being split into lines and joined again.
static_assert(kOffset > '\r', "enciphered bytes must not be line ends");
static_assert(kOffset + kModulus - 1 <= 127, "a NUL byte needs the escape's upper range");
}  // namespace cipher

inline constexpr std::string_view kDecipherFailed =
    "Deciphering unsuccessful: please, check your password";

// The key is the password with the characters at its odd positions (1st,
// 3rd, ...) reversed among themselves. The text starts with the number of
// characters in 7 decimal digits; the enciphered bytes follow, in lines of 70
// (the first line counts the digits) each followed by a 2-byte line break.
// Byte 255 escapes the byte after it: 1 means 255, any other b means b + 128.
// For character i: o = ((i mod prev) + key[k]) mod kModulus + kOffset;
// prev = c - o; the output is its low byte.
//
// Answers kDecipherFailed when prev comes to 0 before the last character.
// The writer never lets that happen, so it means a wrong password. Not every
// wrong password gets there: each character gives it a small chance (below 1
// in 100), so for the shipped licence about three wrong passwords in four
// end with the message and the rest yield unreadable text. kDecipherFailed
// also answers an empty password, a count that is not 7 digits, and text
// that ends too early. Key characters count modulo kModulus: passwords that
// agree in that way are the same key.
std::string DecipherText(std::string_view password, std::string_view text);

// The inverse: count, bytes, line breaks (CR LF), ending with a line break.
// Throws std::invalid_argument for an empty password or a text of more than
// 9,999,999 bytes.
std::string EncipherText(std::string_view password, std::string_view plain);

// The key of DecipherText, for tests: "abcdef" gives "ebcdaf".
std::string CipherKey(std::string_view password);

// The licence resource: five header lines (which the reader drops), then the
// enciphered text.
std::string MakeLicenceResource(std::string_view password, std::string_view plain);
// Drops the first five lines, joins the rest with CR LF after each, and
// deciphers.
std::string LicenceFromResource(std::string_view resource, std::string_view password);

}  // namespace tralvo
