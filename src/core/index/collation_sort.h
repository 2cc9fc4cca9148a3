// The sort behind CollationOrder and the index of an opened original: a
// stable radix sort of small records on packed first-level weights, for a
// million IDs that share long beginnings and often come already in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tralvo {
class CodePage;
}

namespace tralvo::collation {

// One item: eight first-level weights from some position of it, and where
// its bytes are (an offset into one text, or a position in a list of views).
struct Record {
  std::uint64_t key;
  std::uint32_t ref;
  std::uint32_t size : 31;
  // Sorts at or after the item before it in the list with the same first
  // key (FamilyMarks): set only where that is known.
  std::uint32_t afterPrevious : 1;
};

// The largest item size a record holds.
inline constexpr std::uint32_t kMaxRecordSize = 0x7FFFFFFF;

// Where the records' bytes are: in one text (ref is an offset), or in a
// list of views (ref is a position; size is unused).
struct Items {
  const char* text = nullptr;
  const std::string_view* views = nullptr;
  std::string_view operator()(const Record& r) const {
    return views ? views[r.ref] : std::string_view(text + r.ref, r.size);
  }
};

// The first-level weights of the code page. No byte weighs 0.
const unsigned char* PrimaryWeights(const CodePage& page);

// The weights of s from position `at`, eight to a number, the first in the
// top byte; 0 after the end of s, so that a shorter item sorts first.
inline std::uint64_t PackWeights(const unsigned char* weights, std::string_view s, std::size_t at) {
  std::uint64_t v = 0;
  const std::size_t n = at < s.size() ? s.size() - at : 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + at;
  for (std::size_t k = 0; k < 8; ++k) v = (v << 8) | (k < n ? weights[p[k]] : 0u);
  return v;
}

// Marks the records of one text, made in list order, that sort at or after
// the last one before them with the same first key: a family of IDs listed
// in order (numbered ones often are) is then known to be in order without a
// second look at the text. Compares with the item just seen, in the cache.
class FamilyMarks {
 public:
  FamilyMarks(const CodePage& page, const char* text);
  void Mark(Record& r);

 private:
  struct Last {
    std::uint64_t key = 0, next = 0;  // the weights from 0 and from 8
    std::uint32_t ref = 0, size = 0;
    bool used = false;
  };
  const CodePage& page_;
  const char* text_;
  const unsigned char* weights_;
  std::vector<Last> last_;  // by a hash of the key; a clash only loses a mark
};

// Sorts records whose keys hold the weights from position 0 into the
// collation order, equal items keeping their order. Records of a list of
// views must be in list order (ref rising).
void SortRecords(const CodePage& page, Record* records, std::size_t size, Items items);

}  // namespace tralvo::collation
