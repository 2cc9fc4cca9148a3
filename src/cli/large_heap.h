// A heap made ready for a command that builds tens of megabytes of tables
// from its input at once.
#pragma once

#include <cstddef>

namespace tralvo::cli {

// Reserves about `bytes` of heap for the process (its threads included) and
// asks for huge pages there, so that filling it costs a few hundred page
// faults instead of one per 4 KB. Only a hint: where the C library or the
// system cannot do it, nothing changes.
void PrepareLargeHeap(std::size_t bytes);

}  // namespace tralvo::cli
