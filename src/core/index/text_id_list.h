// The Text-ID index as the window keeps it: every ID in one buffer, with
// where each ends. A million IDs cost their bytes and eight more each,
// instead of a string object and an allocation each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class TextIdList {
 public:
  TextIdList() = default;

  void Reserve(std::size_t ids, std::size_t bytes) {
    ends_.reserve(ids);
    bytes_.reserve(bytes);
  }
  void Add(std::string_view id) {
    bytes_.append(id);
    ends_.push_back(bytes_.size());
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t from = i ? ends_[i - 1] : 0;
    return std::string_view(bytes_).substr(from, ends_[i] - from);
  }
  std::string_view at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("TextIdList::at");
    return (*this)[i];
  }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    const_iterator() = default;
    const_iterator(const TextIdList* list, std::size_t i) : list_(list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const TextIdList* list_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The IDs as strings, for the callers that keep a list of their own.
  std::vector<std::string> Strings() const { return std::vector<std::string>(begin(), end()); }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

}  // namespace tralvo
