#include "io/large_heap.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

// The heap prepared for a big file still hands out memory that holds what
// is written to it, on this thread and on another, and a second call (the
// next file) changes nothing of that.
TEST(LargeHeap, MemoryAfterwardsHoldsItsContents) {
  for (std::size_t round = 0; round < 2; ++round) {
    tralvo::PrepareLargeHeap(std::size_t{64} << 20);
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
  tralvo::PrepareLargeHeap(0);  // too small: nothing to do
}

}  // namespace
