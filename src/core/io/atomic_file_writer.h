// A file written whole or not at all, in pieces: the bytes go into the
// temporary file beside the target as they come, and Commit renames it over
// the target (WriteFileAtomic's rules: links followed, permission bits and,
// for root, the owner kept, one stable temporary name). A writer destroyed
// without a successful Commit removes its temporary file.
//
// Only a regular file is written over: a folder is refused with EISDIR, a
// device, pipe or socket with kNotRegularTargetError (messages.h), before
// anything is written. A file with more than one name (hard links) keeps
// them all: the full temporary copy is made (and flushed) first, then the
// file is written in place; if that fails part way, the copy is kept under
// SaveTempName, so a crash or a full disk leaves the old file or a whole
// copy of the new text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/file_helpers.h"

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
  bool CommitInPlace(int& error);
  Flush flush_;
  bool inPlace_ = false;  // the target has other names that must stay its names
  int fixedMode_ = -1;
  std::string target_, tmp_;
  int fd_ = -1;
  int error_ = 0;
  std::size_t written_ = 0, queued_ = 0;  // bytes written; bytes already handed to the disk
};

}  // namespace tralvo
