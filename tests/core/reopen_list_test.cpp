// The Reopen list: moves, placeholders and the menu captions.
#include <gtest/gtest.h>

#include "document/reopen_list.h"

namespace {

using tralvo::ReopenList;

// Every shown slot gets a distinct path "/f/<i>.txt", so each test can tell exactly where every
// entry moved.
ReopenList Numbered() {
  ReopenList list;
  for (int i = 0; i < ReopenList::kShown; ++i) list.SetSlot(i, "/f/" + std::to_string(i) + ".txt");
  return list;
}

// Adding a path already in slot 4 takes it out there and shifts slots 0 to 3 down by one. Slots 5
// to 11 keep their places, and slot 12 stays empty because nothing fell off.
TEST(ReopenAdd, ExistingEntryMovesToTopOthersShiftBehindIt) {
  ReopenList list = Numbered();
  list.SetSlot(4, "/a/x.txt");
  list.Add("/a/x.txt");
  EXPECT_EQ(list.Slot(0), "/a/x.txt");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(list.Slot(i), "/f/" + std::to_string(i - 1) + ".txt");
  for (int i = 5; i < 12; ++i) EXPECT_EQ(list.Slot(i), "/f/" + std::to_string(i) + ".txt");
  EXPECT_EQ(list.Slot(12), "");
}

// A path not yet listed shifts all 12 shown slots down. The entry from slot 11 lands in the hidden
// slot 12.
TEST(ReopenAdd, NewEntryPushesTheOldestOff) {
  ReopenList list = Numbered();
  list.Add("/f/new.txt");
  EXPECT_EQ(list.Slot(0), "/f/new.txt");
  for (int i = 1; i < 12; ++i) EXPECT_EQ(list.Slot(i), "/f/" + std::to_string(i - 1) + ".txt");
  EXPECT_EQ(list.Slot(12), "/f/11.txt");  // caught, never shown or stored
}

TEST(ReopenAdd, TopEntryStaysWhereItIs) {
  ReopenList list = Numbered();
  list.Add("/f/0.txt");
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list.Slot(i), "/f/" + std::to_string(i) + ".txt");
}

// Add matches the last equal copy, in slot 7. Slots 0 to 6 shift down, so the earlier copy moves
// from 2 to 3, while slot 8 onward stays put.
TEST(ReopenAdd, LastOfSeveralEqualEntriesIsTheOneReplaced) {
  ReopenList list = Numbered();
  list.SetSlot(2, "/f/dup.txt");
  list.SetSlot(7, "/f/dup.txt");
  list.Add("/f/dup.txt");
  EXPECT_EQ(list.Slot(0), "/f/dup.txt");
  EXPECT_EQ(list.Slot(3), "/f/dup.txt");  // the earlier copy moved down with the rest
  EXPECT_EQ(list.Slot(7), "/f/6.txt");
  EXPECT_EQ(list.Slot(8), "/f/8.txt");
}

// Paths are compared byte for byte, so a case difference, a non-ASCII case pair or a trailing "/"
// makes a new entry. The old spelling then just shifts from 4 to 5 like any other slot.
TEST(ReopenAdd, NamesThatDifferOnlyInLetterCaseAreTwoFiles) {
  const char* const spellings[][2] = {
      {"/home/X.txt", "/home/x.txt"},
      {"/\xC3\x89.txt", "/\xC3\xA9.txt"},  // UTF-8 "É" and "é"
      {"/a", "/a/"},
  };
  for (const auto& pair : spellings) {
    ReopenList list = Numbered();
    list.SetSlot(4, pair[0]);
    list.Add(pair[1]);
    EXPECT_EQ(list.Slot(0), pair[1]);
    EXPECT_EQ(list.Slot(5), pair[0]) << "the other spelling is a file of its own";
    EXPECT_EQ(list.Slot(12), "/f/11.txt");
  }
}

