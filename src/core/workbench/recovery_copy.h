// Recovery copies of unsaved translations, so that a crash, a power cut or
// a kill loses no typed work. Each running program owns one session: a copy
// file and a lock file that it holds while it runs. A copy whose lock is
// free at the next start belongs to a program that ended without a clean
// close, and is offered back.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tralvo {

struct RecoveryCopy {
  std::string original;     // the original's path (file-system bytes)
  std::string translation;  // the translation's name: a path or "*New Translation"
  std::int64_t savedAt = 0; // seconds since the epoch
  std::string text;         // the translation pane's text, as the pane holds it (UTF-8)

  bool operator==(const RecoveryCopy&) const = default;
};

inline constexpr std::string_view kRecoveryExtension = ".recovery";

// A self-describing file: a magic line, then each field as "name length\n",
// its bytes and "\n". Any byte may occur in a field.
std::string EncodeRecoveryCopy(const RecoveryCopy& copy);
// Nothing when the bytes are not a whole, well-formed copy.
std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes);

// This program's copy. Written atomically (temporary file, flush, rename);
// the lock file is taken before the first copy exists.
class RecoverySession {
 public:
  explicit RecoverySession(std::string folder);
  ~RecoverySession();
  RecoverySession(const RecoverySession&) = delete;
  RecoverySession& operator=(const RecoverySession&) = delete;

  bool Write(const RecoveryCopy& copy, int& error);
  void Remove();
  const std::string& CopyPath() const { return copyPath_; }

 private:
  bool Lock(int& error);
  std::string folder_, copyPath_, lockPath_;
  int lockFd_ = -1;
};

// A copy left behind by a program that is no longer running; holds that
// copy's lock until it is restored, discarded or put back.
class OrphanedCopy {
 public:
  OrphanedCopy(std::string copyPath, std::string lockPath, int lockFd, RecoveryCopy copy);
  OrphanedCopy(OrphanedCopy&& other) noexcept;
  OrphanedCopy& operator=(OrphanedCopy&& other) noexcept;
  ~OrphanedCopy();  // releases the lock, keeping the files

  const RecoveryCopy& Copy() const { return copy_; }
  const std::string& CopyPath() const { return copyPath_; }
  // Deletes the copy and its lock file.
  void Discard();

 private:
  std::string copyPath_, lockPath_;
  int lockFd_ = -1;
  RecoveryCopy copy_;
};

// The copies in folder whose programs are gone, oldest first. Files that are
// not readable copies are left alone.
std::vector<OrphanedCopy> FindOrphanedCopies(const std::string& folder);

// Writes copies on a thread of its own, so a large translation never holds
// up typing: Post hands over a snapshot (a later one replaces one not yet
// written), Remove deletes the copy after any write already under way.
class RecoveryWriter {
 public:
  explicit RecoveryWriter(std::string folder);
  ~RecoveryWriter();  // finishes the job under way, drops a pending one

  void Post(RecoveryCopy copy);
  void Remove();
  // Blocks until no job is pending or running (for tests and shut-down).
  void Wait();
  // The number of copies written so far.
  int Written() const;
  const std::string& CopyPath() const { return session_.CopyPath(); }

 private:
  void Run();
  RecoverySession session_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<RecoveryCopy> pending_;
  bool removePending_ = false, busy_ = false, stop_ = false;
  int written_ = 0;
  std::thread thread_;
};

}  // namespace tralvo
