#include "workbench/original_scan.h"

#include <cstdint>

#include "language/cp1252.h"
#include "language/lng_lines.h"
#include "workbench/collation.h"
#include "workbench/text_id_index.h"

namespace tralvo {

OriginalScan ScanOriginal(std::string_view text) {
  OriginalScan scan;
  // The IDs are sorted as views into the text and copied once, in their
  // final order, into one buffer.
  std::vector<std::string_view> found;
  ForEachLine(text, [&](std::string_view line) {
    if (auto id = IndexTextIdOfLine(line)) found.push_back(*id);
    else if (!scan.hasBeginLine && line.size() == kBeginLine.size() && EqualsNoCase(line, kBeginLine))
      scan.hasBeginLine = true;
  });
  const std::vector<std::uint32_t> order = CollationOrder(found);
  std::size_t bytes = 0;
  for (std::string_view id : found) bytes += id.size();
  scan.index.Reserve(found.size(), bytes);
  for (std::uint32_t i : order) scan.index.Add(found[i]);
  return scan;
}

}  // namespace tralvo
