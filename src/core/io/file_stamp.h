// Noticing that a file was changed or deleted behind the program's back:
// a stamp of what the file was when the program last read or wrote it,
// compared with what it is now.
#pragma once

#include <cstdint>
#include <string>

namespace tralvo {

struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;  // modification time in nanoseconds

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

enum class DiskChange { None, Changed, Deleted };

// What happened between two stamps of the same path. A file replaced by a
// rename (editors, version control) has a new inode: changed. A file that
// was missing and is there again counts as changed as well.
DiskChange CompareStamps(const FileStamp& known, const FileStamp& now);

}  // namespace tralvo
