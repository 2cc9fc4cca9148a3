/*
 * Splits UTF-8 text into case-folded word keys, stems them with Snowball stemmers and counts words
 * the way ICU's word boundaries do. SplitWords decodes UTF-8 itself, leaves accelerators out of
 * keys and folds non-ASCII keys through FoldCase. A Stemmer maps its language to an algorithm
 * once, then stems through a per-thread stemmer and cache found by a process-wide slot number.
 * CountWords drops "&" and then either counts ASCII directly or converts the code page's bytes to
 * UTF-16 for ICU.
 */
#include "glossary/words.h"

#include <libstemmer.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "text/code_page.h"

namespace tralvo {
namespace {

// The code point at s[i] and its length; an invalid byte is U+FFFD, one byte long.
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  length = 1;
  if (b < 0x80) return b;
  // n is the count of continuation bytes: one after 0xC2–0xDF, two after 0xE0–0xEF, three after
  // 0xF0–0xF7. A lead of 0x80–0xC1, or a sequence cut off by the end, is U+FFFD.
  int n = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (n < 0 || i + static_cast<std::size_t>(n) >= s.size())
    return 0xFFFD;
  // 0x3F >> n keeps the lead's payload bits: for C3 A9, c = 0xC3 & 0x1F = 3, then (3 << 6) | 0x29
  // = 0xE9.
  char32_t c = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((t & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (t & 0x3F);
  }
  length = static_cast<std::size_t>(n) + 1;
  return c;
}

bool IsWordChar(char32_t c) {
  // Only letters and digits in ASCII, so "_" splits words here, unlike in CountAsciiWords.
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  if (c == 0xFFFD) return false;
  return u_isalnum(static_cast<UChar32>(c)) || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) ||
         u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK ||
         u_charType(static_cast<UChar32>(c)) == U_COMBINING_SPACING_MARK;
}

bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }

// The Snowball name of a language, or "" when it has no stemmer.
std::string AlgorithmOf(std::string_view language) {
  std::string name;
  for (char c : language) {
    // Only the part before "-", "_" or "." counts, lowercased: "de-DE" and "de_DE.UTF-8" both
    // become "de".
    if (c == '-' || c == '_' || c == '.') break;
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (name.empty()) return {};
  for (const char** l = sb_stemmer_list(); *l; ++l)
    if (name == *l) return name;
  // ISO codes: libstemmer takes them too; asked once to learn the answer.
  if (sb_stemmer* s = sb_stemmer_new(name.c_str(), "UTF_8")) {
    sb_stemmer_delete(s);
    return name;
  }
  return {};
}

// A thread's stemmer of one language and the stems it has worked out.
struct ThreadStemmer {
  sb_stemmer* stemmer = nullptr;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The transparent hash and std::equal_to<> let find take a string_view without building a
  // std::string.
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> cache;
  ~ThreadStemmer() {
    if (stemmer) sb_stemmer_delete(stemmer);
  }
};

// Each algorithm has a number for the process; each thread keeps its
// stemmers by that number (a word's stem is looked up millions of times).
std::mutex slotsMutex;
std::vector<std::string> slotNames;
// Slots only grow and are never reused, so a number stays valid for the process; the mutex guards
// only this lookup, not stemming.
int SlotOf(const std::string& algorithm) {
  const std::lock_guard<std::mutex> lock(slotsMutex);
  for (std::size_t i = 0; i < slotNames.size(); ++i)
    if (slotNames[i] == algorithm) return static_cast<int>(i);
  slotNames.push_back(algorithm);
  return static_cast<int>(slotNames.size() - 1);
}

ThreadStemmer& StemmerFor(int slot, const std::string& algorithm) {
  // unique_ptr keeps each ThreadStemmer at one address as the vector grows. The stemmer is made on
  // first use and stays null if sb_stemmer_new fails, which Stem checks.
  thread_local std::vector<std::unique_ptr<ThreadStemmer>> stemmers;
  if (stemmers.size() <= static_cast<std::size_t>(slot)) stemmers.resize(static_cast<std::size_t>(slot) + 1);
  auto& s = stemmers[static_cast<std::size_t>(slot)];
  if (!s) {
    s = std::make_unique<ThreadStemmer>();
    s->stemmer = sb_stemmer_new(algorithm.c_str(), "UTF_8");
  }
  return *s;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string out;
  // Plain tolower for ASCII-only text; anything else gets ICU's full case folding, which turns "ß"
  // into "ss".
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out.resize(utf8.size());
    std::transform(utf8.begin(), utf8.end(), out.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return out;
  }
  icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())))
      .foldCase()
      .toUTF8String(out);
  return out;
}

