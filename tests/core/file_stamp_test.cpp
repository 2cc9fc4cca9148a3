/*
 * Checks that CompareStamps, given an earlier and a later StampOf the same path, reports an
 * unchanged file as None, an edit in place or a rename over it as Changed, and its removal as
 * Deleted. It also checks that a default FileStamp compared with a file that exists reports
 * Changed. Each step compares the latest stamp with a fresh one.
 */
#include "io/file_stamp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "test_support.h"

using tralvo::CompareStamps;
using tralvo::DiskChange;
using tralvo::StampOf;

TEST(FileStamps, NoticeChangesReplacementsAndDeletion) {
  tralvo::test::TempFolder dir;
  const std::string path = dir.Write("t.txt", "one");
  const tralvo::FileStamp first = StampOf(path);
  ASSERT_TRUE(first.exists);
  EXPECT_EQ(CompareStamps(first, StampOf(path)), DiskChange::None);

  // Same size, new content and time.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  dir.Write("t.txt", "two");
  const tralvo::FileStamp edited = StampOf(path);
  EXPECT_EQ(CompareStamps(first, edited), DiskChange::Changed);

  // Replaced by a rename, as editors and version control do.
  const std::string other = dir.Write("u.txt", "two");
  // The new file holds the same three bytes and gets the old one's time, so after the rename
  // neither size nor time differs; Changed here shows the stamp notices the replacement itself.
  std::filesystem::last_write_time(other, std::filesystem::last_write_time(path));
  std::rename(other.c_str(), path.c_str());
  EXPECT_EQ(CompareStamps(edited, StampOf(path)), DiskChange::Changed);

  const tralvo::FileStamp replaced = StampOf(path);
  std::filesystem::remove(path);
  EXPECT_EQ(CompareStamps(replaced, StampOf(path)), DiskChange::Deleted);
  // A file missing on both sides is no change.
  EXPECT_EQ(CompareStamps(StampOf(path), StampOf(path)), DiskChange::None);
  dir.Write("t.txt", "back");
  EXPECT_EQ(CompareStamps(tralvo::FileStamp{}, StampOf(path)), DiskChange::Changed);
}
