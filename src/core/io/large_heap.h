// A heap made ready for work that builds tens of megabytes at once from a
// file (the lint's tables, the panes of a big original), for as long as
// that work runs.
#pragma once

#include <cstddef>

namespace tralvo {

// While it lives: about `bytes` of heap reserved for the process (its
// threads included), with huge pages asked for there, so that filling it
// costs a few hundred page faults instead of one per 4 KB; big blocks come
// from that heap and nothing is given back meanwhile. Its end restores the
// usual rules (big blocks mapped on their own, free memory given back), so
// a file closed later returns its memory. Only a hint: where the C library
// or the system cannot do it, nothing changes.
//
// The one-heap-for-all-threads setting stays: the C library fixes the
// number of heaps once a second thread has asked for one.
class LargeHeapScope {
 public:
  explicit LargeHeapScope(std::size_t bytes);
  ~LargeHeapScope();
  LargeHeapScope(const LargeHeapScope&) = delete;
  LargeHeapScope& operator=(const LargeHeapScope&) = delete;

 private:
  bool prepared_ = false;
};

}  // namespace tralvo
