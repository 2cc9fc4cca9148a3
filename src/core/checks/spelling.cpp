/*
 * Wraps Hunspell for the spelling check. Open finds the .aff/.dic pair and reads the dictionary's
 * encoding; unless that encoding is UTF-8, Open opens iconv converters in both directions. Knows
 * and Suggest turn a word's code-page bytes into UTF-8, then pass them through Convert into the
 * dictionary's encoding, and Suggest converts the suggestions back. Hunspell calls and conversions
 * each hold their own mutex. SpellingWords cuts a line into the words to look up.
 */
#include "checks/spelling.h"

#include <hunspell.hxx>
#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "checks/text_scan.h"
#include "text/code_page.h"
#include "text/letter_case.h"

namespace tralvo {
namespace {

// Hunspell's names for 8-bit encodings that iconv spells otherwise.
std::string IconvName(const std::string& encoding) {
  // Names are compared upper-cased; a name not mapped here is passed on upper-cased.
  std::string upper;
  for (char c : encoding) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "MICROSOFT-CP1251") return "CP1251";
  if (upper == "TIS620" || upper == "TIS620-2533") return "TIS-620";
  if (upper == "ISCII-DEVANAGARI") return "ISCII-DEV";
  return upper;
}

bool IsUtf8Name(const std::string& encoding) { return IconvName(encoding) == "UTF-8" || IconvName(encoding) == "UTF8"; }

}  // namespace

std::shared_ptr<SpellChecker> SpellChecker::Open(const std::string& dictionary, std::string& error) {
  std::string base = dictionary;
  if (base.find('/') == std::string::npos) base = "/usr/share/hunspell/" + base;
  const std::string aff = base + ".aff", dic = base + ".dic";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec)) {
    error = "no Hunspell dictionary " + aff + " and " + dic;
    return nullptr;
  }
  // The constructor is private, which is why make_shared cannot be used here.
  std::shared_ptr<SpellChecker> checker(new SpellChecker());
  checker->hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  // Hunspell answers ISO8859-1 for an .aff file without a SET line.
  checker->encoding_ = checker->hunspell_->get_dict_encoding();
  checker->utf8_ = IsUtf8Name(checker->encoding_);
  if (!checker->utf8_) {
    const iconv_t cd = iconv_open(IconvName(checker->encoding_).c_str(), "UTF-8");
    // Without a converter into the dictionary's encoding no word could be looked up, so Open
    // fails. The way back is optional: without it, Convert refuses the null converter and Suggest
    // answers nothing.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      error = aff + ": the dictionary's encoding " + checker->encoding_ + " is not known here";
      return nullptr;
    }
    checker->toDictionary_ = cd;
    const iconv_t back = iconv_open("UTF-8", IconvName(checker->encoding_).c_str());
    if (back != reinterpret_cast<iconv_t>(-1)) checker->fromDictionary_ = back;
  }
  return checker;
}

SpellChecker::~SpellChecker() {
  if (toDictionary_) iconv_close(static_cast<iconv_t>(toDictionary_));
  if (fromDictionary_) iconv_close(static_cast<iconv_t>(fromDictionary_));
}

bool SpellChecker::Convert(void* converter, std::string in, std::string& out) const {
  if (utf8_) {
    out = std::move(in);
    return true;
  }
  if (!converter) return false;
  // Every character of a word takes at most four bytes in any encoding.
  out.assign(in.size() * 4 + 4, '\0');
  const std::lock_guard<std::mutex> lock(convert_);
  const auto cd = static_cast<iconv_t>(converter);
  // Resets the converter's shift state left by an earlier call, so each word starts from the
  // initial state.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* from = in.data();
  std::size_t inLeft = in.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  // A character the other encoding lacks (EILSEQ): no word of it.
  if (iconv(cd, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) return false;
  out.resize(out.size() - outLeft);
  return true;
}

bool SpellChecker::Knows(const CodePage& page, std::string_view word) const {
  std::string encoded;
  if (!Convert(toDictionary_, BytesToUtf8(page, word), encoded)) return false;
  const std::lock_guard<std::mutex> lock(hunspellLock_);
  return hunspell_->spell(encoded);
}

void SpellChecker::AddWords(const std::vector<std::string>& utf8Words) {
  for (const std::string& word : utf8Words) {
    std::string encoded;
    // Empty words, and words the dictionary's encoding cannot hold, are skipped. No lock is taken
    // here.
    if (!word.empty() && Convert(toDictionary_, word, encoded)) hunspell_->add(encoded);
  }
}

std::vector<std::string> SpellChecker::Suggest(const CodePage& page, std::string_view word, std::size_t most) const {
  std::string encoded;
  if (!Convert(toDictionary_, BytesToUtf8(page, word), encoded)) return {};
  std::vector<std::string> found;
  {
    const std::lock_guard<std::mutex> lock(hunspellLock_);
    // Only Hunspell's call is locked; the conversions back run after the lock is released, under
    // convert_.
    found = hunspell_->suggest(encoded);
  }
  std::vector<std::string> out;
  for (std::string& s : found) {
    std::string utf8, bytes;
    // A suggestion is dropped if either conversion fails, so `most` counts only the suggestions
    // kept.
    if (Convert(fromDictionary_, std::move(s), utf8) && page.FromUtf8(utf8, bytes)) out.push_back(std::move(bytes));
    if (out.size() >= most) break;
  }
  return out;
}

std::vector<SpellWord> SpellingWords(const CodePage& page, std::string_view line) {
  std::vector<SpellWord> words;
  const auto wordChar = [&page](unsigned char c) { return IsLetterByte(page, c) || (c >= '0' && c <= '9'); };
  std::size_t j = 0;
  while (j < line.size()) {
    if (!wordChar(static_cast<unsigned char>(line[j]))) {
      ++j;
      continue;
    }
    SpellWord w{j, {}};
    while (j < line.size()) {
      const auto c = static_cast<unsigned char>(line[j]);
      // An apostrophe or "&" stays inside a word only with a word byte before it and one after it.
      // Example: "Sa&ve" gives "Save" at the offset of "S", while in "&File" the "&" is skipped
      // and the word starts at "F".
      const bool inner = (c == '\'' || c == '&') && !w.text.empty() && j + 1 < line.size() &&
                         wordChar(static_cast<unsigned char>(line[j + 1]));
      if (!wordChar(c) && !inner) break;
      if (c != '&') w.text += line[j];
      ++j;
    }
    words.push_back(std::move(w));
  }
  return words;
}

}  // namespace tralvo
