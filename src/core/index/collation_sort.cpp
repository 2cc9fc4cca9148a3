#include "index/collation_sort.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "index/collation.h"

namespace tralvo::collation {
namespace {

// Runs below this size are sorted by insertion: a radix pass costs more.
constexpr std::size_t kSmallRun = 32;

// CollateCompare for items whose first `at` weights are the same.
int CompareFrom(const CodePage& page, const unsigned char* weights, std::string_view a, std::string_view b,
                std::size_t at) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = at;
  // Equal bytes weigh the same: skip them eight at a time.
  for (std::uint64_t x, y; i + 8 <= n; i += 8) {
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) i += static_cast<std::size_t>(std::countr_zero(x ^ y) >> 3);
      break;
    }
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) {
      const int d = weights[static_cast<unsigned char>(a[i])] - weights[static_cast<unsigned char>(b[i])];
      if (d) return d;
    }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return CollateCompare(page, a, b);
}

class Sorter {
 public:
  Sorter(const CodePage& page, Record* records, std::size_t size, Items items)
      : page_(page), records_(records), size_(size), items_(items), weights_(PrimaryWeights(page)) {}

  void Sort() {
    if (size_ > 1) runs_.push_back({0, size_, 0});
    while (!runs_.empty()) {
      const Run run = runs_.back();
      runs_.pop_back();
      Step(run);
    }
  }

 private:
  // Records [from, to) hold the weights from position `at` of their items,
  // and every weight before `at` is the same in all of them.
  struct Run {
    std::size_t from, to, at;
  };

  void Step(const Run& run) {
    Record* const first = records_ + run.from;
    Record* const last = records_ + run.to;
    // Lists of IDs often come in order, or in runs that are: one look at
    // the keys finds that, and which key byte the first pass must split on.
    std::uint64_t low = first->key, high = low;
    bool sorted = true;
    for (const Record* r = first + 1; r != last; ++r) {
      sorted &= r[-1].key <= r->key;
      low = std::min(low, r->key);
      high = std::max(high, r->key);
    }
    if (!sorted) {
      if (static_cast<std::size_t>(last - first) <= kSmallRun) InsertionSort(first, last);
      else if (items_.text) return Distribute(run, low ^ high);
      // A list of views is sorted without a second list: its records are
      // made in list order, so the position decides among equal keys.
      else std::sort(first, last, [](const Record& a, const Record& b) { return a.key < b.key || (a.key == b.key && a.ref < b.ref); });
    }
    Ties(run);
  }

  static void InsertionSort(Record* first, Record* last) {
    for (Record* r = first + 1; r < last; ++r) {
      const Record moving = *r;
      Record* to = r;
      for (; to != first && to[-1].key > moving.key; --to) *to = to[-1];
      *to = moving;
    }
  }

  // One stable counting pass on the highest key byte in which the run's
  // keys differ; the bytes above it are equal in every key of the run.
  void Distribute(const Run& run, std::uint64_t differ) {
    const int shift = (63 - std::countl_zero(differ)) & ~7;
    Record* const first = records_ + run.from;
    const std::size_t n = run.to - run.from;
    std::size_t start[257] = {};
    for (std::size_t i = 0; i < n; ++i) ++start[((first[i].key >> shift) & 0xFF) + 1];
    for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
    for (int b = 0; b < 256; ++b)
      if (start[b + 1] - start[b] > 1) runs_.push_back({run.from + start[b], run.from + start[b + 1], run.at});
    if (n > scratchSize_) {
      scratch_.reset(new Record[n]);  // left uninitialized: only what is written is touched
      scratchSize_ = n;
    }
    for (std::size_t i = 0; i < n; ++i) scratch_[start[(first[i].key >> shift) & 0xFF]++] = first[i];
    std::copy(scratch_.get(), scratch_.get() + n, first);
  }

  // The run is in key order: each group of equal keys goes on with the
  // weights that follow, or with the lesser levels once its items end.
  void Ties(const Run& run) {
    Record* const last = records_ + run.to;
    for (Record* r = records_ + run.from; r != last;) {
      Record* end = r + 1;
      while (end != last && end->key == r->key) ++end;
      if (end - r > 1) {
        // A weight is never 0: a 0 last byte means every item ended within
        // these weights, so all have the same first level and length.
        if (!(r->key & 0xFF)) LesserLevels(r, end);
        else if (!(run.at == 0 && Marked(r, end)) && !InOrder(r, end, run.at + 8)) Repack(r, end, run.at + 8);
      }
      r = end;
    }
  }

