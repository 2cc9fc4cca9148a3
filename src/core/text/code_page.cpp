/*
 * Builds each single-byte code page from its generated tables and converts between its bytes and
 * UTF-8. The constructor derives the case tables, one UTF-8 entry per byte for bytes to UTF-8, and
 * two reverse maps (a block table and a flat two-byte table) for UTF-8 to bytes. A registry, built
 * on first use, owns one CodePage per table in menu order. ToUtf8, AppendUtf8 and Utf8Size read
 * the per-byte entries. FromUtf8 tries the two-byte table first and uses Decode plus ByteOf for
 * the rest, and both directions step over eight plain ASCII bytes at a time.
 */
#include "text/code_page.h"

#include <bit>
#include <cstring>
#include <memory>

#include "text/code_page_tables.h"

// The registry's arrays are sized by kCodePageCount and filled from kAll, so the two counts must
// agree.
static_assert(tralvo::kCodePageCount == tralvo::code_page_data::kPageCount);
// The UTF-8 of a byte is stored as one little-endian word.
static_assert(std::endian::native == std::endian::little);

namespace tralvo {

namespace {

// Per-byte masks for testing eight bytes at once: the high bit of every byte, and a 1 in every
// byte.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

// memcpy makes an unaligned eight-byte read well defined.
std::uint64_t Load8(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Eight ASCII bytes, none of them NUL.
bool PlainAscii8(std::uint64_t w) { return ((w & kHighBits) | ((w - kLowBits) & ~w & kHighBits)) == 0; }

// The low byte is the length and the UTF-8 bytes follow in order, e.g. U+00E9 becomes C3 A9,
// stored as 0x00A9C302; at most three bytes, which covers code points up to U+FFFF.
std::uint32_t Utf8Entry(char32_t c) {
  if (c < 0x80) return static_cast<std::uint32_t>(c) << 8 | 1;
  if (c < 0x800) return (0xC0 | (c >> 6)) << 8 | (0x80 | (c & 0x3F)) << 16 | 2;
  return (0xE0 | (c >> 12)) << 8 | (0x80 | ((c >> 6) & 0x3F)) << 16 | (0x80 | (c & 0x3F)) << 24 | 3;
}

// One UTF-8 character at p (n bytes left): its code point and length, or
// U+FFFD and 1 for a malformed sequence.
char32_t Decode(const unsigned char* p, std::size_t n, std::size_t& length) {
  const unsigned char c = p[0];
  length = 1;
  if (c < 0x80) return c;
  std::size_t need;
  char32_t cp, min;
  if ((c & 0xE0) == 0xC0) need = 1, cp = c & 0x1F, min = 0x80;
  else if ((c & 0xF0) == 0xE0) need = 2, cp = c & 0x0F, min = 0x800;
  else if ((c & 0xF8) == 0xF0) need = 3, cp = c & 0x07, min = 0x10000;
  else return 0xFFFD;
  // n counts the lead byte, so a lead that needs three continuation bytes with only three bytes
  // left fails here.
  if (need >= n) return 0xFFFD;
  for (std::size_t k = 1; k <= need; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (p[k] & 0x3F);
  }
  // Overlong forms, values past U+10FFFF and surrogates are rejected; length stays 1, so the
  // caller steps over the lead byte only.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  length = need + 1;
  return cp;
}

// Line and column (from 1, in characters) of the character at `at`.
EncodeProblem PlaceOf(std::string_view utf8, std::size_t at, char32_t character) {
  EncodeProblem p{1, 0, character};
  for (std::size_t i = 0; i < at; ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\r' || c == '\n') {
      // CR LF counts as one line break, a lone CR or LF as one each.
      if (c == '\r' && i + 1 < at && utf8[i + 1] == '\n') ++i;
      ++p.line;
      p.column = 0;
    } else if ((c & 0xC0) != 0x80) {
      // Continuation bytes are not counted, so the column is in characters.
      ++p.column;
    }
  }
  ++p.column;
  return p;
}

struct Registry {
  std::array<std::unique_ptr<CodePage>, kCodePageCount> pages;
  std::array<const CodePage*, kCodePageCount> order{};
  const CodePage* fallback = nullptr;
  // Built on the first Pages() call; a function-local static is initialized once, even with
  // several threads. fallback becomes the page numbered kDefaultCodePage.
  Registry() {
    for (int i = 0; i < kCodePageCount; ++i) {
      pages[i] = std::make_unique<CodePage>(*code_page_data::kAll[i], i);
      order[i] = pages[i].get();
      if (order[i]->Number() == kDefaultCodePage) fallback = order[i];
    }
  }
};

const Registry& Pages() {
  static const Registry registry;
  return registry;
}

}  // namespace

CodePage::CodePage(const code_page_data::PageTables& tables, int index) : tables_(tables), index_(index) {
  // Block 0 stays all zero, so every blockOf_ entry left at 0 leads to "no byte".
  blocks_.emplace_back();
  blocks_.front().fill(0);
  for (int b = 0; b < 256; ++b) {
    upper_[b] = tables.upper[b];
    lower_[b] = tables.lower[b];
    const char32_t cp = tables.codePoints[b];
    utf8_[b] = Utf8Entry(cp);
    // ASCII needs no reverse entry, because ByteOf and FromUtf8 handle it directly.
    if (cp < 0x80) continue;
    std::uint8_t& block = blockOf_[cp >> 8];
    if (block == 0) {
      // A new block takes the next index; blockOf_ holds uint8_t, so at most 255 blocks fit
      // besides block 0.
      block = static_cast<std::uint8_t>(blocks_.size());
      blocks_.emplace_back();
      blocks_.back().fill(0);
    }
    // A byte sharing a code point with an earlier one would overwrite it; the tables give each
    // byte its own code point.
    blocks_[block][cp & 0xFF] = static_cast<std::uint8_t>(b);
    // Also stored in the flat table that FromUtf8's two-byte fast path reads.
    if (cp < 0x800) twoByte_[cp] = static_cast<std::uint8_t>(b);
  }
}

int CodePage::Number() const { return tables_.number; }
std::string_view CodePage::Name() const { return tables_.name; }
char32_t CodePage::CodePoint(unsigned char byte) const { return tables_.codePoints[byte]; }
bool CodePage::IsDefined(unsigned char byte) const {
  const char32_t cp = tables_.codePoints[byte];
  // Undefined bytes carry code points in U+0080-U+009F or U+F700-U+F7FF, which no defined byte
  // uses.
  return !(cp >= 0x80 && cp < 0xA0) && !(cp >= 0xF700 && cp < 0xF800);
}
// Scans upward from 0x80 on each call.
unsigned char CodePage::PlaceholderByte() const {
  for (int b = 0x80; b < 256; ++b)
    if (!IsDefined(static_cast<unsigned char>(b))) return static_cast<unsigned char>(b);
  // Every byte is defined: SUB stands in.
  return 0x1A;
}
unsigned char CodePage::LetterBase(unsigned char byte) const { return tables_.letterBase[byte]; }

int CodePage::ByteOf(char32_t cp) const {
  if (cp == 0) return -1;  // no text line holds a NUL
  if (cp < 0x80) return static_cast<int>(cp);
  // The block table covers only U+0080-U+FFFF.
  if (cp > 0xFFFF) return -1;
  const std::uint8_t b = blocks_[blockOf_[cp >> 8]][cp & 0xFF];
  return b ? b : -1;
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
  std::string out;
  AppendUtf8(bytes, out);
  return out;
}

std::size_t CodePage::Utf8Size(std::string_view bytes) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::uint32_t* table = utf8_.data();
  std::size_t extra = 0, i = 0;
  // A word with no high bit adds nothing; otherwise each byte adds its UTF-8 length minus 1, e.g.
  // one é in 1252 adds 1.
  for (; i + 8 <= n; i += 8) {
    if ((Load8(p + i) & kHighBits) == 0) continue;
    for (std::size_t k = 0; k < 8; ++k) extra += (table[p[i + k]] & 0xFF) - 1;
  }
  for (; i < n; ++i) extra += (table[p[i]] & 0xFF) - 1;
  return n + extra;
}

