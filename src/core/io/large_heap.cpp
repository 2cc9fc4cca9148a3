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

namespace {
// The C library's own starting values of the two thresholds.
constexpr int kDefaultThreshold = 128 * 1024;
}  // namespace

LargeHeapScope::LargeHeapScope(std::size_t bytes) {
#ifdef TRALVO_LARGE_HEAP
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  if (bytes < 4 * kHuge) return;  // too small to gain anything
  prepared_ = true;
  // One heap for every thread, big blocks in it too (not a mapping each),
  // and nothing given back while the work runs.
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

LargeHeapScope::~LargeHeapScope() {
#ifdef TRALVO_LARGE_HEAP
  if (!prepared_) return;
  mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
  mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
  malloc_trim(0);  // what is left of the reserve goes back now
#endif
}

}  // namespace tralvo
