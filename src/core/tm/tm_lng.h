// The translation memory and LNG pairs: the units a pair of files holds,
// the pairs a folder holds, and the pre-translation of a pair.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "tm/tm_index.h"
#include "tm/tm_memory.h"

namespace tralvo {
struct EntryLayout;
struct EntrySpan;
}  // namespace tralvo

namespace tralvo::tm {

// The units of a translation and its original (bytes in `page`): one per
// translated entry, matched by Text-ID (the n-th entry of an ID with the
// n-th), in UTF-8. Left out: entries whose text is empty or still the
// original's, the module's identity (TargetProduct, TargetVersion), the
// readme, and remark lines. A menu section gives one unit per item line
// when both sides have as many lines.
std::vector<Unit> UnitsOfPair(std::string_view original, std::string_view translation, const CodePage& page,
                              std::string_view language);

struct FoundPair {
  std::string original, translation;  // paths
};

// The pairs in a folder and its subfolders: LNG files that share most of
// their Text-IDs belong together, and the original among them is the file
// named `originalName` (letter case ignored), else the one named English or
// "en" (English.lng, en.lng, app_en.lng). A group without an original is
// reported in `notes` and left out. The files are read as bytes in `page`.
std::vector<FoundPair> FindPairs(const std::string& folder, const std::string& originalName,
                                 std::vector<std::string>& notes, const CodePage& page);

// Fills every untranslated entry of `translation` (its text empty or still
// the original's) whose best match reaches minPercent, marking it with a
// review remark line above its Text-ID ("[>tralvo:review tm 92%]").
// Menu sections are left alone (their lines go by position). A suggestion
// that the code page cannot hold is not used. The bytes stay as they were
// everywhere else.
struct PretranslateSummary {
  int untranslated = 0, filled = 0, notInCodePage = 0;
};
struct PretranslateResult {
  std::string text;
  PretranslateSummary summary;
};
PretranslateResult Pretranslate(std::string_view original, std::string_view translation, Query& query,
                                int minPercent, const CodePage& page);
std::string ReviewRemark(int percent);

// The entry a line of a translation belongs to, read from the lines near it
// (a key must not read the whole file): its Text-ID line is the nearest
// one at or above `line` within maxLines; its text runs from the next line
// to the last line before the next Text-ID that is neither empty nor a
// remark. No entry (idLine -1) above the first ID, past a frame line, in a
// menu section (its lines go by position) or for the readme.
struct EntryAtLine {
  std::string id;     // without brackets
  int idLine = -1;    // 0-based
  int textBegin = 0;  // the text's lines are [textBegin, textEnd); empty text: textBegin == textEnd
  int textEnd = 0;
};
EntryAtLine EntryAround(int lineCount, const std::function<std::string(int)>& lineAt, int line,
                        const CodePage& page, int maxLines = 4000);

// The joined text of an entry's text lines, remark lines left out (as a
// unit's original is stored).
std::string EntryText(const EntryLayout& layout, const EntrySpan& entry);

}  // namespace tralvo::tm
