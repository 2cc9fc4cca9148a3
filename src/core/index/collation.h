// The one order of Text-IDs, shared by the index list and its incremental
// search: letters without regard to case, accented letters next to their
// base letters, accents and then case as lesser differences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;

// Each takes the code page its bytes are in: what is a letter, and its base
// letter and case, is the code page's.
//
// Negative, zero or positive. Zero only for identical byte strings.
int CollateCompare(const CodePage& page, std::string_view a, std::string_view b);

// A byte string whose plain byte order (unsigned) is the collation order.
std::string CollationKey(const CodePage& page, std::string_view s);

// The positions of the items in the collation order (equal items are
// identical, so their order does not show). Builds no key per item.
std::vector<std::uint32_t> CollationOrder(const CodePage& page, const std::vector<std::string_view>& items);

}  // namespace tralvo
