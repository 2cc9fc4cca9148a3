// A flat hash table keyed by Text-IDs (letter case ignored), for the
// checks' 100,000-entry files: one array, no node per ID, so a full check
// pays few cache misses. Entries are never removed; a caller marks a value
// empty instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "checks/lng_entries.h"

namespace tralvo {

template <typename V>
class IdTable {
 public:
  void clear() {
    slots_.clear();
    size_ = 0;
  }
  void reserve(std::size_t n) {
    if (n * 8 / 7 + 1 > slots_.size()) Rehash(n * 8 / 7 + 1);
  }
  V* find(std::string_view key) {
    if (slots_.empty()) return nullptr;
    const auto h = static_cast<std::uint32_t>(IdHash{}(key));
    for (std::size_t i = Home(h);; i = Next(i)) {
      Slot& s = slots_[i];
      if (!s.key) return nullptr;
      if (s.hash == h && SameId(s.Key(), key)) return &s.value;
    }
  }
  const V* find(std::string_view key) const { return const_cast<IdTable*>(this)->find(key); }
  bool empty() const { return size_ == 0; }
  V& operator[](std::string_view key) {
    // At most 7/8 full, and of any size: a table reserved for a million IDs
    // takes 1,142,858 slots, not the 2,097,152 of the next power of two.
    // Fewer pages to touch outweigh the longer probes, which the stored hash
    // keeps cheap.
    if ((size_ + 1) * 8 > slots_.size() * 7) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const auto h = static_cast<std::uint32_t>(IdHash{}(key));
    for (std::size_t i = Home(h);; i = Next(i)) {
      Slot& s = slots_[i];
      if (!s.key) {
        s.key = key.data();
        s.size = static_cast<std::uint32_t>(key.size());
        s.hash = h;
        ++size_;
        return s.value;
      }
      if (s.hash == h && SameId(s.Key(), key)) return s.value;
    }
  }

 private:
  // Small slots: the table of a 100,000-entry file stays a few megabytes.
  struct Slot {
    const char* key = nullptr;  // null: free (an ID is never empty)
    std::uint32_t size = 0;
    std::uint32_t hash = 0;
    V value{};
    std::string_view Key() const { return {key, size}; }
  };
  // The hash scaled to the table (no power of two needed).
  std::size_t Home(std::uint32_t h) const { return static_cast<std::size_t>((std::uint64_t{h} * slots_.size()) >> 32); }
  std::size_t Next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  void Rehash(std::size_t want) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(want, 16), Slot{});
    for (Slot& s : old) {
      if (!s.key) continue;
      std::size_t i = Home(s.hash);
      while (slots_[i].key) i = Next(i);
      slots_[i] = std::move(s);
    }
  }
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace tralvo
