#include "io/large_heap.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define TRALVO_TEST_HEAP_RULES 1
#endif

namespace {

// The heap prepared for a big file still hands out memory that holds what
// is written to it, on this thread and on another, and a second scope (the
// next file) changes nothing of that.
TEST(LargeHeap, MemoryAfterwardsHoldsItsContents) {
  for (std::size_t round = 0; round < 2; ++round) {
    tralvo::LargeHeapScope heap(std::size_t{64} << 20);
    std::vector<unsigned> numbers(std::size_t{4} << 20);
    std::iota(numbers.begin(), numbers.end(), 0u);
    std::string text;
    std::thread other([&] { text.assign(std::size_t{16} << 20, 'x'); });
    other.join();
    EXPECT_EQ(numbers[12345], 12345u);
    EXPECT_EQ(numbers.back(), (4u << 20) - 1);
    EXPECT_EQ(text.size(), std::size_t{16} << 20);
    EXPECT_EQ(text.find_first_not_of('x'), std::string::npos);
  }
  tralvo::LargeHeapScope tooSmall(0);  // nothing to do
}

#ifdef TRALVO_TEST_HEAP_RULES
// Bytes the C library holds in blocks mapped on their own.
std::size_t MappedBytes() { return mallinfo2().hblkhd; }

// Within the scope a big block comes from the heap; after it, big blocks
// are mapped on their own again (and given back whole when freed): the
// tuning does not outlast the work it served.
TEST(LargeHeap, TheUsualRulesComeBackWhenTheScopeEnds) {
  constexpr std::size_t kBig = std::size_t{32} << 20;
  {
    tralvo::LargeHeapScope heap(std::size_t{64} << 20);
    const std::size_t before = MappedBytes();
    std::vector<char> block(kBig, 'x');
    EXPECT_LT(MappedBytes(), before + kBig) << "a big block within the scope comes from the heap";
  }
  const std::size_t before = MappedBytes();
  std::vector<char> block(kBig, 'x');
  EXPECT_GE(MappedBytes(), before + kBig) << "after the scope a big block is mapped on its own";
}
#endif

}  // namespace