void CodePage::AppendUtf8(std::string_view bytes, std::string& out) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::uint32_t* table = utf8_.data();
  std::size_t i = 0;
  // The exact length first, so the text is written once, in place.
  const std::size_t start = out.size(), total = start + Utf8Size(bytes);
  // Three bytes of slack: every character is stored as four bytes and the
  // next one overwrites what lies beyond its length.
  out.resize(total + 3);
  char* d = out.data() + start;
  // Writes all four bytes of the entry and advances only by its length; the three bytes of slack
  // absorb the overrun of the last character.
  auto put = [table](char*& to, unsigned char c) {
    const std::uint32_t e = table[c];
    const std::uint32_t code = e >> 8;
    std::memcpy(to, &code, 4);
    to += e & 0xFF;
  };
  for (i = 0; i + 8 <= n; i += 8) {
    // Eight ASCII bytes are their own UTF-8 and are copied as they are.
    if ((Load8(p + i) & kHighBits) == 0) {
      std::memcpy(d, p + i, 8);
      d += 8;
      continue;
    }
    for (std::size_t k = 0; k < 8; ++k) put(d, p[i + k]);
  }
  for (; i < n; ++i) put(d, p[i]);
  // Drops the slack.
  out.resize(total);
}

bool CodePage::FromUtf8(std::string_view utf8, std::string& out, EncodeProblem* problem, Unmapped unmapped,
                        std::vector<std::pair<std::size_t, char32_t>>* substituted) const {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  const std::uint8_t* twoByte = twoByte_.data();
  // Every UTF-8 character has at least one byte and becomes at most one byte, so n is enough
  // unless a character reference grows the buffer.
  std::string result(n, '\0');  // never longer, but for character references
  char* d = result.data();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c >= 0x80) {
      // Two-byte characters (most letters of every code page but Thai) by
      // one table look-up.
      if ((c & 0xE0) == 0xC0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
        const unsigned cp = (c & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu);
        // cp >= 0x80 sends overlong two-byte forms of ASCII on to Decode, which rejects them; a
        // zero entry means the page has no byte, which is decided again below.
        if (cp >= 0x80 && twoByte[cp]) {
          *d++ = static_cast<char>(twoByte[cp]);
          i += 2;
          continue;
        }
      }
    } else if (c != 0) {
      // PlainAscii8 rules out NUL, which must go through ByteOf and the unmapped handling.
      if (i + 8 <= n && PlainAscii8(Load8(p + i))) {
        std::memcpy(d, p + i, 8);
        d += 8;
        i += 8;
      } else {
        *d++ = static_cast<char>(c);
        ++i;
      }
      continue;
    }
    // Reached for NUL, three- and four-byte characters, unmapped two-byte ones and malformed
    // input, which decodes as U+FFFD.
    std::size_t length;
    const char32_t cp = Decode(p + i, n - i, length);
    const int b = ByteOf(cp);
    if (b >= 0) {
      *d++ = static_cast<char>(b);
    } else if (unmapped == Unmapped::kRefuse) {
      // result is local, so returning here leaves out unchanged.
      if (problem) *problem = PlaceOf(utf8, i, cp);
      return false;
    } else if (unmapped == Unmapped::kQuestionMark) {
      *d++ = '?';
    } else if (unmapped == Unmapped::kUndefinedByte) {
      // The offset is in the output, where the placeholder is written next.
      if (substituted) substituted->emplace_back(static_cast<std::size_t>(d - result.data()), cp);
      *d++ = static_cast<char>(PlaceholderByte());
    } else {
      const std::string ref = "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
      const std::size_t o = static_cast<std::size_t>(d - result.data());
      // Room for the reference plus one byte for each input byte still left.
      result.resize(o + ref.size() + (n - i));
      // resize may move the buffer, so d is rebuilt from its offset.
      d = result.data() + o;
      std::memcpy(d, ref.data(), ref.size());
      d += ref.size();
    }
    i += length;
  }
  result.resize(static_cast<std::size_t>(d - result.data()));
  out = std::move(result);
  return true;
}

std::span<const CodePage* const> AllCodePages() { return Pages().order; }

// A linear scan over every registered page.
const CodePage* FindCodePage(int number) {
  for (const CodePage* page : Pages().order)
    if (page->Number() == number) return page;
  return nullptr;
}

const CodePage& DefaultCodePage() { return *Pages().fallback; }

const CodePage& CodePageOrDefault(int number) {
  const CodePage* page = FindCodePage(number);
  return page ? *page : DefaultCodePage();
}

bool LooksLikeUtf8Text(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  bool beyondAscii = false;
  for (std::size_t i = 0; i < n;) {
    // Eight ASCII bytes are skipped: they are valid but are not beyond ASCII.
    if (i + 8 <= n && (Load8(p + i) & kHighBits) == 0) {
      i += 8;
      continue;
    }
    std::size_t length;
    const char32_t cp = Decode(p + i, n - i, length);
    // A real U+FFFD decodes with length 3, so length 1 with a high lead byte means malformed
    // input.
    if (cp == 0xFFFD && length == 1 && p[i] >= 0x80) return false;
    beyondAscii = beyondAscii || cp >= 0x80;
    i += length;
  }
  // Pure ASCII, empty text included, answers false.
  return beyondAscii;
}

}  // namespace tralvo
