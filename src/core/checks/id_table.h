// A flat hash table keyed by Text-IDs (letter case ignored), for the
// checks' million-entry files: one array, no node per ID and no copy of
// the ID, so a full check pays few cache misses and little memory. Entries
// are never removed; a caller marks a value empty instead. IDs fold by the
// code page given to clear(), the one of the file they come from.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "checks/lng_entries.h"
#include "text/code_page.h"

namespace tralvo {

// Text-IDs -> a value, where the ID is not kept but read again from a
// number (the original's segment, the offset of a Text-ID line): a slot is
// the hash, the number and the value. Every call is given keyOf, which
// answers the ID of a number.
template <typename V>
class IdIndex {
 public:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t ref = 0;  // the number + 1; 0: free
    [[no_unique_address]] V value{};
  };
  void clear(const CodePage& page) {
    page_ = &page;
    slots_.clear();
    size_ = 0;
  }
  // At most 7/8 full, and of any size: a table reserved for a million IDs
  // takes 1,142,858 slots, not the 2,097,152 of the next power of two.
  // Fewer pages to touch outweigh the longer probes, which the stored hash
  // keeps cheap.
  void reserve(std::size_t n) {
    if (n * 8 / 7 + 1 > slots_.size()) Rehash(n * 8 / 7 + 1);
  }
  bool empty() const { return size_ == 0; }
  // The ID's slot, or null.
  template <typename KeyOf>
  const Slot* find(std::string_view key, const KeyOf& keyOf) const {
    if (slots_.empty()) return nullptr;
    const auto h = static_cast<std::uint32_t>(IdHash{page_}(key));
    for (std::size_t i = Home(h);; i = Next(i)) {
      const Slot& s = slots_[i];
      if (!s.ref) return nullptr;
      if (s.hash == h && SameId(*page_, keyOf(s.ref - 1), key)) return &s;
    }
  }
  template <typename KeyOf>
  Slot* find(std::string_view key, const KeyOf& keyOf) {
    return const_cast<Slot*>(static_cast<const IdIndex*>(this)->find(key, keyOf));
  }
  // The ID's slot; a new one names `ref`, the number the ID is read from.
  template <typename KeyOf>
  Slot& insert(std::string_view key, std::uint32_t ref, const KeyOf& keyOf) {
    if ((size_ + 1) * 8 > slots_.size() * 7) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const auto h = static_cast<std::uint32_t>(IdHash{page_}(key));
    for (std::size_t i = Home(h);; i = Next(i)) {
      Slot& s = slots_[i];
      if (!s.ref) {
        s.hash = h;
        s.ref = ref + 1;
        ++size_;
        return s;
      }
      if (s.hash == h && SameId(*page_, keyOf(s.ref - 1), key)) return s;
    }
  }

 private:
  std::size_t Home(std::uint32_t h) const { return static_cast<std::size_t>((std::uint64_t{h} * slots_.size()) >> 32); }
  std::size_t Next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  void Rehash(std::size_t want) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(want, 16), Slot{});
    for (const Slot& s : old) {
      if (!s.ref) continue;
      std::size_t i = Home(s.hash);
      while (slots_[i].ref) i = Next(i);
      slots_[i] = s;
    }
  }
  const CodePage* page_ = &DefaultCodePage();
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace tralvo
