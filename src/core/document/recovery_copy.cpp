#include "document/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>

#include "io/atomic_file_writer.h"
#include "io/file_helpers.h"

namespace fs = std::filesystem;

namespace tralvo {

namespace {

constexpr std::string_view kMagic = "TRALVO-RECOVERY 1\n";

void PutField(std::string& out, std::string_view name, std::string_view value) {
  out.append(name).append(" ").append(std::to_string(value.size())).append("\n");
  out.append(value).append("\n");
}

// Reads the line "name length\n" at pos, leaving pos on the field's bytes.
bool GetFieldHead(std::string_view bytes, std::size_t& pos, std::string_view name, std::uint64_t& length) {
  const std::size_t eol = bytes.find('\n', pos);
  if (eol == std::string_view::npos) return false;
  const std::string_view head = bytes.substr(pos, eol - pos);
  if (head.size() <= name.size() + 1 || head.substr(0, name.size()) != name || head[name.size()] != ' ') return false;
  const std::string_view digits = head.substr(name.size() + 1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  pos = eol + 1;
  return true;
}

// Reads "name length\n" + bytes + "\n" at pos.
bool GetField(std::string_view bytes, std::size_t& pos, std::string_view name, std::string& value) {
  std::uint64_t length = 0;
  std::size_t start = pos;
  if (!GetFieldHead(bytes, start, name, length)) return false;
  if (length > bytes.size() - start || bytes.size() - start - length < 1 || bytes[start + length] != '\n') return false;
  value.assign(bytes.substr(start, length));
  pos = start + length + 1;
  return true;
}

// The fields before the text; the text's field line tells its length.
bool GetHead(std::string_view bytes, std::size_t& pos, RecoveryCopy& copy, std::uint64_t& textLength) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return false;
  pos = kMagic.size();
  std::string savedAt;
  if (!GetField(bytes, pos, "original", copy.original) || !GetField(bytes, pos, "translation", copy.translation) ||
      !GetField(bytes, pos, "saved-at", savedAt) || !GetFieldHead(bytes, pos, "text", textLength))
    return false;
  const auto [end, ec] = std::from_chars(savedAt.data(), savedAt.data() + savedAt.size(), copy.savedAt);
  return ec == std::errc() && end == savedAt.data() + savedAt.size();
}

// Reads exactly length bytes at offset.
bool ReadAt(int fd, std::uint64_t offset, char* out, std::size_t length, int& error) {
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = pread(fd, out + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EINVAL;  // shorter than it was
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// The names and the time of the copy open on fd (size bytes), without its
// text; where the text starts and how long it is. False when the file is not
// a whole copy: another format, or cut short, or longer than it says.
bool ReadHead(int fd, std::uint64_t size, RecoveryCopy& copy, std::uint64_t& textOffset, std::uint64_t& textLength) {
  // Room for two paths of PATH_MAX bytes and the field lines.
  constexpr std::uint64_t kHeadBytes = 3 * 4096 + 256;
  std::string head(static_cast<std::size_t>(std::min(size, kHeadBytes)), '\0');
  int error = 0;
  if (!ReadAt(fd, 0, head.data(), head.size(), error)) return false;
  std::size_t pos = 0;
  if (!GetHead(head, pos, copy, textLength)) return false;
  textOffset = pos;
  if (textLength > size || size - textLength != textOffset + 1) return false;
  char last = 0;
  return ReadAt(fd, size - 1, &last, 1, error) && last == '\n';
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens and locks a lock file (made when missing and `create`). The lock is
// good only while the file locked is still the one under the name: one
// removed (its owner cleaning up) or made anew meanwhile is let go and the
// file now under the name tried. -1 with errno in error when another
// program holds the lock, or the file is missing.
int TakeLock(const std::string& path, bool create, int& error) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
      error = errno;
      return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error = errno;
      close(fd);
      return -1;
    }
    struct stat held {}, named {};
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && SameInode(held, named)) return fd;
    close(fd);
  }
  error = EAGAIN;
  return -1;
}

// Removes a lock file this program holds, then lets the lock go: whoever
// opened it meanwhile finds it is no longer under its name.
void RemoveHeldLock(const std::string& path, int fd) {
  unlink(path.c_str());
  close(fd);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::string SessionName() {
  static std::atomic<int> made{0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  return "tralvo-" + std::to_string(ms) + "-" + std::to_string(getpid()) + "-" + std::to_string(made++);
}

constexpr std::string_view kLockExtension = ".lock";
// Every session's files begin so (see SessionName).
constexpr std::string_view kSessionPrefix = "tralvo-";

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
  RecoveryCopy copy;
  std::size_t pos = 0;
  std::uint64_t textLength = 0;
  if (!GetHead(bytes, pos, copy, textLength) || textLength > bytes.size() - pos ||
      bytes.size() - pos - textLength != 1 || bytes.back() != '\n')
    return std::nullopt;
  copy.text.assign(bytes.substr(pos, static_cast<std::size_t>(textLength)));
  return copy;
}

// ---- RecoverySession ----------------------------------------------------------

RecoverySession::RecoverySession(std::string folder) : folder_(std::move(folder)) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  const std::string name = SessionName();
  copyPath_ = folder_ + name + std::string(kRecoveryExtension);
  lockPath_ = folder_ + name + std::string(kLockExtension);
}

RecoverySession::~RecoverySession() {
  if (lockFd_ >= 0) close(lockFd_);
}

bool RecoverySession::Lock(int& error) {
  if (lockFd_ >= 0) {
    // A lock file removed under this program (by hand, say) no longer
    // tells anyone that it runs: it is taken anew before the copy is.
    struct stat held {}, named {};
    if (fstat(lockFd_, &held) == 0 && stat(lockPath_.c_str(), &named) == 0 && SameInode(held, named)) return true;
    close(lockFd_);
    lockFd_ = -1;
  }
  // No folder of the user's own (no home): no copies, rather than copies
  // in the working folder.
  if (folder_.empty()) {
    error = ENOENT;
    return false;
  }
  // The copies hold the user's unsaved text: for the user's eyes only, in a
  // folder made so or narrowed to it (one made wider by hand or by an
  // older version).
  std::error_code ec;
  fs::create_directories(folder_, ec);
  struct stat st {};
  if (stat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077))
    chmod(folder_.c_str(), 0700);
  const int fd = TakeLock(lockPath_, true, error);
  if (fd < 0) return false;
  // For people looking at the folder; the lock alone tells whether the
  // program still runs.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) != 0 || write(fd, pid.data(), pid.size()) < 0) {
    // Unwritten, the lock still holds.
  }
  lockFd_ = fd;
  return true;
}