  // A run of equal first keys is a whole family in list order (every step
  // before keeps the order): marked members follow each other in order.
  static bool Marked(const Record* first, const Record* last) {
    for (const Record* r = first + 1; r != last; ++r)
      if (!r->afterPrevious) return false;
    return true;
  }

  // Whether the items of [first, last), all at least `at` long and alike
  // before it, are in order already, as numbered IDs of one family often
  // are: one look at each then saves packing and sorting them again.
  bool InOrder(const Record* first, const Record* last, std::size_t at) const {
    std::string_view a = items_(*first);
    for (const Record* r = first + 1; r != last; ++r) {
      Prefetch(r, last, at);
      const std::string_view b = items_(*r);
      if (CompareFrom(page_, weights_, a, b, at) > 0) return false;
      a = b;
    }
    return true;
  }

  // Every item of [first, last) is at least `at` long. The positions where
  // all of them have the same weight are skipped before packing: generated
  // IDs share long beginnings.
  void Repack(Record* first, Record* last, std::size_t at) {
    const std::string_view model = items_(*first);
    std::size_t common = model.size() - at;
    for (const Record* r = first + 1; r != last && common; ++r) {
      Prefetch(r, last, at);
      const std::string_view s = items_(*r);
      const std::size_t n = std::min(common, s.size() - at);
      std::size_t k = 0;
      while (k < n && (s[at + k] == model[at + k] ||
                       weights_[static_cast<unsigned char>(s[at + k])] ==
                           weights_[static_cast<unsigned char>(model[at + k])]))
        ++k;
      common = k;
    }
    at += common;
    for (Record* r = first; r != last; ++r) {
      Prefetch(r, last, at);
      r->key = PackWeights(weights_, items_(*r), at);
    }
    runs_.push_back({static_cast<std::size_t>(first - records_), static_cast<std::size_t>(last - records_), at});
  }

  // The items of a run lie all over the text, and which bytes are read next
  // is known: a miss per item in turn would cost more than the rest.
  void Prefetch(const Record* r, const Record* last, std::size_t at) const {
#if defined(__GNUC__)
    constexpr std::ptrdiff_t kAhead = 48;
    if (items_.text && last - r > kAhead) __builtin_prefetch(items_.text + r[kAhead].ref + at);
#endif
  }

  void LesserLevels(Record* first, Record* last) {
    const auto before = [this](const Record& a, const Record& b) { return CollateCompare(page_, items_(a), items_(b)) < 0; };
    if (!std::is_sorted(first, last, before)) std::stable_sort(first, last, before);
  }

  const CodePage& page_;
  Record* const records_;
  const std::size_t size_;
  const Items items_;
  const unsigned char* const weights_;
  std::vector<Run> runs_;
  std::unique_ptr<Record[]> scratch_;
  std::size_t scratchSize_ = 0;
};

}  // namespace

// Families by a 12-bit hash of their first key: a few thousand can be
// followed at once, in a table that stays in the cache.
constexpr int kFamilyBits = 12;

FamilyMarks::FamilyMarks(const CodePage& page, const char* text)
    : page_(page), text_(text), weights_(PrimaryWeights(page)), last_(std::size_t{1} << kFamilyBits) {}

void FamilyMarks::Mark(Record& r) {
  Last& last = last_[(r.key * 0x9E3779B97F4A7C15u) >> (64 - kFamilyBits)];
  const std::string_view item(text_ + r.ref, r.size);
  // The next eight weights, from the item at hand, mostly decide without
  // reading the previous one again.
  const std::uint64_t next = (r.key & 0xFF) ? PackWeights(weights_, item, 8) : 0;
  if (last.used && last.key == r.key) {
    if (next != last.next) r.afterPrevious = next > last.next;
    else r.afterPrevious = CompareFrom(page_, weights_, std::string_view(text_ + last.ref, last.size), item, 8) <= 0;
  }
  last = {r.key, next, r.ref, r.size, true};
}

void SortRecords(const CodePage& page, Record* records, std::size_t size, Items items) {
  Sorter(page, records, size, items).Sort();
}

}  // namespace tralvo::collation
