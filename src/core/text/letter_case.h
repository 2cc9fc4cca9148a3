// Letter case over the bytes of the code page in force (code_page.h;
// Windows-1252 unless the user chose another). Every text in the core is a
// byte string in that code page; these helpers never convert it.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

// Upper-case form of one byte in the code page in force: the letters that
// have a partner of the other case there (in 1252 the ASCII letters, the
// accented letters of 0xE0-0xFE but not the division sign 0xF7, and the
// pairs š/Š, œ/Œ, ž/Ž, ÿ/Ÿ). Everything else maps to itself.
unsigned char UpperByte(unsigned char c);
unsigned char LowerByte(unsigned char c);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Whole-text equality without regard to letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The Unicode code point of a byte in the code page in force; a byte the
// code page leaves undefined keeps a code point of its own (in 1252 the
// five bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their value, as the C1
// controls).
char32_t CodePointOf(unsigned char c);
// The bytes as UTF-8, for the places that must speak it (JSON, Hunspell).
std::string BytesToUtf8(std::string_view bytes);

}  // namespace tralvo