bool RecoverySession::Write(const RecoveryCopy& copy, int& error) {
  if (!Lock(error)) return false;
  AtomicFileWriter file(Flush::ToDisk, 0600);
  if (!file.Open(copyPath_, error)) return false;
  file.Write(EncodeRecoveryCopy(copy));
  return file.Commit(error);
}

void RecoverySession::Remove() {
  std::error_code ec;
  fs::remove(copyPath_, ec);
  if (lockFd_ >= 0) {
    RemoveHeldLock(lockPath_, lockFd_);
    lockFd_ = -1;
  }
}

// ---- Orphaned copies ------------------------------------------------------------

OrphanedCopy::OrphanedCopy(std::string copyPath, std::string lockPath, int lockFd, RecoveryCopy head,
                           Problem problem, std::uint64_t textOffset)
    : copyPath_(std::move(copyPath)),
      lockPath_(std::move(lockPath)),
      lockFd_(lockFd),
      copy_(std::move(head)),
      problem_(problem),
      textOffset_(textOffset) {}

OrphanedCopy::OrphanedCopy(OrphanedCopy&& other) noexcept
    : copyPath_(std::move(other.copyPath_)),
      lockPath_(std::move(other.lockPath_)),
      lockFd_(other.lockFd_),
      copy_(std::move(other.copy_)),
      problem_(other.problem_),
      textOffset_(other.textOffset_) {
  other.lockFd_ = -1;
}

OrphanedCopy& OrphanedCopy::operator=(OrphanedCopy&& other) noexcept {
  if (this != &other) {
    if (lockFd_ >= 0) close(lockFd_);
    copyPath_ = std::move(other.copyPath_);
    lockPath_ = std::move(other.lockPath_);
    lockFd_ = other.lockFd_;
    copy_ = std::move(other.copy_);
    problem_ = other.problem_;
    textOffset_ = other.textOffset_;
    other.lockFd_ = -1;
  }
  return *this;
}

OrphanedCopy::~OrphanedCopy() {
  if (lockFd_ >= 0) close(lockFd_);
}

