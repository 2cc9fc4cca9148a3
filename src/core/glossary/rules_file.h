// The translator's own rules, one a line (UTF-8; see the README):
//   # a comment                    (and empty lines)
//   WORD OR PHRASE                  forbidden, as whole words, ignoring case
//   forbid: WORD OR PHRASE          the same, for a phrase that starts like a keyword
//   require: WORD                   where the original has it, the translation keeps it
//   require: SOURCE => TARGET       where the original has SOURCE, the translation has TARGET
//   regex: /EXPRESSION/[i] MESSAGE  a translation that matches is reported with MESSAGE
#pragma once

#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "glossary/words.h"

namespace tralvo {

class CodePage;

class RulesFile {
 public:
  // Null with `error` naming the file (or the line) and the problem.
  static std::shared_ptr<RulesFile> Load(const std::string& path, std::string& error);
  static std::shared_ptr<RulesFile> FromText(std::string_view utf8, std::string& error);

  struct Violation {
    std::size_t at = 0;  // byte offset in the translation (its code page)
    std::string message;  // UTF-8
  };
  // The rules broken by one entry's translation; both texts in `page`.
  std::vector<Violation> Check(const CodePage& page, std::string_view original, std::string_view translation) const;
  bool Empty() const { return forbidden_.empty() && required_.empty() && patterns_.empty(); }

 private:
  struct Phrase {
    std::string text;               // as written
    std::vector<std::string> keys;  // its words, folded
  };
  struct Required {
    Phrase source, target;
  };
  struct Pattern {
    std::string text;
    std::regex re;
    std::string message;
  };
  std::vector<Phrase> forbidden_;
  std::vector<Required> required_;
  std::vector<Pattern> patterns_;
};

}  // namespace tralvo
