// The language each translation file is in, as the translator named it
// once: a small file of Tralvo's own ("LANGUAGE<TAB>PATH" lines, paths as
// file-system bytes), so that saving a pair again files its units under the
// same language without asking.
#pragma once

#include <map>
#include <string>

namespace tralvo::tm {

class PairLanguages {
 public:
  // file: where the list is kept; "" keeps it for this session only.
  explicit PairLanguages(std::string file = {}) : file_(std::move(file)) {}

  // Reads the list; a missing file is an empty list. False with a message
  // naming the file when it cannot be read (the list stays empty).
  bool Load(std::string& error);
  // "" when the translation's language was never named.
  std::string Of(const std::string& translationPath) const;
  // Names it and writes the list (atomically); false with a message when
  // the file cannot be written (the name is still kept for this session).
  bool Set(const std::string& translationPath, const std::string& language, std::string& error);

 private:
  std::string file_;
  std::map<std::string, std::string> languages_;
};

}  // namespace tralvo::tm
