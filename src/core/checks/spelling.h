// The spelling check's dictionary: Hunspell over one of the dictionaries
// Debian's hunspell-* packages put in /usr/share/hunspell (or any .aff/.dic
// pair). Words come in as Windows-1252 and are handed to the dictionary in
// its own encoding.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Hunspell;

namespace tralvo {

class SpellChecker {
 public:
  // dictionary: a path without extension ("/x/de_DE"), or a name looked up
  // in /usr/share/hunspell ("de_DE"). nullptr and a message naming the
  // files when they cannot be read.
  static std::shared_ptr<SpellChecker> Open(const std::string& dictionary, std::string& error);
  ~SpellChecker();

  bool Knows(std::string_view cp1252Word) const;

 private:
  SpellChecker() = default;
  std::unique_ptr<Hunspell> hunspell_;
  bool utf8_ = true;
};

}  // namespace tralvo
