// The translator's own words for the spelling check ("Add to dictionary"),
// one UTF-8 word a line in the data folder, whatever the dictionary.
#pragma once

#include <string>
#include <vector>

inline constexpr const char kPersonalWordsFile[] = "words.txt";

class PersonalWords {
 public:
  // folder: ends in "/"; "" keeps no words.
  explicit PersonalWords(std::string folder) : folder_(std::move(folder)) {}

  // The words in the file (none when it is missing or unreadable).
  std::vector<std::string> Words() const;
  // Adds a word (UTF-8) to the file; false and the system's error code
  // when it cannot be written (the file then stays as it was).
  bool Add(const std::string& word, int& error) const;
  std::string Path() const { return folder_.empty() ? std::string() : folder_ + kPersonalWordsFile; }

 private:
  std::string folder_;
};
