#include "io/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/messages.h"

namespace tralvo {
namespace {

// Written bytes are handed to the disk in steps of this size while the rest
// is still being made, so the wait before the rename covers only the last step.
constexpr std::size_t kWritebackStep = 1 << 20;

// Why a target cannot be written over: 0 for a regular file.
int RefusalOfTarget(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  if (S_ISLNK(st.st_mode)) return ELOOP;  // a loop of links: never replace a link by a file
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return kNotRegularTargetError;
}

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
  inPlace_ = false;
  // Through a symbolic link the file it points to is replaced; the link stays.
  target_ = ResolveSymlinks(path);
  // A device, pipe or socket would be replaced by a file (as root even
  // /dev/null), and a folder cannot be: both are refused before any write.
  struct stat st {};
  if (lstat(target_.c_str(), &st) == 0) {
    if (const int refusal = RefusalOfTarget(st)) {
      error = refusal;
      return false;
    }
    inPlace_ = st.st_nlink > 1;
  }
  // One stable name per file: a save that was killed leaves at most this
  // one file, which the next save reuses and removes.
  tmp_ = SaveTempName(target_);
  unlink(tmp_.c_str());
  // Readable too: a file with other names is written in place from it.
  fd_ = open(tmp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
  if (inPlace_) return CommitInPlace(error);
  // Keep the permissions (and, for root, the owner) of a file that is being
  // replaced; a new file gets the usual ones for the user's umask, but
  // never writable by everyone.
  struct stat st {};
  mode_t mode;
  const bool exists = lstat(target_.c_str(), &st) == 0;
  if (exists) {
    // It may have changed since Open.
    if (const int refusal = RefusalOfTarget(st)) return fail(refusal);
  }
  if (fixedMode_ >= 0) {
    mode = static_cast<mode_t>(fixedMode_);
  } else if (exists) {
    if (access(target_.c_str(), W_OK) != 0) return fail(EACCES);
    mode = st.st_mode & 07777;
    if (geteuid() == 0 && fchown(fd_, st.st_uid, st.st_gid) != 0) return fail(errno);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask & ~S_IWOTH;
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

bool AtomicFileWriter::CommitInPlace(int& error) {
  const auto fail = [&](int e) {
    error = e;
    Abandon();
    return false;
  };
  // Not blocking: should a pipe have taken the file's place, opening it
  // would wait for a reader.
  const int out = open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (out < 0) return fail(errno);
  struct stat st {};
  if (fstat(out, &st) != 0) {
    const int e = errno;
    close(out);
    return fail(e);
  }
  if (const int refusal = RefusalOfTarget(st)) {
    close(out);
    return fail(refusal);
  }
  // Room for the new length first, so a full disk stops the save before
  // the first byte of the file changes (where the file system can tell).
  if (written_ > static_cast<std::size_t>(st.st_size) &&
      fallocate(out, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(written_)) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    const int e = errno;
    close(out);
    return fail(e);
  }
  // From here on the file is changing: on a failure the whole copy stays
  // under its temporary name, so the text is not lost.
  const auto failKeepingCopy = [&](int e) {
    close(out);
    close(fd_);
    fd_ = -1;
    error = e;
    return false;
  };
  char buffer[65536];
  std::size_t done = 0;
  while (done < written_) {
    const ssize_t n = pread(fd_, buffer, std::min(sizeof buffer, written_ - done), static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return failKeepingCopy(n < 0 ? errno : EIO);
    for (ssize_t put = 0; put < n;) {
      const ssize_t m = pwrite(out, buffer + put, static_cast<std::size_t>(n - put), static_cast<off_t>(done) + put);
      if (m < 0 && errno == EINTR) continue;
      if (m <= 0) return failKeepingCopy(m < 0 ? errno : EIO);
      put += m;
    }
    done += static_cast<std::size_t>(n);
  }
  if (ftruncate(out, static_cast<off_t>(written_)) != 0) return failKeepingCopy(errno);
  if (flush_ == Flush::ToDisk && fsync(out) != 0) return failKeepingCopy(errno);
  if (close(out) != 0) {
    const int e = errno;
    close(fd_);
    fd_ = -1;
    error = e;
    return false;
  }
  Abandon();  // the file holds the text now; the copy goes
  return true;
}

}  // namespace tralvo
