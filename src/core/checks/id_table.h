// A flat hash table keyed by Text-IDs (letter case ignored), for the
// checks' 100,000-entry files: one array, no node per ID, so a full check
// pays few cache misses. Entries are never removed; a caller marks a value
// empty instead. IDs fold by the code page given to clear(), the one of
// the file they come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "checks/lng_entries.h"
#include "text/code_page.h"

namespace tralvo {

template <typename V>
class IdTable {
 public:
  void clear(const CodePage& page) {
    page_ = &page;
    slots_.clear();
    size_ = 0;
  }
  void reserve(std::size_t n) {
    if (n * 8 / 7 + 1 > slots_.size()) Rehash(n * 8 / 7 + 1);
  }
  V* find(std::string_view key) {
    if (slots_.empty()) return nullptr;
    const auto h = static_cast<std::uint32_t>(IdHash{page_}(key));
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (!s.key) return nullptr;
      if (s.hash == h && SameId(*page_, s.Key(), key)) return &s.value;
    }
  }
  const V* find(std::string_view key) const { return const_cast<IdTable*>(this)->find(key); }
  bool empty() const { return size_ == 0; }
  V& operator[](std::string_view key) {
    // At most 7/8 full: a 100,000-ID table fits 131,072 slots. Half as many
    // pages to touch outweighs the longer probes, which the stored hash
    // keeps cheap.
    if ((size_ + 1) * 8 > slots_.size() * 7) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const auto h = static_cast<std::uint32_t>(IdHash{page_}(key));
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (!s.key) {
        s.key = key.data();
        s.size = static_cast<std::uint32_t>(key.size());
        s.hash = h;
        ++size_;
        return s.value;
      }
      if (s.hash == h && SameId(*page_, s.Key(), key)) return s.value;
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
  std::size_t Mask() const { return slots_.size() - 1; }
  void Rehash(std::size_t want) {
    std::size_t n = 16;
    while (n < want) n *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(n, Slot{});
    for (Slot& s : old) {
      if (!s.key) continue;
      std::size_t i = s.hash & Mask();
      while (slots_[i].key) i = (i + 1) & Mask();
      slots_[i] = std::move(s);
    }
  }
  const CodePage* page_ = &DefaultCodePage();
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace tralvo
