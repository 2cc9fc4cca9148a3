// Tralvo's own state file, kept in the state folder beside (never inside)
// the settings file: the translation/original pairs last worked on with
// their code page, and small pieces of window state (the Checks pane, its
// filters, the spelling dictionary). "Key=value" lines; a pair is
// "Pair=CODEPAGE<TAB>TRANSLATION<TAB>ORIGINAL". Unknown lines are kept, so
// a newer copy's keys survive an older copy's write.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tralvo {

inline constexpr std::string_view kWindowStateFileName = "Tralvo-state.txt";

struct RememberedPair {
  std::string translation;  // file-system bytes, full paths
  std::string original;
  int codePage = 1252;
  bool operator==(const RememberedPair&) const = default;
};

class WindowState {
 public:
  static constexpr std::size_t kMaxPairs = 100;

  const std::vector<RememberedPair>& Pairs() const { return pairs_; }
  // The pair whose translation is `translation` (compared exactly), or null.
  const RememberedPair* FindPair(std::string_view translation) const;
  // Newest first; an older pair of the same translation goes. A path that
  // a line cannot hold (tab, line break) or an empty one is not remembered.
  void RememberPair(RememberedPair pair);

  std::optional<std::string> Value(std::string_view key) const;
  // An empty value removes the key.
  void SetValue(std::string_view key, std::string value);
  const std::vector<std::pair<std::string, std::string>>& Values() const { return values_; }

  // Two copies of the program running at once both write the file: what
  // this copy knows wins, and the pairs only the other copy knew (those on
  // disk now) are kept after this copy's.
  void MergeFrom(const WindowState& onDisk);

 private:
  std::vector<RememberedPair> pairs_;
  std::vector<std::pair<std::string, std::string>> values_;  // in file order
};

// Lines without "=", pairs whose code page is not a number or whose paths
// are missing are skipped; the first value of a key wins.
WindowState ParseWindowState(std::string_view bytes);
std::string FormatWindowState(const WindowState& state);

}  // namespace tralvo
