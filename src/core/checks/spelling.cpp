#include "checks/spelling.h"

#include <hunspell.hxx>

#include <filesystem>

#include "checks/lint_report.h"

namespace tralvo {

std::shared_ptr<SpellChecker> SpellChecker::Open(const std::string& dictionary, std::string& error) {
  std::string base = dictionary;
  if (base.find('/') == std::string::npos) base = "/usr/share/hunspell/" + base;
  const std::string aff = base + ".aff", dic = base + ".dic";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec)) {
    error = "no Hunspell dictionary " + aff + " and " + dic;
    return nullptr;
  }
  std::shared_ptr<SpellChecker> checker(new SpellChecker());
  checker->hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  const std::string& encoding = checker->hunspell_->get_dict_encoding();
  checker->utf8_ = encoding == "UTF-8" || encoding == "utf-8";
  return checker;
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::Knows(std::string_view word) const {
  // A dictionary in an 8-bit encoding gets the bytes as they are: its
  // letters and Windows-1252's agree in Latin-1, which those dictionaries use.
  return hunspell_->spell(utf8_ ? Cp1252ToUtf8Bytes(word) : std::string(word));
}

}  // namespace tralvo
