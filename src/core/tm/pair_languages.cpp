/*
 * Keeps the language named for each translation path in an in-memory map that mirrors a line file.
 * Load rebuilds the map from "LANGUAGE<TAB>PATH" lines, Of looks a path up, and Set updates the
 * map and then rewrites the whole file from it. Because Set writes only what the map holds,
 * calling Set before Load replaces the file with this session's names alone.
 */
#include "tm/pair_languages.h"

#include <cerrno>
#include <filesystem>

#include "io/file_helpers.h"
#include "io/messages.h"
#include "text/lng_lines.h"
#include "tm/tm_memory.h"

namespace tralvo::tm {

bool PairLanguages::Load(std::string& error) {
  languages_.clear();
  // With no file name, nothing is read and the cleared map counts as success.
  if (file_.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return true;
  std::string bytes;
  int code = 0;
  if (!ReadFileBytes(file_, bytes, code)) {
    error = file_ + ": cannot read: " + SystemErrorText(code);
    return false;
  }
  ForEachLine(bytes, [this](std::string_view line) {
    const std::size_t tab = line.find('\t');
    // A line needs a non-empty language before the first tab and a non-empty path after it. When a
    // path appears twice, the later line's language wins.
    if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) return;  // not ours: skipped
    languages_[std::string(line.substr(tab + 1))] = NormalLanguage(line.substr(0, tab));
  });
  return true;
}

std::string PairLanguages::Of(const std::string& translationPath) const {
  const auto it = languages_.find(translationPath);
  return it == languages_.end() ? std::string() : it->second;
}

bool PairLanguages::Set(const std::string& translationPath, const std::string& language, std::string& error) {
  // A path with a line break cannot be written as one line: kept for the session.
  languages_[translationPath] = NormalLanguage(language);
  if (file_.empty() || translationPath.find_first_of("\r\n") != std::string::npos) return true;
  std::string bytes;
  // The whole map is written on every call, in the path order of std::map. Any other path holding
  // a line break is left out as well.
  for (const auto& [path, lang] : languages_)
    if (path.find_first_of("\r\n") == std::string::npos) bytes += lang + "\t" + path + "\n";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
  int code = 0;
  if (!WriteFileAtomic(file_, bytes, code, Flush::No)) {
    error = file_ + ": cannot write: " + SystemErrorText(code);
    return false;
  }
  return true;
}

}  // namespace tralvo::tm
