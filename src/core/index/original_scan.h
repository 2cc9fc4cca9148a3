// What opening an original needs from its text, found in one pass over its
// lines without a list of them: whether it has a "§BEGIN" line, and its
// Text-ID index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "index/text_id_list.h"

namespace tralvo {

class CodePage;

struct OriginalScan {
  bool hasBeginLine = false;  // as HasBeginLine
  TextIdList index;           // as BuildTextIdIndex
};

// The lines are split by the loaders' rule (ForEachLine); text is in page.
OriginalScan ScanOriginal(const CodePage& page, std::string_view text);

}  // namespace tralvo
