#include "index/original_scan.h"

#include <cstdint>
#include <cstring>

#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "index/collation.h"
#include "index/collation_sort.h"
#include "index/text_id_index.h"

namespace tralvo {
namespace {

bool IsBeginLine(const CodePage& page, std::string_view line) {
  return line.size() == kBeginLine.size() && EqualsNoCase(page, line, kBeginLine);
}

// The views way, for a text too big for the records' offsets and sizes.
OriginalScan ScanHugeOriginal(const CodePage& page, std::string_view text) {
  OriginalScan scan;
  std::vector<std::string_view> found;
  ForEachLine(text, [&](std::string_view line) {
    if (auto id = IndexTextIdOfLine(line)) found.push_back(*id);
    else if (!scan.hasBeginLine && IsBeginLine(page, line)) scan.hasBeginLine = true;
  });
  std::size_t bytes = 0;
  for (std::string_view id : found) bytes += id.size();
  scan.index.Reserve(found.size(), bytes);
  for (std::uint32_t i : CollationOrder(page, found)) scan.index.Add(found[i]);
  return scan;
}

// How many IDs a text holds, judged from the first `done` bytes holding
// `found`: the list is then reserved once or twice instead of doubling.
std::size_t ExpectedCount(std::size_t found, std::ptrdiff_t done, std::size_t size) {
  const double rate = done > 0 ? static_cast<double>(found + 1) / static_cast<double>(done) : 0;
  return found + static_cast<std::size_t>(rate * static_cast<double>(size - static_cast<std::size_t>(done)) * 1.02) + 1024;
}

// Whether the text has the begin line, by the loaders' split: only the
// lines starting with the section sign are looked at.
bool FindBeginLine(const CodePage& page, std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, kSection, static_cast<std::size_t>(end - p)));
    if (!p) break;
    if ((p == begin || p[-1] == '\r' || p[-1] == '\n') &&
        IsBeginLine(page, std::string_view(p, static_cast<std::size_t>(FindLineEnd(p, end) - p))))
      return true;
  }
  return false;
}

// Calls f(line) for every line of the split whose first byte above 32 is
// "[", found by searching for that byte instead of splitting every line.
template <typename F>
void ForEachBracketLine(std::string_view text, F&& f) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end;) {
    p = static_cast<const char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
    if (!p) break;
    const char* from = p;
    while (from > begin && static_cast<unsigned char>(from[-1]) <= 32 && from[-1] != '\r' && from[-1] != '\n') --from;
    const char* const lineEnd = FindLineEnd(p, end);
    if (from == begin || from[-1] == '\r' || from[-1] == '\n') f(std::string_view(from, static_cast<std::size_t>(lineEnd - from)));
    p = lineEnd;  // another "[" in this line cannot start it
  }
}

}  // namespace

OriginalScan ScanOriginal(const CodePage& page, std::string_view text) {
  if (text.size() > collation::kMaxRecordSize) return ScanHugeOriginal(page, text);
  OriginalScan scan;
  // One record per ID (where it is, and its first weights, packed while its
  // bytes are at hand), sorted, then copied once into the index.
  const unsigned char* const weights = collation::PrimaryWeights(page);
  std::vector<collation::Record> records;
  collation::FamilyMarks marks(page, text.data());
  std::size_t bytes = 0;
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  scan.hasBeginLine = FindBeginLine(page, text);
  ForEachBracketLine(text, [&](std::string_view line) {
    if (auto id = IndexTextIdOfLine(line)) {
      if (records.size() == records.capacity()) records.reserve(ExpectedCount(records.size(), line.data() - text.data(), text.size()));
      records.push_back({collation::PackWeights(weights, *id, 0), static_cast<std::uint32_t>(id->data() - text.data()),
                         static_cast<std::uint32_t>(id->size()), 0});
      marks.Mark(records.back());
      bytes += id->size();
    }
  });
  collation::SortRecords(page, records.data(), records.size(), {text.data(), nullptr});
  scan.index.Reserve(records.size(), bytes);
  // The IDs are read from all over the text: ask for them a few ahead.
  constexpr std::size_t kAhead = 48;
  for (std::size_t i = 0; i < records.size(); ++i) {
#if defined(__GNUC__)
    if (i + kAhead < records.size()) __builtin_prefetch(text.data() + records[i + kAhead].ref);
#endif
    scan.index.Add(text.substr(records[i].ref, records[i].size));
  }
  return scan;
}

}  // namespace tralvo