bool OrphanedCopy::ReadText(std::string& text, int& error) const {
  if (IsJunk()) {
    error = EINVAL;
    return false;
  }
  const int fd = open(copyPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // The file as it was found: its head again, and its size.
  struct stat st {};
  RecoveryCopy head;
  std::uint64_t offset = 0, length = 0;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= kMaxRecoveryCopyBytes &&
            ReadHead(fd, static_cast<std::uint64_t>(st.st_size), head, offset, length) && offset == textOffset_ &&
            head == copy_;
  if (!ok) error = EINVAL;
  if (ok) {
    text.assign(static_cast<std::size_t>(length), '\0');
    ok = ReadAt(fd, offset, text.data(), text.size(), error);
  }
  close(fd);
  return ok;
}

void OrphanedCopy::Discard() {
  std::error_code ec;
  fs::remove(copyPath_, ec);
  fs::remove(lockPath_, ec);
}

namespace {

// Looks at a copy whose lock this program now holds.
OrphanedCopy Examine(const std::string& path, const std::string& lockPath, int lockFd) {
  using Problem = OrphanedCopy::Problem;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st {};
  Problem problem = Problem::None;
  RecoveryCopy head;
  std::uint64_t textOffset = 0, textLength = 0;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    problem = Problem::NotAFile;  // a link, a folder, a pipe...
  else if (static_cast<std::uint64_t>(st.st_size) > kMaxRecoveryCopyBytes)
    problem = Problem::TooLarge;
  else if (!ReadHead(fd, static_cast<std::uint64_t>(st.st_size), head, textOffset, textLength))
    problem = Problem::NotACopy;
  if (fd >= 0) close(fd);
  if (problem != Problem::None) head = RecoveryCopy{};
  return OrphanedCopy(path, lockPath, lockFd, std::move(head), problem, textOffset);
}

}  // namespace

std::vector<OrphanedCopy> FindOrphanedCopies(const std::string& rawFolder) {
  if (rawFolder.empty()) return {};
  std::string folder = rawFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());

  std::vector<OrphanedCopy> found;
  for (const std::string& name : names) {
    if (name.front() == '.' || !EndsWith(name, kRecoveryExtension)) continue;
    const std::string session = name.substr(0, name.size() - kRecoveryExtension.size());
    const std::string lockPath = folder + session + std::string(kLockExtension);
    int error = 0;
    const int lockFd = TakeLock(lockPath, true, error);
    if (lockFd < 0) continue;  // its program still runs
    // Its program may have removed it (a save) before letting the lock go.
    if (!Exists(folder + name)) {
      RemoveHeldLock(lockPath, lockFd);
      continue;
    }
    found.push_back(Examine(folder + name, lockPath, lockFd));
  }

  // Leftovers: what a program that is gone left of its session besides a
  // copy. A session's files are its lock and its copy; a write that was
  // killed leaves the copy's temporary file too.
  for (const std::string& name : names) {
    if (!name.starts_with(kSessionPrefix) || !EndsWith(name, kLockExtension)) continue;
    const std::string session = name.substr(0, name.size() - kLockExtension.size());
    const std::string copyPath = folder + session + std::string(kRecoveryExtension);
    const std::string lockPath = folder + name;
    const std::string temporary = SaveTempName(copyPath);
    const bool copyFound = std::any_of(found.begin(), found.end(),
                                       [&](const OrphanedCopy& c) { return c.CopyPath() == copyPath; });
    if (copyFound) {
      unlink(temporary.c_str());  // its lock is held here
      continue;
    }
    int error = 0;
    const int lockFd = TakeLock(lockPath, false, error);
    if (lockFd < 0) continue;  // still running, or gone meanwhile
    unlink(temporary.c_str());
    if (Exists(copyPath)) {
      close(lockFd);  // a copy written since the look above: offered next time
      continue;
    }
    RemoveHeldLock(lockPath, lockFd);
  }

  std::stable_sort(found.begin(), found.end(), [](const OrphanedCopy& a, const OrphanedCopy& b) {
    if (a.IsJunk() != b.IsJunk()) return !a.IsJunk();
    return a.Copy().savedAt < b.Copy().savedAt;
  });
  return found;
}

// ---- RecoveryWriter ---------------------------------------------------------------

// Goes with a launched job: tells the writer when the job is dropped unrun.
struct RecoveryWriter::Ticket {
  RecoveryWriter* writer;
  bool ran = false;
  explicit Ticket(RecoveryWriter* w) : writer(w) {}
  ~Ticket() {
    if (!ran) writer->Abandoned();
  }
};

RecoveryWriter::RecoveryWriter(std::string folder, Launcher launch, WrittenHook written)
    : session_(std::move(folder)), launch_(std::move(launch)), writtenHook_(std::move(written)) {}

RecoveryWriter::~RecoveryWriter() {
  std::unique_lock lock(mutex_);
  stop_ = true;
  pending_.reset();
  removePending_ = false;
  idle_.wait(lock, [this] { return !running_; });
}

void RecoveryWriter::StartJob(std::unique_lock<std::mutex>& lock) {
  if (running_ || stop_) return;
  running_ = true;
  lock.unlock();  // the launcher may run the job at once, or drop it
  auto ticket = std::make_shared<Ticket>(this);
  launch_([ticket] {
    ticket->ran = true;
    ticket->writer->Drain();
  });
}

void RecoveryWriter::Post(RecoveryCopy copy) {
  std::unique_lock lock(mutex_);
  pending_ = std::move(copy);
  removePending_ = false;
  StartJob(lock);
}

void RecoveryWriter::Remove() {
  std::unique_lock lock(mutex_);
  pending_.reset();
  removePending_ = true;
  StartJob(lock);
}

void RecoveryWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !running_; });
}

int RecoveryWriter::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

void RecoveryWriter::Drain() {
  std::unique_lock lock(mutex_);
  while (!stop_ && (pending_ || removePending_)) {
    if (pending_) {
      const RecoveryCopy copy = std::move(*pending_);
      pending_.reset();
      lock.unlock();
      int error = 0;
      const bool ok = session_.Write(copy, error);
      if (writtenHook_) writtenHook_(ok, error);
      lock.lock();
      if (ok) ++written_;
    } else {
      removePending_ = false;
      lock.unlock();
      session_.Remove();
      lock.lock();
    }
  }
  // Ended under the lock: a Post from now on launches a job of its own.
  running_ = false;
  idle_.notify_all();
}

void RecoveryWriter::Abandoned() {
  std::lock_guard lock(mutex_);
  pending_.reset();
  removePending_ = false;
  running_ = false;
  idle_.notify_all();
}

}  // namespace tralvo
