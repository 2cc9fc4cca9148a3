// Carrying a translation over to a new version of its original: the new
// original's entries in its order, with its banner and group remarks, the
// translator's text of every entry it still has, byte for byte, and review
// marks where a text needs a second look.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tralvo {

class CodePage;

// Remark lines directly above a Text-ID line; the module reader skips them,
// and deleting the line clears the mark.
inline constexpr std::string_view kReviewMarkPrefix = "[>tralvo:review";
// Written as ReviewChangedMark(previous text) (checks/lng_entries.h); the
// bare form is still read.
inline constexpr std::string_view kReviewChangedPrefix = "[>tralvo:review changed";
inline constexpr std::string_view kReviewChanged = "[>tralvo:review changed]";
inline constexpr std::string_view kReviewReused = "[>tralvo:review reused]";
// Heads the section that keeps the entries the new original dropped, each
// line as a remark, so no work is lost and no reader sees them.
inline constexpr std::string_view kRemovedBanner = "[>>>> REMOVED FROM THE ORIGINAL (kept by Tralvo) <<<<]";

struct UpdateSummary {
  int kept = 0;     // carried over as they stand
  int added = 0;    // new IDs, given the original's text
  int reused = 0;   // new IDs, given the translation of another entry with the same original text
  int changed = 0;  // carried over, but the original's text was reworded
  int removed = 0;  // moved to the removed section

  bool operator==(const UpdateSummary&) const = default;
};

struct UpdateResult {
  std::string text;  // the updated translation
  UpdateSummary summary;
};

// The updated translation. Without the previous original no entry can be
// known as reworded, and only the entries the new original still has can
// lend their translation to a new ID. The line break of the result is the
// translation's (LF alone when all its line breaks are LF, else CR LF).
// TargetProduct and TargetVersion name the program the module is for, so
// they always come from the new original. All three texts are in page.
UpdateResult UpdateTranslation(const CodePage& page, std::string_view translation, std::string_view newOriginal,
                               std::optional<std::string_view> previousOriginal = std::nullopt);
// The same, handing the text over in pieces as it is made (for writing a
// big result to a file while the rest is worked out); the pieces joined are
// UpdateTranslation's text.
UpdateSummary UpdateTranslationInto(const CodePage& page, std::string_view translation, std::string_view newOriginal,
                                    std::optional<std::string_view> previousOriginal,
                                    const std::function<void(std::string_view)>& sink);

// "kept N, added N, reused N, changed N, removed N"; labels, when given, is
// the five words in that order separated by commas (a module's text).
std::string SummaryText(const UpdateSummary& summary, std::string_view labels = {});

}  // namespace tralvo