std::vector<Word> SplitWords(std::string_view s) {
  std::vector<Word> words;
  words.reserve(8);
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t len = 0;
    char32_t c = DecodeAt(s, i, len);
    // An accelerator before a letter starts the word.
    const bool amp = c == '&' && i + 1 < s.size() && s[i + 1] != '&';
    if (amp) {
      std::size_t l2 = 0;
      if (!IsWordChar(DecodeAt(s, i + 1, l2))) {
        i += 1;
        continue;
      }
    } else if (c == '&') {  // "&&": a literal ampersand
      i += 2;
      continue;
    }
    if (!amp && !IsWordChar(c)) {
      i += len;
      continue;
    }
    Word w;
    // A word begins at its accelerator: "&Open file" gives "open" over [0, 5) and "file" over [6,
    // 10).
    w.begin = i;
    std::string& raw = w.key;
    bool ascii = true;
    while (i < s.size()) {
      c = DecodeAt(s, i, len);
      if (c == '&' && i + 1 < s.size() && s[i + 1] != '&') {
        std::size_t l2 = 0;
        if (!IsWordChar(DecodeAt(s, i + 1, l2))) break;
        i += 1;  // the accelerator is no part of the key
        continue;
      }
      // An apostrophe joins only between word characters and is stored as ASCII, so "don’t" and
      // "don't" share a key.
      if (IsApostrophe(c) && !raw.empty() && i + len < s.size()) {
        std::size_t l2 = 0;
        if (!IsWordChar(DecodeAt(s, i + len, l2))) break;
        raw += '\'';
        i += len;
        continue;
      }
      if (!IsWordChar(c)) break;
      // ASCII is lowercased while copying; other bytes are copied unchanged, and the whole key is
      // folded once below.
      if (c < 0x80) {
        raw += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
      } else {
        ascii = false;
        raw.append(s.substr(i, len));
      }
      i += len;
    }
    w.end = i;
    if (!ascii) w.key = FoldCase(raw);
    if (!w.key.empty()) words.push_back(std::move(w));
  }
  return words;
}

Stemmer::Stemmer(std::string_view language)
    : language_(language), algorithm_(AlgorithmOf(language)), slot_(algorithm_.empty() ? -1 : SlotOf(algorithm_)) {}

std::string Stemmer::Stem(std::string_view key) const {
  if (algorithm_.empty()) return std::string(key);
  ThreadStemmer& t = StemmerFor(slot_, algorithm_);
  if (!t.stemmer) return std::string(key);
  if (auto it = t.cache.find(key); it != t.cache.end()) return it->second;
  const sb_symbol* stem =
      sb_stemmer_stem(t.stemmer, reinterpret_cast<const sb_symbol*>(key.data()), static_cast<int>(key.size()));
  // A null result keeps the word as its own stem.
  std::string out = stem ? std::string(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(t.stemmer)))
                         : std::string(key);
  if (t.cache.size() > 200000) t.cache.clear();  // a bound for endless streams of new words
  t.cache.emplace(std::string(key), out);
  return out;
}

std::vector<std::string> StemsOf(const Stemmer& stemmer, std::string_view utf8) {
  std::vector<std::string> stems;
  for (const Word& w : SplitWords(utf8)) stems.push_back(stemmer.Stem(w.key));
  return stems;
}

