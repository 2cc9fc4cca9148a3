// The one order of Text-IDs, shared by the index list and its incremental
// search: letters without regard to case, accented letters next to their
// base letters, accents and then case as lesser differences.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

// Negative, zero or positive. Zero only for identical byte strings.
int CollateCompare(std::string_view a, std::string_view b);

// A byte string whose plain byte order (unsigned) is the collation order.
std::string CollationKey(std::string_view s);

}  // namespace tralvo
