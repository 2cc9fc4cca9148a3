/*
 * Keeps the state file's contents in memory and converts them to and from text. ParseWindowState
 * splits bytes into lines: "Pair" lines go through ParsePair into the pair list, and every other
 * "key=value" line goes into the ordered value list. FormatWindowState writes the values first,
 * then the pairs newest first, each line ended by LF. RememberPair and SetValue refuse anything a
 * line could not hold, so what they store can be written back as lines that parse to the same
 * entries. MergeFrom combines this copy's state with the file's before writing.
 */
#include "document/window_state.h"

#include <algorithm>

#include "document/settings_file.h"

namespace tralvo {

namespace {

// Reserved key: ParseWindowState reads its lines as pairs, and SetValue refuses it so a plain
// value is never mistaken for a pair.
constexpr std::string_view kPairKey = "Pair";

// A path is storable only if it is non-empty and free of the tab that separates a pair's fields
// and of the line breaks that end it.
bool FitsOnALine(std::string_view path) {
  return !path.empty() && path.find_first_of("\t\r\n") == std::string_view::npos;
}

// Splits at the first two tabs; a later tab stays in the original and makes FitsOnALine reject it.
// Example: "1250\tC:\a.lng\tC:\b.lng" gives code page 1250 with both paths, while "x\tA\tB" fails
// because its page is not a number.
std::optional<RememberedPair> ParsePair(std::string_view value) {
  const std::size_t first = value.find('\t');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = value.find('\t', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int> page = ParseWholeNumber(value.substr(0, first));
  RememberedPair pair{std::string(value.substr(first + 1, second - first - 1)), std::string(value.substr(second + 1)),
                      page.value_or(0)};
  if (!page || !FitsOnALine(pair.translation) || !FitsOnALine(pair.original)) return std::nullopt;
  return pair;
}

}  // namespace

// The returned pointer points into pairs_, so a later RememberPair or MergeFrom can invalidate it.
const RememberedPair* WindowState::FindPair(std::string_view translation) const {
  const auto it = std::find_if(pairs_.begin(), pairs_.end(),
                               [&](const RememberedPair& p) { return p.translation == translation; });
  return it == pairs_.end() ? nullptr : &*it;
}

void WindowState::RememberPair(RememberedPair pair) {
  if (!FitsOnALine(pair.translation) || !FitsOnALine(pair.original)) return;
  // Dropping the older entry first keeps each translation in the list at most once.
  std::erase_if(pairs_, [&](const RememberedPair& p) { return p.translation == pair.translation; });
  pairs_.insert(pairs_.begin(), std::move(pair));
  // Past kMaxPairs, the oldest pairs at the back are dropped.
  if (pairs_.size() > kMaxPairs) pairs_.resize(kMaxPairs);
}

std::optional<std::string> WindowState::Value(std::string_view key) const {
  for (const auto& [k, v] : values_)
    if (k == key) return v;
  return std::nullopt;
}

void WindowState::SetValue(std::string_view key, std::string value) {
  // A key or value that would break the line is not kept.
  if (key.empty() || key == kPairKey || key.find_first_of("=\r\n") != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string::npos)
    return;
  const auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& kv) { return kv.first == key; });
  // Erasing rather than storing "" means Value reports the key as absent, never as empty.
  if (value.empty()) {
    if (it != values_.end()) values_.erase(it);
  } else if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace_back(std::string(key), std::move(value));
  }
}

// Called on this copy's state with the file's. This copy's pairs stay in front, pairs it lacks
// fill in behind up to kMaxPairs, and each key it lacks is taken from disk with its value.
void WindowState::MergeFrom(const WindowState& onDisk) {
  for (const RememberedPair& pair : onDisk.pairs_) {
    if (pairs_.size() >= kMaxPairs) break;
    if (!FindPair(pair.translation)) pairs_.push_back(pair);
  }
  for (const auto& [key, value] : onDisk.values_)
    if (!Value(key)) values_.emplace_back(key, value);
}

WindowState ParseWindowState(std::string_view bytes) {
  WindowState state;
  std::vector<RememberedPair> pairs;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    // Accepts both LF and CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == kPairKey) {
      if (auto pair = ParsePair(value)) pairs.push_back(std::move(*pair));
    } else if (!state.Value(key)) {
      state.SetValue(key, std::string(value));
    }
  }
  // Oldest first, so that the first line ends up newest.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) state.RememberPair(std::move(*it));
  return state;
}

std::string FormatWindowState(const WindowState& state) {
  std::string out;
  // Lines end in LF only. Pairs go out newest first, and ParseWindowState's reverse insertion
  // restores that order on the next read.
  for (const auto& [key, value] : state.Values()) out += key + "=" + value + "\n";
  for (const RememberedPair& p : state.Pairs())
    out += std::string(kPairKey) + "=" + std::to_string(p.codePage) + "\t" + p.translation + "\t" + p.original + "\n";
  return out;
}

}  // namespace tralvo
