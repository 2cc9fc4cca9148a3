// The single-byte code page that every 8-bit text is in: LNG sources,
// translations, modules, the clipboard's bytes and the pages written.
//
// Text in the core stays bytes; a CodePage only says what a byte means
// (letter case, order, the character it shows) and converts at the edge
// where text must be Unicode (the panes hold UTF-8). There is no code page
// "in force": every conversion, comparison and check is given the code page
// its text is in (its document's, a module's). The pages are tables that
// never change, so threads share them freely.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tralvo {

inline constexpr int kDefaultCodePage = 1252;

// A character that the code page cannot hold (or U+0000, which no text
// line may hold), with its place: line and column count from 1, the column
// in characters; lines end at CR LF, CR or LF. Invalid UTF-8 is reported as
// U+FFFD at its place.
struct EncodeProblem {
  int line = 0;
  int column = 0;
  char32_t character = 0;
};

// What becomes of a character without a byte.
enum class Unmapped {
  kRefuse,              // the conversion fails and names the first one
  kQuestionMark,        // "?" (for texts that are only shown)
  kCharacterReference,  // "&#937;" (for HTML pages)
  kUndefinedByte,       // PlaceholderByte(), so a check reports it in place
};

namespace code_page_data {
struct PageTables;
}

class CodePage {
 public:
  CodePage(const code_page_data::PageTables& tables, int index);

  int Number() const;
  // "Central European", "Western" ...
  std::string_view Name() const;
  // The place in AllCodePages(), for tables kept per code page.
  int Index() const { return index_; }

  char32_t CodePoint(unsigned char byte) const;
  // False for a byte the code page leaves undefined (0x81 in 1252 ...).
  bool IsDefined(unsigned char byte) const;
  // The first undefined byte, or SUB (0x1A) in a code page that defines
  // them all (1256): a byte that stands for a character without one.
  unsigned char PlaceholderByte() const;
  // The byte of a code point, or -1.
  int ByteOf(char32_t codePoint) const;
  unsigned char Upper(unsigned char byte) const { return upper_[byte]; }
  unsigned char Lower(unsigned char byte) const { return lower_[byte]; }
  const std::array<unsigned char, 256>& UpperTable() const { return upper_; }
  const std::array<unsigned char, 256>& LowerTable() const { return lower_; }
  // 'A'-'Z' for a letter with a Latin base, above 'Z' for other letters, 0
  // for a non-letter.
  unsigned char LetterBase(unsigned char byte) const;

  // Bytes to UTF-8; every byte converts, and converts back to itself.
  std::string ToUtf8(std::string_view bytes) const;
  void AppendUtf8(std::string_view bytes, std::string& out) const;
  // The length of that UTF-8, in bytes.
  std::size_t Utf8Size(std::string_view bytes) const;

  // UTF-8 to bytes. With kRefuse: false and the first character without a
  // byte in *problem, out untouched; never a substitute byte. With
  // kUndefinedByte, `substituted` (when given) gets each substitute's
  // offset in out and the character it stands for.
  bool FromUtf8(std::string_view utf8, std::string& out, EncodeProblem* problem = nullptr,
                Unmapped unmapped = Unmapped::kRefuse,
                std::vector<std::pair<std::size_t, char32_t>>* substituted = nullptr) const;

 private:
  const code_page_data::PageTables& tables_;
  int index_;
  std::array<unsigned char, 256> upper_{};
  std::array<unsigned char, 256> lower_{};
  // UTF-8 of each byte: length in the low byte, the bytes above it.
  std::array<std::uint32_t, 256> utf8_{};
  // Code point -> byte for U+0080-U+FFFF: blockOf_[cp >> 8] picks a block
  // of 256 bytes, 0 in a block meaning none (block 0 is all zero).
  std::array<std::uint8_t, 256> blockOf_{};
  std::vector<std::array<std::uint8_t, 256>> blocks_;
  // The same for U+0080-U+07FF, the two-byte characters, in one table.
  std::array<std::uint8_t, 0x800> twoByte_{};
};

inline constexpr int kCodePageCount = 10;

// Every code page, in menu order (1250 ... 1258, 874).
std::span<const CodePage* const> AllCodePages();

// A table derived from each code page, for a cache kept per code page:
// tables[page.Index()].
template <class T, class Make>
std::array<T, kCodePageCount> ForEachCodePage(Make make) {
  std::array<T, kCodePageCount> tables{};
  for (const CodePage* page : AllCodePages()) tables[page->Index()] = make(*page);
  return tables;
}
// nullptr when the number names none of them.
const CodePage* FindCodePage(int number);

// Windows-1252, for text that has no code page of its own yet.
const CodePage& DefaultCodePage();
// The code page of a number, or 1252 when it names none of them.
const CodePage& CodePageOrDefault(int number);

// Valid UTF-8 with at least one character beyond ASCII: most likely not an
// LNG source, which is 8-bit text in a code page.
bool LooksLikeUtf8Text(std::string_view bytes);

}  // namespace tralvo
