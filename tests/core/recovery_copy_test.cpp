#include "document/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <mutex>
#include <thread>

#include "test_support.h"
#include "io/file_helpers.h"

using tralvo::RecoveryCopy;
using tralvo::test::TempFolder;

namespace {

RecoveryCopy Sample(std::string text = "\xA7" "BEGIN\r\n[OK]\r\nGut\n\0with NUL\r\n") {
  return {"/tmp/orig inal.txt", "*New Translation", 1765700000, std::move(text)};
}

// The owner's workers as the writer sees them: each job on a thread of its
// own, joined at the end; or, while dropping, destroyed unrun, as an owner
// that shuts down does.
class Workers {
 public:
  ~Workers() {
    for (std::thread& t : threads_) t.join();
  }
  tralvo::RecoveryWriter::Launcher Launcher() {
    return [this](std::function<void()> job) {
      if (dropping_) return;
      std::lock_guard lock(mutex_);
      threads_.emplace_back(std::move(job));
    };
  }
  void Dropping(bool dropping) { dropping_ = dropping; }

 private:
  std::atomic<bool> dropping_{false};
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

// A found copy with its text read.
RecoveryCopy Whole(const tralvo::OrphanedCopy& found) {
  RecoveryCopy copy = found.Copy();
  int error = 0;
  EXPECT_TRUE(found.ReadText(copy.text, error)) << error;
  return copy;
}

mode_t Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(RecoveryCopyFormat, RoundTripsAnyBytes) {
  RecoveryCopy copy = Sample(std::string("a\nb\0c\n7 \n", 9));
  copy.original = "/folder/with\nnewline";
  copy.translation = "";
  EXPECT_EQ(tralvo::DecodeRecoveryCopy(tralvo::EncodeRecoveryCopy(copy)), copy);
  EXPECT_EQ(tralvo::DecodeRecoveryCopy(tralvo::EncodeRecoveryCopy(RecoveryCopy{})), RecoveryCopy{});
}

TEST(RecoveryCopyFormat, RefusesDamagedCopies) {
  const std::string good = tralvo::EncodeRecoveryCopy(Sample());
  // Cut anywhere (a half-written file), a wrong magic line, trailing bytes,
  // a length that runs past the end.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(tralvo::DecodeRecoveryCopy(good.substr(0, n))) << n;
  EXPECT_FALSE(tralvo::DecodeRecoveryCopy("TRALVO-RECOVERY 2\n" + good.substr(18)));
  EXPECT_FALSE(tralvo::DecodeRecoveryCopy(good + "x"));
  EXPECT_FALSE(tralvo::DecodeRecoveryCopy("TRALVO-RECOVERY 1\noriginal 99999999999\nx\n"));
}

TEST(RecoverySessions, ACopyIsOfferedOnlyWhenItsProgramIsGone) {
  TempFolder dir;
  {
    tralvo::RecoverySession live(dir.Folder());
    int error = 0;
    ASSERT_TRUE(live.Write(Sample(), error)) << error;
    // Its program still runs (the lock is held): not offered.
    EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
  }
  // Gone without removing its copy (as after a crash): offered, byte for byte.
  std::vector<tralvo::OrphanedCopy> found = tralvo::FindOrphanedCopies(dir.Folder());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(Whole(found[0]), Sample());
  // While one program considers it, another is not offered it as well.
  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
  found[0].Discard();
  found.clear();
  EXPECT_TRUE(Files(dir.Folder()).empty());
}

// A running program's copy is not offered, however its files came and went:
// its copy removed by a save and written again, its lock file removed by
// hand before the next copy.
TEST(RecoverySessions, ARunningProgramsCopyIsNeverOffered) {
  TempFolder dir;
  tralvo::RecoverySession live(dir.Folder());
  int error = 0;
  ASSERT_TRUE(live.Write(Sample(), error));
  live.Remove();
  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
  ASSERT_TRUE(live.Write(Sample("after the save"), error));
  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
  const std::string lock = live.CopyPath().substr(0, live.CopyPath().size() - 9) + ".lock";
  ASSERT_TRUE(std::filesystem::remove(lock));
  ASSERT_TRUE(live.Write(Sample("later"), error));
  EXPECT_TRUE(std::filesystem::exists(lock));
  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
}

TEST(RecoverySessions, KilledProgramLeavesAnOfferedCopy) {
  TempFolder dir;
  const pid_t child = fork();
  if (child == 0) {
    tralvo::RecoverySession session(dir.Folder());
    int error = 0;
    if (!session.Write(Sample(), error)) _exit(1);
    pause();
    _exit(0);
  }
  const auto written = [&] {
    for (const std::string& f : Files(dir.Folder()))
      if (f.ends_with(".recovery")) return true;
    return false;
  };
  while (!written()) usleep(1000);
  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());  // alive
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const auto found = tralvo::FindOrphanedCopies(dir.Folder());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(Whole(found[0]), Sample());
}

TEST(RecoverySessions, CleanRemovalLeavesNothingAndOrderIsOldestFirst) {
  TempFolder dir;
  {
    tralvo::RecoverySession s(dir.Folder());
    int error = 0;
    ASSERT_TRUE(s.Write(Sample(), error));
    s.Remove();
  }
  EXPECT_TRUE(Files(dir.Folder()).empty());
  for (const std::int64_t at : {300, 100, 200}) {
    tralvo::RecoverySession s(dir.Folder());
    RecoveryCopy c = Sample();
    c.savedAt = at;
    int error = 0;
    ASSERT_TRUE(s.Write(c, error));
  }
  const auto found = tralvo::FindOrphanedCopies(dir.Folder());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].Copy().savedAt, 100);
  EXPECT_EQ(found[2].Copy().savedAt, 300);
}

