/*
 * Indexes a text's lines by their start offsets and lets lines be replaced without rewriting the
 * text. Offsets below base_ point into the loaded text; each line added by Replace gets a fresh
 * offset from next_ upward plus its own stored string, which Stored finds again by offset. The
 * offset vector is shared between copies and duplicated before a change.
 */
#include "checks/line_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "text/lng_lines.h"

namespace tralvo {

LineTable::LineTable(std::shared_ptr<const std::string> text) : text_(std::move(text)) {
  std::string_view all = *text_;
  // Everything from the first NUL byte on is ignored.
  if (const std::size_t nul = all.find('\0'); nul != std::string_view::npos) all = all.substr(0, nul);
  // Offsets are 32-bit and those from base_ upward belong to replaced lines, so the text must stay
  // below 4 GB.
  if (all.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a text of 4 GB or more");
  base_ = static_cast<std::uint32_t>(all.size());
  next_ = base_;
  starts_ = std::make_shared<std::vector<std::uint32_t>>();
  // One pass to size the table spares the copies of a growing one.
  std::size_t n = 1;
  const char* const end = all.data() + all.size();
  // Counts the newlines plus one, an upper bound of the lines, so the reserve below holds every
  // start.
  for (const char* p = all.data(); p < end; ++n) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!p) break;
    ++p;
  }
  starts_->reserve(n);
  const char* const begin = all.data();
  ForEachLine(all, [&](std::string_view line) { starts_->push_back(static_cast<std::uint32_t>(line.data() - begin)); });
}

const char* LineTable::LineEnd(const char* p) const { return FindLineEnd(p, text_->data() + base_); }

std::string_view LineTable::Stored(std::uint32_t at) const {
  // The last stored line starting at or before at: with storedAt_ {100, 106}, offset 106 gives
  // upper_bound index 2, so k is 1; at must not be below the first stored offset.
  const auto k = static_cast<std::size_t>(std::upper_bound(storedAt_.begin(), storedAt_.end(), at) - storedAt_.begin()) - 1;
  return stored_[k];
}

bool LineTable::Replace(int first, int removed, const std::vector<std::string>& added) {
  std::uint64_t need = 0;
  for (const std::string& l : added) need += l.size() + 1;
  // Each added line takes its length plus one, so offsets stay distinct; if they would pass the
  // 32-bit range nothing is changed and false is returned.
  if (need > std::numeric_limits<std::uint32_t>::max() - std::uint64_t{next_}) return false;
  if (!starts_) starts_ = std::make_shared<std::vector<std::uint32_t>>();
  // A LineTable copied from this one shares starts_; duplicating the vector first keeps the copy's
  // lines as they were.
  if (starts_.use_count() > 1) starts_ = std::make_shared<std::vector<std::uint32_t>>(*starts_);
  std::vector<std::uint32_t>& starts = *starts_;
  std::vector<std::uint32_t> at;
  at.reserve(added.size());
  for (const std::string& l : added) {
    // stored_ and storedAt_ only grow here, in rising offset order, which the upper_bound in
    // Stored relies on.
    stored_.push_back(l);
    storedAt_.push_back(next_);
    at.push_back(next_);
    next_ += static_cast<std::uint32_t>(l.size() + 1);
  }
  const auto from = starts.begin() + first;
  // Three million offsets move only when the count changes (a typed key keeps it).
  if (removed == static_cast<int>(at.size())) {
    std::copy(at.begin(), at.end(), from);
  } else {
    starts.erase(from, from + removed);
    starts.insert(starts.begin() + first, at.begin(), at.end());
  }
  return true;
}

// Every line, the last included, is followed by a newline.
std::string LineTable::Joined() const {
  std::string out;
  for (std::size_t i = 0; i < size(); ++i) {
    const std::string_view l = (*this)[i];
    out.append(l.data(), l.size());
    out += '\n';
  }
  return out;
}

}  // namespace tralvo
