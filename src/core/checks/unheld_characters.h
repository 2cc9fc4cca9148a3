// Characters typed into the window that the document's code page lacks.
// The window's text reaches the checks with an undefined byte in their
// place (so that every column stays where it is); this tells the code-page
// check which character such a byte stands for, so that its finding names
// what the translator typed ("Ω (U+03A9)"), not the stand-in byte.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tralvo {

class CodePage;
struct Finding;

class UnheldCharacters {
 public:
  // Keyed by the line's bytes as the checks see them: an edit elsewhere
  // never moves them, and a line typed again finds its entry. The window
  // notes; a check on a worker reads.
  void Note(std::string_view line, std::size_t at, char32_t character);
  // The character the byte at `at` of the line stands for; 0: none.
  char32_t At(std::string_view line, std::size_t at) const;

 private:
  // A bound on what typing over a long session can leave behind.
  static constexpr std::size_t kMaxLines = 4096;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, char32_t>>> lines_;
};

// UTF-8 to bytes for the checks: a character without a byte becomes the
// code page's PlaceholderByte(), and is noted in `unheld` when given.
std::string CheckBytesOfUtf8(const CodePage& page, std::string_view utf8, UnheldCharacters* unheld);

// A finding's message as UTF-8, with the character a code-page finding is
// about in front of its code ("Ω (U+03A9) ...").
std::string FindingMessageUtf8(const CodePage& page, const Finding& f);

}  // namespace tralvo
