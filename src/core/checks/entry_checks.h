// The checks of one translation entry against the original's entry of the
// same Text-ID: everything that can be said from the two entries alone.
#pragma once

#include <string_view>
#include <vector>

#include "checks/finding.h"
#include "checks/lng_entries.h"

namespace tralvo {

struct EntrySide {
  const LineTable& lines;  // the whole file
  const Segment& segment;
};

// The note on an entry whose text is still the original's.
inline constexpr std::string_view kUntranslatedMessage = "not translated: the text is the same as the original's";

struct EntryResult {
  std::vector<Finding> findings;  // absolute 1-based lines of the translation
  bool translated = true;         // false: the text is still the original's
};

// Where both texts are the same line for line no comparison can find a
// difference, and only the checks of the translation's own lines run
// (SkipSameText); Compare runs every check all the same (to show that the
// findings are the same).
enum class EntryCheckMode { SkipSameText, Compare };

// original is null for a segment that is no entry, or an entry the original
// lacks: then only the checks of the translation's own lines run.
void CheckEntry(const EntrySide* original, const EntrySide& translation,
                const CheckOptions& options, EntryResult& out,
                EntryCheckMode mode = EntryCheckMode::SkipSameText);

}  // namespace tralvo
