#include "checks/missing_ids.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "index/text_id_index.h"

#include "text/code_page.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"

namespace tralvo {
namespace {

// The translation's candidate lines, case-folded, one after the other, each
// followed by a line feed (no line holds one, so it marks the end).
class FoldedLines {
 public:
  explicit FoldedLines(const CodePage& page) : up_(page.UpperTable()) {}
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  // Adds the line; answers its place.
  std::size_t Add(std::string_view line) {
    const auto& up = up_;
    const std::size_t at = text_.size();
    text_.resize(at + line.size() + 1);
    for (std::size_t k = 0; k < line.size(); ++k)
      text_[at + k] = static_cast<char>(up[static_cast<unsigned char>(line[k])]);
    text_[at + line.size()] = '\n';
    ++count_;
    return at;
  }
  const std::string& Text() const { return text_; }
  std::size_t Count() const { return count_; }
  // Whether the line at `at` equals key (folded).
  bool Equals(std::size_t at, std::string_view key) const {
    return at + key.size() < text_.size() && text_[at + key.size()] == '\n' &&
           std::memcmp(text_.data() + at, key.data(), key.size()) == 0;
  }

 private:
  const std::array<unsigned char, 256>& up_;
  std::string text_;
  std::size_t count_ = 0;
};

// An open-addressing set of the folded lines: per line a 32-bit hash and
// its place in the folded text, 8 bytes a slot, at most two thirds full,
// so that a big translation's table stays a quarter of a plain one's size.
class LineSet {
 public:
  explicit LineSet(const FoldedLines& lines) : lines_(lines) {
    std::size_t capacity = 16;
    while (capacity < lines.Count() + lines.Count() / 2 + 1) capacity *= 2;
    slots_.assign(capacity, Slot{0, kEmpty});
    mask_ = capacity - 1;
    const std::string& t = lines.Text();
    for (std::size_t at = 0; at < t.size();) {
      const std::size_t end = t.find('\n', at);
      Insert(static_cast<std::uint32_t>(at), std::string_view(t).substr(at, end - at));
      at = end + 1;
    }
  }

  // The place of an equal line, or npos.
  std::size_t Find(std::string_view key) const {
    const std::uint32_t h = Hash(key);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.at == kEmpty) return std::string::npos;
      if (s.hash == h && lines_.Equals(s.at, key)) return s.at;
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t hash;
    std::uint32_t at;
  };

  static std::uint32_t Hash(std::string_view s) {
    const std::uint64_t h = std::hash<std::string_view>{}(s);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }

  void Insert(std::uint32_t at, std::string_view key) {
    if (Find(key) != std::string::npos) return;
    const std::uint32_t h = Hash(key);
    std::size_t i = h & mask_;
    while (slots_[i].at != kEmpty) i = (i + 1) & mask_;
    slots_[i] = Slot{h, at};
  }

  const FoldedLines& lines_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

template <typename Id, typename Line>
MissingIdReport CheckMissingIds(const CodePage& page, const std::vector<Id>& ids,
                                const std::vector<Line>& translationLines,
                                std::string_view headerText, std::string_view noneText) {
  // Only lines that can equal "[ID]" or a frame line matter.
  FoldedLines folded(page);
  {
    // Sized once: a growing copy faults in fresh pages again and again.
    std::size_t bytes = 0;
    for (const auto& line : translationLines) {
      const std::string_view l(line);
      if (!l.empty() && (l[0] == '[' || l[0] == kSection)) bytes += l.size() + 1;
    }
    folded.Reserve(bytes);
  }
  const std::string begin = UpperCase(page, kBeginLine), end = UpperCase(page, kEndLine);
  bool hasBegin = false, hasEnd = false;
  for (const auto& line : translationLines) {
    const std::string_view l(line);
    if (l.empty() || (l[0] != '[' && l[0] != kSection)) continue;
    const std::size_t at = folded.Add(l);
    if (l[0] == kSection) {
      hasBegin = hasBegin || folded.Equals(at, begin);
      hasEnd = hasEnd || folded.Equals(at, end);
    }
  }
  // A translation keeps its original's order, so the line after the last
  // one found is nearly always the next ID's: it is tried first, in the
  // order of memory, and the table (which a million lines make far bigger
  // than the cache) is built only when that fails once.
  std::unique_ptr<LineSet> present;
  const auto find = [&](std::string_view key, std::size_t& next) {
    if (folded.Equals(next, key)) {
      next += key.size() + 1;
      return true;
    }
    if (!present) present = std::make_unique<LineSet>(folded);
    const std::size_t at = present->Find(key);
    if (at == std::string::npos) return false;
    next = at + key.size() + 1;
    return true;
  };

  // Sorting only what is missing keeps a complete translation cheap.
  std::vector<std::string> missingIds;
  std::string key;
  std::size_t next = 0;
  const auto& up = page.UpperTable();
  for (const auto& id : ids) {
    key.assign("[").append(id).append("]");
    for (char& c : key) c = static_cast<char>(up[static_cast<unsigned char>(c)]);
    if (!find(key, next)) missingIds.emplace_back(id);
  }
  SortTextIds(page, missingIds);

  MissingIdReport r;
  r.text = std::string(headerText) + ":\n\n";
  for (std::size_t i = 0; i < missingIds.size() && i < kMissingIdsListed; ++i)
    r.text.append("[").append(missingIds[i]).append("]\n");
  if (missingIds.size() > kMissingIdsListed)
    r.text.append("... and ").append(std::to_string(missingIds.size() - kMissingIdsListed)).append(" more\n");
  r.missing = static_cast<int>(missingIds.size());
  for (const auto& [frame, found] : {std::pair{kBeginLine, hasBegin}, std::pair{kEndLine, hasEnd}}) {
    if (!found) {
      ++r.missing;
      r.text.append(frame).append("\n");
    }
  }
  if (r.missing == 0) r.text = std::string(noneText);
  return r;
}

template MissingIdReport CheckMissingIds(const CodePage&, const std::vector<std::string>&,
                                         const std::vector<std::string>&, std::string_view,
                                         std::string_view);
template MissingIdReport CheckMissingIds(const CodePage&, const std::vector<std::string>&,
                                         const std::vector<std::string_view>&, std::string_view,
                                         std::string_view);
template MissingIdReport CheckMissingIds(const CodePage&, const std::vector<std::string_view>&,
                                         const std::vector<std::string_view>&, std::string_view,
                                         std::string_view);

}  // namespace tralvo
