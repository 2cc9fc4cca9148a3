// Tralvo's own state file: the remembered pairs and the window's values,
// read, written and merged with a second running copy's.
#include <gtest/gtest.h>

#include "document/window_state.h"

namespace {

using tralvo::RememberedPair;
using tralvo::WindowState;

TEST(WindowState, RoundTripKeepsPairsNewestFirstAndValues) {
  WindowState state;
  state.RememberPair({"/t/pl.txt", "/o/en.txt", 1250});
  state.RememberPair({"/t/ru.txt", "/o/en.txt", 1251});
  // Because the translation path is the same, the entry is replaced and moved to the front with
  // its new original, leaving two pairs rather than three.
  state.RememberPair({"/t/pl.txt", "/o/en2.txt", 1250});  // the same translation again: moves up, new original
  state.SetValue("ChecksOpen", "Y");
  const WindowState read = tralvo::ParseWindowState(tralvo::FormatWindowState(state));
  ASSERT_EQ(read.Pairs().size(), 2u);
  EXPECT_EQ(read.Pairs()[0], (RememberedPair{"/t/pl.txt", "/o/en2.txt", 1250}));
  EXPECT_EQ(read.Pairs()[1], (RememberedPair{"/t/ru.txt", "/o/en.txt", 1251}));
  EXPECT_EQ(read.Value("ChecksOpen"), "Y");
  EXPECT_EQ(read.FindPair("/t/ru.txt")->codePage, 1251);
  // FindPair looks pairs up by translation path, so an original's path finds nothing.
  EXPECT_EQ(read.FindPair("/o/en.txt"), nullptr);
}

TEST(WindowState, DamagedLinesAreSkippedNotFatal) {
  // Each damaged line is dropped on its own and parsing goes on, so the one good pair and the key
  // still come through.
  const WindowState read = tralvo::ParseWindowState(
      "no equals sign\r\n"
      "Pair=x\t/t/a.txt\t/o/a.txt\r\n"    // code page not a number
      "Pair=1251\t/t/b.txt\r\n"           // no original
      "Pair=1251\t\t/o/c.txt\r\n"         // no translation
      "Pair=1251\t/t/ok.txt\t/o/ok.txt\r\n"
      "Key=first\r\nKey=second\r\n");
  ASSERT_EQ(read.Pairs().size(), 1u);
  EXPECT_EQ(read.Pairs()[0].translation, "/t/ok.txt");
  // When a key repeats, the first value read is kept.
  EXPECT_EQ(read.Value("Key"), "first");
}

TEST(WindowState, PathsALineCannotHoldAreNotRemembered) {
  WindowState state;
  // A line feed or tab in any path, or a line feed in a value, cannot be written as one
  // tab-separated line, so the pair or value is refused and nothing is stored.
  state.RememberPair({"/t/a\nb.txt", "/o/a.txt", 1252});
  state.RememberPair({"/t/a.txt", "/o/a\tb.txt", 1252});
  state.SetValue("Dictionary", "/d/x\ny");
  EXPECT_TRUE(state.Pairs().empty());
  EXPECT_FALSE(state.Value("Dictionary"));
}

TEST(WindowState, KeepsAtMostTheNewestPairs) {
  WindowState state;
  // The loop runs kMaxPairs + 1 times, so exactly one pair is too many, and the oldest one,
  // "/t/0", is the one that goes.
  for (std::size_t i = 0; i <= WindowState::kMaxPairs; ++i)
    state.RememberPair({"/t/" + std::to_string(i), "/o/x", 1252});
  EXPECT_EQ(state.Pairs().size(), WindowState::kMaxPairs);
  EXPECT_EQ(state.Pairs().front().translation, "/t/" + std::to_string(WindowState::kMaxPairs));
  EXPECT_EQ(state.FindPair("/t/0"), nullptr);
}

TEST(WindowState, MergeKeepsTheOtherCopysPairsAfterOurs) {
  WindowState ours;
  ours.RememberPair({"/t/shared.txt", "/o/new.txt", 1250});
  ours.RememberPair({"/t/mine.txt", "/o/x.txt", 1250});
  ours.SetValue("ChecksOpen", "N");
  WindowState disk;
  disk.RememberPair({"/t/theirs.txt", "/o/y.txt", 1251});
  disk.RememberPair({"/t/shared.txt", "/o/old.txt", 1251});
  disk.SetValue("ChecksOpen", "Y");
  disk.SetValue("Dictionary", "/d/pl_PL.dic");
  // Our pairs keep their order and come first, then the disk's pairs we lack; a shared translation
  // keeps our original and code page, and values we already hold win over the disk's.
  ours.MergeFrom(disk);
  ASSERT_EQ(ours.Pairs().size(), 3u);
  EXPECT_EQ(ours.Pairs()[0].translation, "/t/mine.txt");
  EXPECT_EQ(ours.Pairs()[1], (RememberedPair{"/t/shared.txt", "/o/new.txt", 1250}));
  EXPECT_EQ(ours.Pairs()[2].translation, "/t/theirs.txt");
  EXPECT_EQ(ours.Value("ChecksOpen"), "N");
  EXPECT_EQ(ours.Value("Dictionary"), "/d/pl_PL.dic");
}

}  // namespace