TEST(RecoveryWriterThread, WritesTheLatestSnapshotAndRemovesAfterIt) {
  TempFolder dir;
  Workers workers;
  tralvo::RecoveryWriter writer(dir.Folder(), workers.Launcher());
  writer.Post(Sample("first"));
  writer.Post(Sample("second"));
  writer.Wait();
  EXPECT_EQ(tralvo::DecodeRecoveryCopy(TempFolder::Read(writer.CopyPath()))->text, "second");
  EXPECT_GE(writer.Written(), 1);
  writer.Post(Sample("third"));
  writer.Remove();  // a save: whatever was under way, no copy is left
  writer.Wait();
  EXPECT_TRUE(Files(dir.Folder()).empty());
}

// An owner that shuts down drops the writer's job unrun: the work pending
// goes with it, Wait and the writer's end do not hang, and once the owner
// runs jobs again a new copy is written.
TEST(RecoveryWriterThread, AJobDroppedUnrunTakesThePendingWorkWithIt) {
  TempFolder dir;
  Workers workers;
  tralvo::RecoveryWriter writer(dir.Folder(), workers.Launcher());
  workers.Dropping(true);
  writer.Post(Sample("dropped"));
  writer.Wait();
  EXPECT_TRUE(Files(dir.Folder()).empty());
  EXPECT_EQ(writer.Written(), 0);
  workers.Dropping(false);
  writer.Post(Sample("kept"));
  writer.Wait();
  EXPECT_EQ(tralvo::DecodeRecoveryCopy(TempFolder::Read(writer.CopyPath()))->text, "kept");
}

// Files under a copy's name that cannot be copies: found as junk for the
// user to delete, without being read (a huge one would stall the start or
// exhaust the memory), never restored.
TEST(RecoverySessions, JunkUnderACopysNameIsFoundButNeverRead) {
  using Problem = tralvo::OrphanedCopy::Problem;
  TempFolder dir;
  const std::string good = tralvo::EncodeRecoveryCopy(Sample());
  const struct {
    const char* name;
    std::string bytes;
    std::uint64_t size;  // beyond the bytes: a sparse file, no disk used
    Problem problem;
  } cases[] = {
      {"tralvo-1-1-0.recovery", "not a copy at all\n", 0, Problem::NotACopy},
      {"tralvo-1-2-0.recovery", good.substr(0, good.size() - 4), 0, Problem::NotACopy},  // cut short
      {"tralvo-1-3-0.recovery", good + "trailing", 0, Problem::NotACopy},
      {"tralvo-1-4-0.recovery", "", 0, Problem::NotACopy},
      // A head as a copy's, and then far more than the pane could hold.
      {"tralvo-1-5-0.recovery", good, tralvo::kMaxRecoveryCopyBytes + 1, Problem::TooLarge},
      {"tralvo-1-6-0.recovery", "", std::uint64_t{64} << 30, Problem::TooLarge},
  };
  for (const auto& c : cases) {
    dir.Write(c.name, c.bytes);
    if (c.size) ASSERT_EQ(truncate(dir.Path(c.name).c_str(), static_cast<off_t>(c.size)), 0);
  }
  std::filesystem::create_directory(dir.Path("tralvo-1-7-0.recovery"));
  std::filesystem::create_symlink(dir.Path("elsewhere"), dir.Path("tralvo-1-8-0.recovery"));
  dir.Write("elsewhere", good);
  {
    // A true copy sorts before all of them.
    tralvo::RecoverySession s(dir.Folder());
    int error = 0;
    ASSERT_TRUE(s.Write(Sample(), error));
  }

  std::vector<tralvo::OrphanedCopy> found = tralvo::FindOrphanedCopies(dir.Folder());
  ASSERT_EQ(found.size(), std::size(cases) + 3);
  EXPECT_FALSE(found[0].IsJunk());
  EXPECT_EQ(Whole(found[0]), Sample());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const tralvo::OrphanedCopy& f = found[i + 1];
    EXPECT_EQ(f.CopyPath(), dir.Path(cases[i].name));
    EXPECT_EQ(f.GetProblem(), cases[i].problem) << cases[i].name;
    EXPECT_EQ(f.Copy(), RecoveryCopy{}) << cases[i].name;
    std::string text;
    int error = 0;
    EXPECT_FALSE(f.ReadText(text, error)) << cases[i].name;
  }
  EXPECT_EQ(found[std::size(cases) + 1].GetProblem(), Problem::NotAFile);  // a folder
  EXPECT_EQ(found[std::size(cases) + 2].GetProblem(), Problem::NotAFile);  // a link
  // Deleting junk takes the file and its lock, and nothing else.
  found[1].Discard();
  EXPECT_FALSE(std::filesystem::exists(dir.Path("tralvo-1-1-0.recovery")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("tralvo-1-1-0.lock")));
  EXPECT_TRUE(std::filesystem::exists(dir.Path("elsewhere")));
}

