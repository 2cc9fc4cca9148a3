/*
 * Reads and rewrites the personal word file: Words splits it into lines, and Add reads the list
 * again, appends a word not yet in it and writes the whole list back.
 */
#include "ui/checks/personal_words.h"

#include <algorithm>
#include <filesystem>

#include "io/file_helpers.h"

std::vector<std::string> PersonalWords::Words() const {
  std::vector<std::string> words;
  std::string bytes;
  int error = 0;
  if (folder_.empty() || !tralvo::ReadFileBytes(Path(), bytes, error)) return words;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    std::string word = bytes.substr(from, end - from);
    // A line ended by CRLF loses its '\r' as well, and blank lines are skipped, so the bytes
    // "a\r\n\nb" give the two words a and b.
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (!word.empty()) words.push_back(std::move(word));
    // After the last line this steps one past the end and stops the loop, so a file without a
    // final newline still yields its last word.
    from = end + 1;
  }
  return words;
}

bool PersonalWords::Add(const std::string& word, int& error) const {
  // Nothing to store counts as success: no folder, an empty word, or one with a line break, which
  // would be read back as two lines.
  if (folder_.empty() || word.empty() || word.find_first_of("\r\n") != std::string::npos) return true;
  std::vector<std::string> words = Words();
  if (std::find(words.begin(), words.end(), word) != words.end()) return true;
  words.push_back(word);
  std::string bytes;
  for (const std::string& w : words) bytes += w + "\n";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return tralvo::WriteFileAtomic(Path(), bytes, error);
}
