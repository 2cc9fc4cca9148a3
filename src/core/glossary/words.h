// Words of UI texts for the glossary, the rules and the word counts. The
// matching works on UTF-8: a glossary is UTF-8, so each entry's bytes are
// converted from their document's code page before they are matched.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

// One word of a UTF-8 text: its bytes [begin, end) and its key, folded to
// lower case (Unicode case folding) with the accelerator "&" left out.
struct Word {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string key;
};

// The words of a UTF-8 text: runs of letters, digits and combining marks;
// an "&" before a letter stays inside the word ("&Open", "Sa&ve"), "&&" is
// a literal ampersand and ends it; an apostrophe between two letters joins
// them ("don't"). Invalid UTF-8 bytes end words.
std::vector<Word> SplitWords(std::string_view utf8);

// Unicode case folding of UTF-8 text ("STRASSE" and "straße" fold alike).
std::string FoldCase(std::string_view utf8);

// Reduces words to their stems with the Snowball stemmer of a language, so
// that "files" and "file" meet. Languages are named by ISO code or English
// name ("de", "de-DE", "german"); without a stemmer for the language a word
// is its own stem. Each thread uses stemmers and caches of its own, so one
// Stemmer may be shared by the checks' threads.
class Stemmer {
 public:
  explicit Stemmer(std::string_view language = {});
  bool HasStemmer() const { return !algorithm_.empty(); }
  const std::string& Language() const { return language_; }
  // The stem of a word key (already folded).
  std::string Stem(std::string_view key) const;

 private:
  std::string language_;   // as given
  std::string algorithm_;  // the Snowball name; "" for none
  int slot_;               // its number among the algorithms in use
};

// The stems of a text's words, in order.
std::vector<std::string> StemsOf(const Stemmer& stemmer, std::string_view utf8);

// Words counted as Unicode word boundaries count them (a word is a segment
// with letters, digits or ideographs); the accelerator "&" is dropped
// first, so "Sa&ve" is one word. Text in the code page given.
class CodePage;
long long CountWords(const CodePage& page, std::string_view bytes);
// The same over UTF-16 through ICU alone (the reference for the fast path).
long long CountWordsIcu(std::u16string_view text);

}  // namespace tralvo