// A copy whose file changed after it was found is not restored from.
TEST(RecoverySessions, ACopyChangedSinceItWasFoundIsNotRead) {
  TempFolder dir;
  std::string path;
  {
    tralvo::RecoverySession s(dir.Folder());
    int error = 0;
    ASSERT_TRUE(s.Write(Sample(), error));
    path = s.CopyPath();
  }
  const auto found = tralvo::FindOrphanedCopies(dir.Folder());
  ASSERT_EQ(found.size(), 1u);
  RecoveryCopy other = Sample("another text");
  other.translation = "/elsewhere/de.txt";
  dir.Write(std::filesystem::path(path).filename().string(), tralvo::EncodeRecoveryCopy(other));
  std::string text;
  int error = 0;
  EXPECT_FALSE(found[0].ReadText(text, error));
  EXPECT_EQ(error, EINVAL);
}

// What programs that are gone left besides copies (a lock alone; the
// temporary file of a write that was killed, with its lock) is removed at
// the next look; a running program's files, its temporary file included,
// and files that are no session's are left alone.
TEST(RecoverySessions, LeftoversOfGoneProgramsAreRemoved) {
  TempFolder dir;
  tralvo::RecoverySession live(dir.Folder());
  int error = 0;
  ASSERT_TRUE(live.Write(Sample(), error));
  const std::string liveTemporary = tralvo::SaveTempName(live.CopyPath());
  std::ofstream(liveTemporary) << "being written";
  dir.Write("tralvo-9-9-0.lock", "12345\n");                                  // a lock alone
  dir.Write("tralvo-9-9-1.lock", "12346\n");                                  // a killed first write
  std::ofstream(tralvo::SaveTempName(dir.Path("tralvo-9-9-1.recovery"))) << "half";
  dir.Write("notes.txt", "mine");
  dir.Write("tralvo-9-9-2.lock", "");  // held by a program still running
  const int held = open(dir.Path("tralvo-9-9-2.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
  const std::string liveName = std::filesystem::path(live.CopyPath()).stem().string();
  std::vector<std::string> expected = {std::filesystem::path(liveTemporary).filename().string(), liveName + ".lock",
                                       liveName + ".recovery", "notes.txt", "tralvo-9-9-2.lock"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(dir.Folder()), expected);
  close(held);
}

// The copies are the user's alone: the folder is made 0700, or narrowed to
// it, and each copy is 0600 whatever the umask or an older copy's mode.
TEST(RecoverySessions, CopiesAndTheirFolderAreTheUsersAlone) {
  TempFolder dir;
  const mode_t oldMask = umask(022);
  for (const bool existed : {false, true}) {
    const std::string folder = dir.Path(existed ? "wide" : "new") + "/";
    if (existed) {
      std::filesystem::create_directory(folder);
      chmod(folder.c_str(), 0755);
    }
    tralvo::RecoverySession s(folder);
    int error = 0;
    ASSERT_TRUE(s.Write(Sample(), error));
    EXPECT_EQ(Mode(folder), 0700u) << folder;
    EXPECT_EQ(Mode(s.CopyPath()), 0600u);
    chmod(s.CopyPath().c_str(), 0644);
    ASSERT_TRUE(s.Write(Sample("again"), error));
    EXPECT_EQ(Mode(s.CopyPath()), 0600u);
  }
  umask(oldMask);
}

// A write that fails (here: the folder cannot be made) is told to the
// writer's owner, and so is the next one that succeeds.
TEST(RecoveryWriterThread, TellsTheOutcomeOfEveryWrite) {
  TempFolder dir;
  dir.Write("file", "x");
  std::vector<std::pair<bool, int>> told;
  std::mutex mutex;
  const auto hook = [&](bool ok, int error) {
    std::lock_guard lock(mutex);
    told.emplace_back(ok, error);
  };
  Workers workers;
  {
    tralvo::RecoveryWriter writer(dir.Path("file") + "/recovery", workers.Launcher(), hook);
    writer.Post(Sample());
    writer.Wait();
  }
  {
    tralvo::RecoveryWriter writer(dir.Path("recovery"), workers.Launcher(), hook);
    writer.Post(Sample());
    writer.Wait();
  }
  ASSERT_EQ(told.size(), 2u);
  EXPECT_FALSE(told[0].first);
  EXPECT_EQ(told[0].second, ENOTDIR);
  EXPECT_TRUE(told[1].first);
}
