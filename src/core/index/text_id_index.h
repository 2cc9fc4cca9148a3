// The main window's Text-ID index: which lines of an original define a
// Text-ID, the sorted list of them, and the incremental search over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "index/text_id_list.h"

namespace tralvo {

class CodePage;

// Blanks and control characters (codes 0 to 32) removed from both ends.
std::string_view TrimControls(std::string_view line);

// The ID of a Text-ID line by the index's loose rule: the trimmed line is at
// least 4 characters, begins with "[", its second character is not ">"; the
// ID is the trimmed line without its first and last characters.
std::optional<std::string_view> IndexTextIdOfLine(std::string_view line);

// Every ID of the lines, in the collation order, duplicates kept.
std::vector<std::string> BuildTextIdIndex(const CodePage& page, const std::vector<std::string>& lines);
std::vector<std::string> BuildTextIdIndex(const CodePage& page, const std::vector<std::string_view>& lines);

// Sorts IDs in the collation order (stable for equal keys).
void SortTextIds(const CodePage& page, std::vector<std::string>& ids);

// The incremental search: a binary search with the collation. Answers the
// index of an equal item, else the first item that sorts after the text, or
// -1 when the text sorts after every item (or the list or text is empty).
int IncrementalSearch(const CodePage& page, const std::vector<std::string>& sortedIds, std::string_view text);
// The same over the window's list.
int IncrementalSearchInList(const CodePage& page, const TextIdList& sortedIds, std::string_view text);

}  // namespace tralvo
