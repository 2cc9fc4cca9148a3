#include "workbench/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace tralvo {
namespace {

// Written bytes are handed to the disk in steps of this size while the rest
// is still being made, so the wait before the rename covers only the last step.
constexpr std::size_t kWritebackStep = 1 << 20;

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(tmp_.c_str());
}

bool AtomicFileWriter::Open(const std::string& path, int& error) {
  Abandon();
  error_ = 0;
  written_ = queued_ = 0;
  // Through a symbolic link the file it points to is replaced; the link stays.
  target_ = ResolveSymlinks(path);
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target_, ec))) {
    error = ELOOP;  // a loop of links: never replace a link by a file
    return false;
  }
  // One stable name per file: a save that was killed leaves at most this
  // one file, which the next save reuses and removes.
  tmp_ = SaveTempName(target_);
  unlink(tmp_.c_str());
  fd_ = open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    error = errno;
    return false;
  }
  return true;
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || error_) return;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    written_ += static_cast<std::size_t>(n);
  }
#ifdef SYNC_FILE_RANGE_WRITE
  if (flush_ == Flush::ToDisk && written_ - queued_ >= kWritebackStep) {
    // Only starts the writing; the fsync in Commit still waits for all of it.
    sync_file_range(fd_, static_cast<off_t>(queued_), static_cast<off_t>(written_ - queued_), SYNC_FILE_RANGE_WRITE);
    queued_ = written_;
  }
#endif
}

bool AtomicFileWriter::Commit(int& error) {
  if (fd_ < 0) {
    error = EBADF;
    return false;
  }
  const auto fail = [&](int e) {
    error = e;
    Abandon();
    return false;
  };
  if (error_) return fail(error_);
  if (flush_ == Flush::ToDisk && fsync(fd_) != 0) return fail(errno);
  // Keep the permissions (and, for root, the owner) of a file that is being
  // replaced; a new file gets the usual ones for the user's umask.
  struct stat st {};
  mode_t mode;
  if (fixedMode_ >= 0) {
    mode = static_cast<mode_t>(fixedMode_);
  } else if (stat(target_.c_str(), &st) == 0) {
    if (access(target_.c_str(), W_OK) != 0) return fail(EACCES);
    mode = st.st_mode & 07777;
    if (geteuid() == 0 && fchown(fd_, st.st_uid, st.st_gid) != 0) return fail(errno);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd_, mode) != 0) return fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    error = errno;
    unlink(tmp_.c_str());
    return false;
  }
  if (rename(tmp_.c_str(), target_.c_str()) != 0) {
    error = errno;
    unlink(tmp_.c_str());
    return false;
  }
  return true;
}

}  // namespace tralvo
