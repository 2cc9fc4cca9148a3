// The spelling check's dictionary: Hunspell over one of the dictionaries
// Debian's hunspell-* packages put in /usr/share/hunspell (or any .aff/.dic
// pair). Words come in as bytes of the code page in force and are handed to
// the dictionary in its own encoding (the "SET" line of its .aff file:
// UTF-8, ISO8859-x, KOI8-R ...).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace tralvo {

class CodePage;

class SpellChecker {
 public:
  // dictionary: a path without extension ("/x/de_DE"), or a name looked up
  // in /usr/share/hunspell ("de_DE"). nullptr and a message naming the
  // files when they cannot be read, or the encoding when it is unknown.
  static std::shared_ptr<SpellChecker> Open(const std::string& dictionary, std::string& error);
  ~SpellChecker();

  // A word in the code page given. A word with a character the
  // dictionary's encoding cannot hold is unknown.
  bool Knows(const CodePage& page, std::string_view word) const;
  // Words (UTF-8) the dictionary is to know as well: the translator's own
  // list. Only before the checker is handed to the checks.
  void AddWords(const std::vector<std::string>& utf8Words);
  // Hunspell's suggestions for a word in the code page given, at most
  // `most`, in that code page; those it cannot hold are left out.
  std::vector<std::string> Suggest(const CodePage& page, std::string_view word, std::size_t most = 8) const;
  // The dictionary's encoding as its .aff file names it.
  const std::string& Encoding() const { return encoding_; }

 private:
  SpellChecker() = default;
  std::unique_ptr<Hunspell> hunspell_;
  std::string encoding_;
  bool utf8_ = true;
  // UTF-8 to the dictionary's encoding; iconv keeps state, so one call at a time.
  void* toDictionary_ = nullptr;
  void* fromDictionary_ = nullptr;
  mutable std::mutex convert_;
  // Hunspell's lookups share caches: one call at a time.
  mutable std::mutex hunspellLock_;
  // UTF-8 to the dictionary's encoding and back; false for a character the
  // other side lacks.
  bool Convert(void* cd, std::string in, std::string& out) const;
};

// The words of a line as Hunspell's own tokenizer reads them: runs of
// letters and digits, with apostrophes inside ("don't", "l'homme"); "&"
// inside a word (an accelerator) is left out. Each word with its offset.
struct SpellWord {
  std::size_t at;
  std::string text;
};
std::vector<SpellWord> SpellingWords(const CodePage& page, std::string_view line);

}  // namespace tralvo
