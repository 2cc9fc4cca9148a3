/*
 * Takes a stat snapshot of a path as a FileStamp and classifies how two snapshots differ.
 */
#include "io/file_stamp.h"

#include <sys/stat.h>

namespace tralvo {

FileStamp StampOf(const std::string& path) {
  FileStamp s;
  struct stat st {};
  // A path that cannot be stat'ed gives the default stamp, so two such stamps are equal.
  if (stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  // For example, 2 s and 5 ns give 2000000005.
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

DiskChange CompareStamps(const FileStamp& known, const FileStamp& now) {
  if (known == now) return DiskChange::None;
  if (known.exists && !now.exists) return DiskChange::Deleted;
  return DiskChange::Changed;
}

}  // namespace tralvo
