/*
 * Keeps crash-recovery copies of unsaved text in a folder. A RecoveryCopy is encoded as a magic
 * line and four length-prefixed fields, then written atomically to a per-session file whose
 * companion ".lock" file is held with flock while the session lives. FindOrphanedCopies keeps only
 * the copies whose lock it can take, which skips the copies of running programs, and hands them
 * back still locked, oldest first. RecoveryWriter writes and removes on its own thread. Post and
 * Remove replace any request not yet started, so only the latest copy is written.
 */
#include "workbench/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>

#include "workbench/file_helpers.h"

namespace fs = std::filesystem;

namespace tralvo {

namespace {

// A file must start with these bytes to decode.
constexpr std::string_view kMagic = "TRALVO-RECOVERY 1\n";

// The value's byte count goes in the header, so a value may hold newlines or any other bytes: name
// "text" with value "a\nb" gives "text 3\na\nb\n".
void PutField(std::string& out, std::string_view name, std::string_view value) {
  out.append(name).append(" ").append(std::to_string(value.size())).append("\n");
  out.append(value).append("\n");
}

// Reads "name length\n" + bytes + "\n" at pos.
bool GetField(std::string_view bytes, std::size_t& pos, std::string_view name, std::string& value) {
  const std::size_t eol = bytes.find('\n', pos);
  if (eol == std::string_view::npos) return false;
  const std::string_view head = bytes.substr(pos, eol - pos);
  // The header must be exactly the name, one space and digits, so "texts 4" does not match "text".
  // Fields must also come in the order they were written.
  if (head.size() <= name.size() + 1 || head.substr(0, name.size()) != name || head[name.size()] != ' ') return false;
  const std::string_view digits = head.substr(name.size() + 1);
  std::size_t length = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  const std::size_t start = eol + 1;
  // The length is checked against the remaining size before start + length is formed, so a huge
  // length is rejected instead of overflowing. The value must also be followed by a newline.
  if (length > bytes.size() - start || bytes.size() - start - length < 1 || bytes[start + length] != '\n') return false;
  value.assign(bytes.substr(start, length));
  pos = start + length + 1;
  return true;
}

// Milliseconds, the process ID and a per-process counter together keep session names apart,
// including two sessions made in one process in the same millisecond.
std::string SessionName() {
  static std::atomic<int> made{0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  return "tralvo-" + std::to_string(ms) + "-" + std::to_string(getpid()) + "-" + std::to_string(made++);
}

std::string LockPathOf(const std::string& copyPath) {
  // Swaps the recovery extension for ".lock", the name RecoverySession gives its lock. The path
  // must end in the extension, which FindOrphanedCopies checks before calling.
  return copyPath.substr(0, copyPath.size() - kRecoveryExtension.size()) + ".lock";
}

}  // namespace

std::string EncodeRecoveryCopy(const RecoveryCopy& copy) {
  std::string out(kMagic);
  PutField(out, "original", copy.original);
  PutField(out, "translation", copy.translation);
  PutField(out, "saved-at", std::to_string(copy.savedAt));
  PutField(out, "text", copy.text);
  return out;
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  std::size_t pos = kMagic.size();
  RecoveryCopy copy;
  std::string savedAt;
  // Bytes left after the last field reject the whole copy.
  if (!GetField(bytes, pos, "original", copy.original) || !GetField(bytes, pos, "translation", copy.translation) ||
      !GetField(bytes, pos, "saved-at", savedAt) || !GetField(bytes, pos, "text", copy.text) || pos != bytes.size())
    return std::nullopt;
  // The saved-at text must parse completely as a number, or the copy is rejected.
  const auto [end, ec] = std::from_chars(savedAt.data(), savedAt.data() + savedAt.size(), copy.savedAt);
  if (ec != std::errc() || end != savedAt.data() + savedAt.size()) return std::nullopt;
  return copy;
}

// ---- RecoverySession ----------------------------------------------------------

RecoverySession::RecoverySession(std::string folder) : folder_(std::move(folder)) {
  // A slash is added so names can be appended directly. An empty folder stays empty, and Lock
  // refuses it.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  const std::string name = SessionName();
  copyPath_ = folder_ + name + std::string(kRecoveryExtension);
  lockPath_ = folder_ + name + ".lock";
}

RecoverySession::~RecoverySession() {
  if (lockFd_ >= 0) close(lockFd_);
}

bool RecoverySession::Lock(int& error) {
  // The lock is taken once and held until Remove or destruction, because closing the descriptor
  // releases the flock.
  if (lockFd_ >= 0) return true;
  // No folder of the user's own (no home): no copies, rather than copies
  // in the working folder.
  if (folder_.empty()) {
    error = ENOENT;
    return false;
  }
  std::error_code ec;
  // The copies hold the user's unsaved text: for the user's eyes only.
  if (fs::create_directories(folder_, ec)) fs::permissions(folder_, fs::perms::owner_all, ec);
  const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // LOCK_NB makes the call fail at once, instead of waiting, when another process holds the lock.
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno;
    if (fd >= 0) close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool RecoverySession::Write(const RecoveryCopy& copy, int& error) {
  if (!Lock(error)) return false;
  // The lock is always taken before the copy first exists, so a finder cannot take a live
  // session's copy for an orphan.
  return WriteFileAtomic(copyPath_, EncodeRecoveryCopy(copy), error);
}

void RecoverySession::Remove() {
  std::error_code ec;
  // The copy goes first, then the lock file, and the lock is released last.
  fs::remove(copyPath_, ec);
  if (lockFd_ >= 0) {
    fs::remove(lockPath_, ec);
    close(lockFd_);
    lockFd_ = -1;
  }
}

// ---- Orphaned copies ------------------------------------------------------------

OrphanedCopy::OrphanedCopy(std::string copyPath, std::string lockPath, int lockFd, RecoveryCopy copy)
    : copyPath_(std::move(copyPath)), lockPath_(std::move(lockPath)), lockFd_(lockFd), copy_(std::move(copy)) {}

OrphanedCopy::OrphanedCopy(OrphanedCopy&& other) noexcept
    : copyPath_(std::move(other.copyPath_)),
      lockPath_(std::move(other.lockPath_)),
      lockFd_(other.lockFd_),
      copy_(std::move(other.copy_)) {
  // The moved-from object gives up the descriptor, so only one of the two ever closes it.
  other.lockFd_ = -1;
}

OrphanedCopy& OrphanedCopy::operator=(OrphanedCopy&& other) noexcept {
  if (this != &other) {
    if (lockFd_ >= 0) close(lockFd_);
    copyPath_ = std::move(other.copyPath_);
    lockPath_ = std::move(other.lockPath_);
    lockFd_ = other.lockFd_;
    copy_ = std::move(other.copy_);
    other.lockFd_ = -1;
  }
  return *this;
}

OrphanedCopy::~OrphanedCopy() {
  if (lockFd_ >= 0) close(lockFd_);
}

// The files are deleted, but the lock stays held until destruction.
void OrphanedCopy::Discard() {
  std::error_code ec;
  fs::remove(copyPath_, ec);
  fs::remove(lockPath_, ec);
}

std::vector<OrphanedCopy> FindOrphanedCopies(const std::string& folder) {
  std::vector<OrphanedCopy> found;
  if (folder.empty()) return found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string path = it->path().string();
    if (path.size() <= kRecoveryExtension.size() ||
        path.compare(path.size() - kRecoveryExtension.size(), kRecoveryExtension.size(), kRecoveryExtension) != 0)
      continue;
    const std::string lockPath = LockPathOf(path);
    // O_CREAT gives a copy whose lock file is missing a fresh lock file that can be locked.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {  // its program is still running
      close(fd);
      continue;
    }
    std::string bytes;
    int error = 0;
    std::optional<RecoveryCopy> copy;
    if (ReadFileBytes(path, bytes, error)) copy = DecodeRecoveryCopy(bytes);
    // Unreadable or undecodable copies are skipped, their lock is released, and the files are left
    // on disk.
    if (!copy) {
      close(fd);
      continue;
    }
    found.emplace_back(path, lockPath, fd, std::move(*copy));
  }
  // Ordered by savedAt, oldest first.
  std::sort(found.begin(), found.end(),
            [](const OrphanedCopy& a, const OrphanedCopy& b) { return a.Copy().savedAt < b.Copy().savedAt; });
  return found;
}

// ---- RecoveryWriter ---------------------------------------------------------------

RecoveryWriter::RecoveryWriter(std::string folder) : session_(std::move(folder)), thread_([this] { Run(); }) {}

// stop_ is set under the mutex before notifying, so Run cannot miss it. Run finishes the request
// in hand, and a request still pending is dropped.
RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// A newer copy replaces one not yet written and cancels a pending removal.
void RecoveryWriter::Post(RecoveryCopy copy) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(copy);
    removePending_ = false;
  }
  wake_.notify_all();
}

// This cancels a copy not yet written.
void RecoveryWriter::Remove() {
  {
    std::lock_guard lock(mutex_);
    pending_.reset();
    removePending_ = true;
  }
  wake_.notify_all();
}

void RecoveryWriter::Wait() {
  std::unique_lock lock(mutex_);
  // Returns once the thread has no request in hand or waiting.
  idle_.wait(lock, [this] { return !busy_ && !pending_ && !removePending_; });
}

int RecoveryWriter::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_ || removePending_; });
    if (stop_) break;
    busy_ = true;
    if (pending_) {
      // The copy is taken out and the mutex released during the write, so Post can queue the next
      // copy meanwhile.
      const RecoveryCopy copy = std::move(*pending_);
      pending_.reset();
      lock.unlock();
      int error = 0;
      const bool ok = session_.Write(copy, error);
      lock.lock();
      // Only successful writes are counted; a failed copy is dropped and not retried.
      if (ok) ++written_;
    } else {
      removePending_ = false;
      lock.unlock();
      session_.Remove();
      lock.lock();
    }
    busy_ = false;
    idle_.notify_all();
  }
  // Waiters are woken once more when the thread ends.
  busy_ = false;
  idle_.notify_all();
}

}  // namespace tralvo
