// A heap made ready for work that builds tens of megabytes at once from a
// file (the lint's tables, the panes of a big original).
#pragma once

#include <cstddef>

namespace tralvo {

// Reserves about `bytes` of heap for the process (its threads included) and
// asks for huge pages there, so that filling it costs a few hundred page
// faults instead of one per 4 KB. Only a hint: where the C library or the
// system cannot do it, nothing changes.
void PrepareLargeHeap(std::size_t bytes);

}  // namespace tralvo
