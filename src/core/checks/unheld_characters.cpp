/*
 * Maps each line of check bytes to the characters its substituted bytes stand for, so a code-page
 * finding can name the typed character. CheckBytesOfUtf8 converts the window's UTF-8 and notes
 * each substitution with Note. A check later reads it back with At, using the same line bytes as
 * the key, and FindingMessageUtf8 puts the character in front of the message's code. Note and At
 * share one map under one mutex.
 */
#include "checks/unheld_characters.h"

#include <algorithm>

#include "checks/finding.h"
#include "text/code_page.h"
#include "text/utf8_char.h"

namespace tralvo {

void UnheldCharacters::Note(std::string_view line, std::size_t at, char32_t character) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Once kMaxLines distinct lines are held, the whole map is dropped rather than pruned, so At
  // answers 0 for every earlier note.
  if (lines_.size() >= kMaxLines) lines_.clear();
  auto& places = lines_[std::string(line)];
  // A second note at the same column replaces the character.
  for (auto& p : places)
    if (p.first == at) {
      p.second = character;
      return;
    }
  places.emplace_back(static_cast<std::uint32_t>(at), character);
}

char32_t UnheldCharacters::At(std::string_view line, std::size_t at) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = lines_.find(std::string(line));
  if (it == lines_.end()) return 0;
  for (const auto& p : it->second)
    if (p.first == at) return p.second;
  return 0;
}

std::string CheckBytesOfUtf8(const CodePage& page, std::string_view utf8, UnheldCharacters* unheld) {
  std::string out;
  std::vector<std::pair<std::size_t, char32_t>> substituted;
  page.FromUtf8(utf8, out, nullptr, Unmapped::kUndefinedByte, unheld ? &substituted : nullptr);
  for (const auto& [at, character] : substituted) {
    // The line around the substitute, as the checks split lines.
    std::size_t begin = at;
    while (begin > 0 && out[begin - 1] != '\n' && out[begin - 1] != '\r') --begin;
    std::size_t end = at;
    while (end < out.size() && out[end] != '\n' && out[end] != '\r') ++end;
    // The column is counted from the start of the line, found by the same CR and LF rule the
    // checks split with.
    unheld->Note(std::string_view(out).substr(begin, end - begin), at - begin, character);
  }
  return out;
}

std::string FindingMessageUtf8(const CodePage& page, const Finding& f) {
  std::string message = page.ToUtf8(f.message);
  if (f.character == 0) return message;
  std::string character;
  AppendUtf8Char(f.character, character);
  // The code is the message up to its first blank: "U+03A9 x" becomes "Ω (U+03A9) x"; with no
  // blank, the whole message is the code and nothing follows the parenthesis.
  return character + " (" + message.substr(0, message.find(' ')) + ")" +
         message.substr(std::min(message.find(' '), message.size()));
}

}  // namespace tralvo
