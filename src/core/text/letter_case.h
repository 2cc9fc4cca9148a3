// Letter case over the bytes of a code page (code_page.h). Every text in
// the core is a byte string in its document's code page; these helpers
// never convert it, and each takes the code page the text is in.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

class CodePage;

// Upper-case form of one byte: the letters that have a partner of the
// other case in the code page (in 1252 the ASCII letters, the accented
// letters of 0xE0-0xFE but not the division sign 0xF7, and the pairs š/Š,
// œ/Œ, ž/Ž, ÿ/Ÿ). Everything else maps to itself.
unsigned char UpperByte(const CodePage& page, unsigned char c);
unsigned char LowerByte(const CodePage& page, unsigned char c);

std::string UpperCase(const CodePage& page, std::string_view s);
std::string LowerCase(const CodePage& page, std::string_view s);

// Whole-text equality without regard to letter case.
bool EqualsNoCase(const CodePage& page, std::string_view a, std::string_view b);

// The same over ASCII letters only, for names that are not text of a
// document: file extensions, address schemes, settings keys.
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
std::string AsciiLowerCase(std::string_view s);

// The Unicode code point of a byte; a byte the code page leaves undefined
// keeps a code point of its own (in 1252 the five bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D keep their value, as the C1 controls).
char32_t CodePointOf(const CodePage& page, unsigned char c);
// The bytes as UTF-8, for the places that must speak it (JSON, Hunspell).
std::string BytesToUtf8(const CodePage& page, std::string_view bytes);

}  // namespace tralvo
