// The Reopen list: the twelve files last opened or saved, newest first.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class ReopenList {
 public:
  static constexpr int kShown = 12;  // slots behind the Reopen menu items
  static constexpr int kSlots = 13;  // the last one only catches the entry pushed off

  const std::string& Slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }
  void SetSlot(int i, std::string entry) { slots_.at(static_cast<std::size_t>(i)) = std::move(entry); }

  // Puts fileName into slot 0. An entry equal to it leaves its place (the
  // last such slot among 0-11); otherwise every entry moves down one and
  // slot 11 drops out. Paths compare exactly: on this file system "X.txt"
  // and "x.txt" are two files.
  void Add(std::string_view fileName);

  // Another copy of the program running at the same time wrote its list
  // (onDisk) since this one read the file (atStart). The entries this copy
  // opened meanwhile (touched) stay first, then come the ones the other
  // copy added, then the rest of this list; none twice, placeholders last.
  void MergeWithOtherCopy(const std::vector<std::string>& touched, const std::array<std::string, kShown>& atStart,
                          const std::array<std::string, kShown>& onDisk);

  // Turns every empty entry and every placeholder into "*" + placeholderText.
  // Answers whether slot 0 then holds a file.
  bool FillPlaceholders(std::string_view placeholderText);

  // A placeholder begins with "*"; it is shown but cannot be chosen.
  static bool IsPlaceholder(std::string_view entry) { return entry.empty() || entry.front() == '*'; }

  // Menu item i: "&" + i+1 as one upper-case hexadecimal digit + " " + the
  // file-name part of the entry. The hint is the whole entry.
  static std::string Caption(int item, std::string_view entry);

 private:
  std::array<std::string, kSlots> slots_;
};

}  // namespace tralvo
