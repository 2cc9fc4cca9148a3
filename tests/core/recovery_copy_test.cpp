#include "workbench/recovery_copy.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

using tralvo::RecoveryCopy;
using tralvo::test::TempFolder;

namespace {

RecoveryCopy Sample(std::string text = "\xA7" "BEGIN\r\n[OK]\r\nGut\n\0with NUL\r\n") {
  return {"/tmp/orig inal.txt", "*New Translation", 1765700000, std::move(text)};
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
  EXPECT_EQ(found[0].Copy(), Sample());
  // While one program considers it, another is not offered it as well.
  EXPECT_TRUE(tralvo::FindOrphanedCopies(dir.Folder()).empty());
  found[0].Discard();
  found.clear();
  EXPECT_TRUE(Files(dir.Folder()).empty());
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
  EXPECT_EQ(found[0].Copy(), Sample());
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
  tralvo::RecoveryWriter writer(dir.Folder());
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
