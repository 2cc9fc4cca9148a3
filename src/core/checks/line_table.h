// The lines of a text as the checks read them: one 32-bit offset per line
// into the text instead of a view or a string per line (a million-entry
// file has three million lines). A line's end is found again when it is
// read; lines are short. The text may be shared with another table: the
// translation of a fresh original is the original's bytes, and its table
// is the original's until the first edit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class LineTable {
 public:
  LineTable() = default;
  // Split by the loaders' rule (SplitLineViews): CR LF, CR or LF end a
  // line, a NUL byte ends the text. Texts of 4 GB and more are refused
  // (std::length_error).
  explicit LineTable(std::shared_ptr<const std::string> text);
  explicit LineTable(std::string text) : LineTable(std::make_shared<const std::string>(std::move(text))) {}

  std::size_t size() const { return starts_ ? starts_->size() : 0; }
  bool empty() const { return size() == 0; }
  // Valid until the table is given a new text, whatever edits come between.
  std::string_view operator[](std::size_t i) const { return LineAt((*starts_)[i]); }
  // Where line i stands: a number that keeps naming the same bytes while
  // edits move the lines (LineAt reads them), until a new text.
  std::uint32_t OffsetOf(std::size_t i) const { return (*starts_)[i]; }
  std::string_view LineAt(std::uint32_t at) const {
    if (at >= base_) return Stored(at);
    const char* p = text_->data() + at;
    return {p, static_cast<std::size_t>(LineEnd(p) - p)};
  }

  // Lines [first, first + removed) become `added`. False when the store of
  // edited lines is full (4 GB typed into one table): nothing changed, and
  // the caller starts again from a text of its own.
  bool Replace(int first, int removed, const std::vector<std::string>& added);
  // The lines joined by LF (for a fresh start after Replace refused).
  std::string Joined() const;
  // Whether both tables read the same bytes (no second copy).
  bool SharesTextWith(const LineTable& other) const { return text_ && text_ == other.text_; }
  const std::shared_ptr<const std::string>& Text() const { return text_; }

 private:
  const char* LineEnd(const char* p) const;
  std::string_view Stored(std::uint32_t at) const;

  std::shared_ptr<const std::string> text_;
  std::uint32_t base_ = 0;  // the text's length up to a NUL byte
  // Copied before the first edit while another table shares it.
  std::shared_ptr<std::vector<std::uint32_t>> starts_;
  // Edited lines, at offsets from base_ on (each one byte longer than its
  // line, so that empty lines differ); a deque keeps them where they are.
  std::deque<std::string> stored_;
  std::vector<std::uint32_t> storedAt_;
  std::uint32_t next_ = 0;
};

}  // namespace tralvo
