/*
 * Finds which of the original's Text-IDs, and which of the two frame lines, no line of the
 * translation equals when case is ignored. The candidate lines are copied into one string,
 * upper-cased together and indexed by ViewSet by offset and length. Each ID is then wrapped in
 * brackets, upper-cased byte by byte and looked up. Missing IDs are sorted and listed up to
 * kMissingIdsListed, with a count of the rest. Missing frame lines follow, and when nothing is
 * missing the report is noneText alone.
 */
#include "workbench/missing_ids.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include "workbench/text_id_index.h"

#include "language/cp1252.h"
#include "language/lng_lines.h"

namespace tralvo {
namespace {

// A flat open-addressing set of views into one folded text: far fewer cache
// misses than a node-based set on a translation of 100,000 entries.
class ViewSet {
 public:
  // Capacity is the smallest power of two, at least 16, that is at least twice the number of
  // spans: 100 spans give 256. The table is then at most half full, so every probe reaches an
  // empty slot, and mask_ replaces a modulo.
  ViewSet(std::string_view text, const std::vector<std::pair<std::size_t, std::size_t>>& spans)
      : text_(text) {
    std::size_t capacity = 16;
    while (capacity < spans.size() * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (auto [at, size] : spans) Insert(at, size);
  }

  bool Contains(std::string_view key) const {
    const std::uint64_t h = Hash(key);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.size == kEmpty) return false;
      // The stored full hash is compared first, so memcmp runs almost only on true matches.
      if (s.hash == h && s.size == key.size() &&
          std::memcmp(text_.data() + s.at, key.data(), key.size()) == 0)
        return true;
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t at = 0;
    std::uint32_t size = kEmpty;
  };

  static std::uint64_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }

  // Duplicate lines are stored once. New keys go in the first free slot at or after their home
  // slot, which is the slot where Contains starts looking.
  void Insert(std::size_t at, std::size_t size) {
    const std::string_view key = text_.substr(at, size);
    if (Contains(key)) return;
    const std::uint64_t h = Hash(key);
    std::size_t i = h & mask_;
    while (slots_[i].size != kEmpty) i = (i + 1) & mask_;
    slots_[i] = Slot{h, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
  }

  std::string_view text_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

template <typename Id, typename Line>
MissingIdReport CheckMissingIds(const std::vector<Id>& ids,
                                const std::vector<Line>& translationLines,
                                std::string_view headerText, std::string_view noneText) {
  // Only lines that can equal "[ID]" or a frame line matter; hashing their
  // case-folded form keeps the check linear in the size of both texts.
  std::string folded;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const auto& line : translationLines) {
    const std::string_view l(line);
    // Lines with any other first byte are never stored, so they can never be found.
    if (l.empty() || (l[0] != '[' && l[0] != kSection)) continue;
    // The offset is taken before the line is appended, so it is the line's start in folded.
    spans.emplace_back(folded.size(), l.size());
    folded += l;
  }
  folded = UpperCase(folded);
  const ViewSet present(folded, spans);

  // Sorting only what is missing keeps a complete translation cheap.
  std::vector<std::string> missingIds;
  std::string key;
  for (const auto& id : ids) {
    key.assign("[").append(id).append("]");
    // Every byte is upper-cased so that the key matches the upper-cased lines: "Open_File" looks
    // for "[OPEN_FILE]".
    for (char& c : key) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
    // Each occurrence in ids is checked, so an ID that appears twice in ids and is absent from the
    // translation is listed and counted twice.
    if (!present.Contains(key)) missingIds.emplace_back(id);
  }
  SortTextIds(missingIds);

  MissingIdReport r;
  r.text = std::string(headerText) + ":\n\n";
  for (std::size_t i = 0; i < missingIds.size() && i < kMissingIdsListed; ++i)
    r.text.append("[").append(missingIds[i]).append("]\n");
  if (missingIds.size() > kMissingIdsListed)
    r.text.append("... and ").append(std::to_string(missingIds.size() - kMissingIdsListed)).append(" more\n");
  r.missing = static_cast<int>(missingIds.size());
  // Frame lines add to the same count, are always listed in full, and come after the IDs.
  for (std::string_view frame : {kBeginLine, kEndLine}) {
    if (!present.Contains(UpperCase(frame))) {
      ++r.missing;
      r.text.append(frame).append("\n");
    }
  }
  // The header and the list are replaced entirely.
  if (r.missing == 0) r.text = std::string(noneText);
  return r;
}

// The template is defined only in this file, so these three pairings of ID and line types are the
// only ones that link.
template MissingIdReport CheckMissingIds(const std::vector<std::string>&,
                                         const std::vector<std::string>&, std::string_view,
                                         std::string_view);
template MissingIdReport CheckMissingIds(const std::vector<std::string>&,
                                         const std::vector<std::string_view>&, std::string_view,
                                         std::string_view);
template MissingIdReport CheckMissingIds(const std::vector<std::string_view>&,
                                         const std::vector<std::string_view>&, std::string_view,
                                         std::string_view);

}  // namespace tralvo