// FillPlaceholders rewrites every shown slot that is empty or starts with "*" to "*" followed by
// the given text, including never-set slots such as 11.
TEST(ReopenPlaceholders, EmptyAndStarEntriesTakeTheCurrentText) {
  ReopenList list;
  list.SetSlot(0, "*empty");
  list.SetSlot(1, "/f/a.txt");
  list.SetSlot(2, "*old text");
  // In these two calls the result is false while slot 0 is a placeholder and true once it holds a
  // path.
  EXPECT_FALSE(list.FillPlaceholders("empty[?]"));
  EXPECT_EQ(list.Slot(0), "*empty[?]");
  EXPECT_EQ(list.Slot(1), "/f/a.txt");
  EXPECT_EQ(list.Slot(2), "*empty[?]");
  EXPECT_EQ(list.Slot(11), "*empty[?]");
  EXPECT_EQ(list.Slot(12), "");  // never shown, never filled

  list.SetSlot(0, "/f/b.txt");
  EXPECT_TRUE(list.FillPlaceholders("empty[?]"));
  EXPECT_TRUE(ReopenList::IsPlaceholder("*x"));
  EXPECT_TRUE(ReopenList::IsPlaceholder(""));
  // A "*" counts only as the first character; one further inside a path does not make a
  // placeholder.
  EXPECT_FALSE(ReopenList::IsPlaceholder("/f/*.txt"));
}

// The accelerator is the 1-based item number as one hex digit, so items 9 to 11 get A to C. Only
// the part after the last "/" or "\" is kept, and an entry with neither is shown whole.
TEST(ReopenCaptions, HexAcceleratorAndFileNamePart) {
  struct Case {
    int item;
    const char* entry;
    const char* caption;
  } cases[] = {
      {0, "C:\\A\\X.TXT", "&1 X.TXT"},   {8, "/home/a/de.txt", "&9 de.txt"},
      {9, "/x/ten.txt", "&A ten.txt"},   {10, "/x/eleven.txt", "&B eleven.txt"},
      {11, "*empty[?]", "&C *empty[?]"}, {3, "plain.txt", "&4 plain.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReopenList::Caption(c.item, c.entry), c.caption) << c.entry;
}

}  // namespace

// Two copies of the program running at once: neither loses the files the
// other opened, the ones this copy opened stay first.
TEST(ReopenMerge, KeepsTheOtherCopysNewEntries) {
  // Both copies start from this list. Ours then adds "/mine" and reopens "/b", giving /b, /mine,
  // /a, /c, while the other copy put "/theirs" first on disk.
  const std::array<std::string, ReopenList::kShown> atStart = {"/a", "/b", "/c", "*e", "*e", "*e", "*e", "*e", "*e", "*e", "*e", "*e"};
  ReopenList ours;
  for (int i = 0; i < ReopenList::kShown; ++i) ours.SetSlot(i, atStart[static_cast<std::size_t>(i)]);
  ours.Add("/mine");
  ours.Add("/b");  // reopened: moves up
  const std::array<std::string, ReopenList::kShown> onDisk = {"/theirs", "/a", "/b", "/c", "*e", "*e", "*e", "*e", "*e", "*e", "*e", "*e"};
  // The merge gets our added paths, the list as loaded and the list now on disk. Our additions
  // come first in our order, then the disk entries not already placed (/theirs, /a, /c; /b is
  // skipped), then the placeholders.
  ours.MergeWithOtherCopy({"/mine", "/b"}, atStart, onDisk);
  const std::vector<std::string> expected = {"/b", "/mine", "/theirs", "/a", "/c"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ours.Slot(static_cast<int>(i)), expected[i]) << i;
  for (int i = 5; i < ReopenList::kShown; ++i) EXPECT_EQ(ours.Slot(i), "*e") << i;
}

// The disk list equals the list at start, so the merge must leave our list unchanged, including
// "/f/5.txt" having moved to the top.
TEST(ReopenMerge, NothingChangedElsewhereKeepsTheListAsItIs) {
  ReopenList ours = Numbered();
  ours.Add("/f/5.txt");
  std::array<std::string, ReopenList::kShown> atStart;
  for (int i = 0; i < ReopenList::kShown; ++i) atStart[static_cast<std::size_t>(i)] = "/f/" + std::to_string(i) + ".txt";
  ReopenList before = ours;
  ours.MergeWithOtherCopy({"/f/5.txt"}, atStart, atStart);
  for (int i = 0; i < ReopenList::kShown; ++i) EXPECT_EQ(ours.Slot(i), before.Slot(i)) << i;
}
