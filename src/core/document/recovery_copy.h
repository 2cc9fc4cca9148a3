// Recovery copies of unsaved translations, so that a crash, a power cut or
// a kill loses no typed work. Each running program owns one session: a copy
// file and a lock file that it holds while it runs. A copy whose lock is
// free at the next start belongs to a program that ended without a clean
// close, and is offered back.
//
// Liveness is the lock alone: an flock on the session's lock file, which
// the system lets go when the program ends however it ends (its pid, kept
// in the file for people, could be another program's by now). Whoever
// takes a lock checks afterwards that the file it locked is still the one
// under the lock's name, so a lock file removed and made anew meanwhile is
// never taken for the owner's.
//
// The folder is the user's alone (0700, corrected when it was made wider)
// and so is each copy (0600).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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

// The largest file that can be a copy. The translation pane's document
// holds less than 2 GiB of text (its positions are 32-bit), and each name
// is a path, at most PATH_MAX bytes: a file beyond 2 GiB and a generous
// allowance for the names and field lines was not written by this program,
// and is never read.
inline constexpr std::uint64_t kMaxRecoveryCopyBytes = (std::uint64_t{1} << 31) + (std::uint64_t{1} << 16);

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
// copy's lock until it is restored, discarded or put back. Only the head of
// the file (the names and the time) is read when it is found; the text is
// read on request. A file under a copy's name that cannot be one (too
// large, not a regular file, not in the format, or cut short) is found as
// junk, to be offered for deletion, and is never read beyond its head.
class OrphanedCopy {
 public:
  enum class Problem { None, NotAFile, TooLarge, NotACopy };

  OrphanedCopy(std::string copyPath, std::string lockPath, int lockFd, RecoveryCopy head, Problem problem,
               std::uint64_t textOffset = 0);
  OrphanedCopy(OrphanedCopy&& other) noexcept;
  OrphanedCopy& operator=(OrphanedCopy&& other) noexcept;
  ~OrphanedCopy();  // releases the lock, keeping the files

  // The names and the time; the text stays empty (see ReadText).
  const RecoveryCopy& Copy() const { return copy_; }
  Problem GetProblem() const { return problem_; }
  bool IsJunk() const { return problem_ != Problem::None; }
  const std::string& CopyPath() const { return copyPath_; }
  // The copy's text as the pane held it; false (errno in error, EINVAL for
  // a file changed since it was found) when it cannot be read.
  bool ReadText(std::string& text, int& error) const;
  // Deletes the copy and its lock file.
  void Discard();

 private:
  std::string copyPath_, lockPath_;
  int lockFd_ = -1;
  RecoveryCopy copy_;
  Problem problem_ = Problem::None;
  std::uint64_t textOffset_ = 0;
};

// The copies in folder whose programs are gone, oldest first, then the
// junk under copies' names. Leftovers of programs that are gone are removed
// on the way: the temporary file of a copy write that was killed, and a
// lock file without a copy. Nothing of a program still running is touched
// or returned.
std::vector<OrphanedCopy> FindOrphanedCopies(const std::string& folder);

// Writes copies on a worker, so a large translation never holds up typing:
// Post hands over a snapshot (a later one replaces one not yet written),
// Remove deletes the copy after any write already under way. The worker is
// the owner's: `launch` runs a job on it, one at a time from here; a job
// it drops unrun (its owner shutting down) drops the work still pending.
// `written` (when given) is told the outcome of every write, on the
// worker: true, or false with the system's error number.
class RecoveryWriter {
 public:
  using WrittenHook = std::function<void(bool ok, int error)>;
  using Launcher = std::function<void(std::function<void()> job)>;
  RecoveryWriter(std::string folder, Launcher launch, WrittenHook written = {});
  ~RecoveryWriter();  // finishes the job under way, drops a pending one

  void Post(RecoveryCopy copy);
  void Remove();
  // Blocks until no work is pending or running (for tests and shut-down).
  void Wait();
  // The number of copies written so far.
  int Written() const;
  const std::string& CopyPath() const { return session_.CopyPath(); }

 private:
  struct Ticket;
  void StartJob(std::unique_lock<std::mutex>& lock);
  void Drain();
  void Abandoned();
  RecoverySession session_;
  Launcher launch_;
  WrittenHook writtenHook_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::optional<RecoveryCopy> pending_;
  // running_: a job is launched and has not ended; from Post or Remove
  // until nothing is pending.
  bool removePending_ = false, running_ = false, stop_ = false;
  int written_ = 0;
};

}  // namespace tralvo
