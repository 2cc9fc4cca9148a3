// A flat hash table keyed by Text-IDs (letter case ignored), for the
// checks' 100,000-entry files: one array, no node per ID, so a full check
// pays few cache misses. Entries are never removed; a caller marks a value
// empty instead.
#pragma once

#include <cstddef>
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
    if (n * 2 > slots_.size()) Rehash(n * 2);
  }
  V* find(std::string_view key) {
    if (slots_.empty()) return nullptr;
    const std::size_t h = IdHash{}(key);
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.hash == h && SameId(s.key, key)) return &s.value;
    }
  }
  const V* find(std::string_view key) const { return const_cast<IdTable*>(this)->find(key); }
  V& operator[](std::string_view key) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const std::size_t h = IdHash{}(key);
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (!s.used) {
        s.used = true;
        s.hash = h;
        s.key = key;
        ++size_;
        return s.value;
      }
      if (s.hash == h && SameId(s.key, key)) return s.value;
    }
  }

 private:
  struct Slot {
    std::string_view key;
    std::size_t hash = 0;
    V value{};
    bool used = false;
  };
  std::size_t Mask() const { return slots_.size() - 1; }
  void Rehash(std::size_t want) {
    std::size_t n = 16;
    while (n < want) n *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(n, Slot{});
    for (Slot& s : old) {
      if (!s.used) continue;
      std::size_t i = s.hash & Mask();
      while (slots_[i].used) i = (i + 1) & Mask();
      slots_[i] = std::move(s);
    }
  }
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace tralvo
