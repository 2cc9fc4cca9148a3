// A file written whole or not at all, in pieces: the bytes go into the
// temporary file beside the target as they come, and Commit renames it over
// the target (WriteFileAtomic's rules: links followed, permission bits and,
// for root, the owner kept, one stable temporary name). A writer destroyed
// without a successful Commit removes its temporary file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "workbench/file_helpers.h"

namespace tralvo {

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(Flush flush = Flush::ToDisk) : flush_(flush) {}
  // A file that always gets these permission bits, whatever the file it
  // replaces had (a file private to its user).
  AtomicFileWriter(Flush flush, unsigned mode) : flush_(flush), fixedMode_(static_cast<int>(mode)) {}
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open(const std::string& path, int& error);
  // The first failure is kept and reported by Commit; later pieces are dropped.
  void Write(std::string_view bytes);
  bool Commit(int& error);

 private:
  void Abandon();
  Flush flush_;
  int fixedMode_ = -1;
  std::string target_, tmp_;
  int fd_ = -1;
  int error_ = 0;
  std::size_t written_ = 0, queued_ = 0;  // bytes written; bytes already handed to the disk
};

}  // namespace tralvo
