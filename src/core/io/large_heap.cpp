#include "io/large_heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define TRALVO_LARGE_HEAP 1
#endif

namespace tralvo {

void PrepareLargeHeap(std::size_t bytes) {
#ifdef TRALVO_LARGE_HEAP
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  if (bytes < 4 * kHuge) return;  // too small to gain anything
  // One heap for every thread, big blocks in it too (not a mapping each),
  // and nothing given back while the command runs.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // Grow the heap once by the whole amount; the block is untouched, so
  // the advice takes effect as the pages are first used.
  void* block = std::malloc(bytes);
  if (!block) return;
  const auto from = (reinterpret_cast<std::uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHuge - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace tralvo
