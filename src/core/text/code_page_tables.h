// The raw tables of the single-byte code pages, written by
// src/tools/gen_code_pages.py. Use them through code_page.h.
#pragma once

namespace tralvo::code_page_data {

struct PageTables {
  int number;
  const char* name;  // English, as the menu shows it after the number
  // Every byte has its own code point; a byte the code page leaves undefined
  // has one that no defined byte uses (U+0080-U+009F, or U+F7xx).
  char32_t codePoints[256];
  unsigned char upper[256];
  unsigned char lower[256];
  // For the index order: 'A'-'Z' for a letter with a Latin base letter, a
  // rank above 'Z' for any other letter, 0 for a non-letter.
  unsigned char letterBase[256];
};

inline constexpr int kPageCount = 10;
// In the order the menu lists them: 1250 to 1258, then 874.
extern const PageTables* const kAll[kPageCount];

}  // namespace tralvo::code_page_data