namespace {

// Word boundaries for ASCII text by the same rules ICU applies (letters and
// digits join, one "." or "'" between letters and one "," ";" "." or
// "'" between digits stay inside a word, "_" joins), without its set-up
// cost per text: most UI texts are ASCII. (The root locale's rules leave
// the colon out of words.)
enum class Kind { Letter, Digit, Underscore, MidLetter, MidNum, MidNumLet, Other };
Kind KindOf(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Kind::Letter;
  if (c >= '0' && c <= '9') return Kind::Digit;
  switch (c) {
    case '_': return Kind::Underscore;
    case ',': case ';': return Kind::MidNum;
    case '.': case '\'': return Kind::MidNumLet;
    default: return Kind::Other;
  }
}

bool Joins(Kind k) { return k == Kind::Letter || k == Kind::Digit || k == Kind::Underscore; }

long long CountAsciiWords(std::string_view s) {
  long long words = 0;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const Kind k = KindOf(s[i]);
    if (!Joins(k)) {
      ++i;
      continue;
    }
    Kind last = k;
    const std::size_t start = i;
    ++i;
    while (i < n) {
      const Kind c = KindOf(s[i]);
      if (Joins(c)) {
        last = c;
        ++i;
        continue;
      }
      // A middle mark stays inside only between two letters (not "," ";") or two digits: "v1.2 ok"
      // is 2 words, "a,b" 2, "3,5" 1.
      if (i + 1 < n && (c == Kind::MidLetter || c == Kind::MidNum || c == Kind::MidNumLet)) {
        const Kind next = KindOf(s[i + 1]);
        const bool letters = last == Kind::Letter && next == Kind::Letter && c != Kind::MidNum;
        const bool digits = last == Kind::Digit && next == Kind::Digit && c != Kind::MidLetter;
        if (letters || digits) {
          i += 1;
          continue;
        }
      }
      break;
    }
    // A lone "_" is no word for ICU, a run of them is.
    if (i - start > 1 || k != Kind::Underscore) ++words;
  }
  return words;
}

}  // namespace

long long CountWordsIcu(std::u16string_view text) {
  // One iterator per thread, on the root locale; if creating it fails, every count is 0.
  thread_local std::unique_ptr<icu::BreakIterator> words = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) b.reset();
    return b;
  }();
  if (!words || text.empty()) return 0;
  // The read-only aliasing constructor wraps text without copying it.
  const icu::UnicodeString us(false, text.data(), static_cast<int32_t>(text.size()));
  words->setText(us);
  long long n = 0;
  // A boundary adds a word when the segment before it has a word status; spaces and punctuation
  // have UBRK_WORD_NONE.
  for (int32_t p = words->first(); p != icu::BreakIterator::DONE; p = words->next())
    if (words->getRuleStatus() != UBRK_WORD_NONE) ++n;
  return n;
}

long long CountWords(const CodePage& page, std::string_view bytes) {
  bool ascii = true, amp = false;
  for (char c : bytes) {
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    amp = amp || c == '&';
  }
  std::string dropped;
  // Every "&" goes, "&&" included; bytes now views dropped, which lives to the end of the call.
  if (amp) {
    dropped.reserve(bytes.size());
    for (char c : bytes)
      if (c != '&') dropped += c;
    bytes = dropped;
  }
  if (ascii) return CountAsciiWords(bytes);
  std::u16string text;
  text.reserve(bytes.size());
  // Each byte is one character of the code page; code points above U+FFFF become surrogate pairs,
  // e.g. U+1F600 gives D83D DE00.
  for (char c : bytes) {
    const char32_t cp = page.CodePoint(static_cast<unsigned char>(c));
    if (cp < 0x10000) {
      text += static_cast<char16_t>(cp);
    } else {
      text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return CountWordsIcu(text);
}

}  // namespace tralvo
