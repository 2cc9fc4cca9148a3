/*
 * Checks how ChooseUserFolders turns a FolderInputs description into the folders for settings,
 * cached pages, modules and recovery copies, and how ModuleFilePath searches an ordered module
 * folder list. The inputs are the executable's folder, whether it is writable, whether it sits in
 * an installed layout, HOME and the XDG base-directory variables. Each test starts from the Inputs
 * helper, changes only the fields it is about, and compares the returned strings exactly, so
 * trailing slashes are part of every expectation.
 */
#include "io/user_folders.h"

#include <gtest/gtest.h>

#include "test_support.h"

using tralvo::ChooseUserFolders;
using tralvo::FolderInputs;

namespace {

// The executable folder ends in a slash and home is absolute, and the XDG fields keep their
// defaults, so the folders under home are used unless a test sets those fields.
FolderInputs Inputs(bool writable, bool installedLayout) {
  FolderInputs in;
  in.executableFolder = "/opt/t/bin/";
  in.executableFolderWritable = writable;
  in.installedLayout = installedLayout;
  in.home = "/home/ann";
  return in;
}

}  // namespace

TEST(UserFolders, WritableCopyKeepsEverythingBesideItself) {
  // Writable and not in an installed layout is the portable case: settings, pages and modules stay
  // in the executable's folder, while recovery copies still go under home's state folder.
  const tralvo::UserFolders f = ChooseUserFolders(Inputs(true, false));
  EXPECT_FALSE(f.installed);
  EXPECT_EQ(f.settings, "/opt/t/bin/");
  EXPECT_EQ(f.pages, "/opt/t/bin/");
  EXPECT_EQ(f.modules, std::vector<std::string>{"/opt/t/bin/"});
  EXPECT_EQ(f.recovery, "/home/ann/.local/state/Tralvo/recovery/");
}

TEST(UserFolders, InstalledCopyFollowsTheBaseDirectories) {
  // Not writable, or writable but in an installed tree (root, a user prefix).
  for (const bool writable : {false, true}) {
    // Both the pair (false, false) and the pair (true, true) must give the installed result, so a
    // writable folder counts as portable only when it is not also an installed layout.
    const tralvo::UserFolders f = ChooseUserFolders(Inputs(writable, /*installedLayout=*/writable));
    EXPECT_TRUE(f.installed);
    EXPECT_EQ(f.settings, "/home/ann/.config/Tralvo/");
    EXPECT_EQ(f.pages, "/home/ann/.cache/Tralvo/");
    // The user's data folder comes before the shipped folder, and that order decides which copy
    // ModuleFilePath returns when a module exists in both.
    EXPECT_EQ(f.modules, (std::vector<std::string>{"/home/ann/.local/share/Tralvo/", "/opt/t/bin/../share/tralvo/modules/"}));
    EXPECT_EQ(f.recovery, "/home/ann/.local/state/Tralvo/recovery/");
  }
}

TEST(UserFolders, EnvironmentWinsAndRelativeValuesAreIgnored) {
  FolderInputs in = Inputs(false, true);
  // Without the trailing slash the shipped path below still reads "/usr/bin/../share/...", so the
  // separator is added when it is missing.
  in.executableFolder = "/usr/bin";  // no trailing slash
  in.xdgConfigHome = "/c";
  in.xdgDataHome = "/d/";
  in.xdgCacheHome = "relative/cache";
  in.xdgStateHome = "/s";
  const tralvo::UserFolders f = ChooseUserFolders(in);
  // "/c" gains "/Tralvo/" while "/d/" gets no doubled slash; the relative cache value is dropped,
  // so pages fall back to home's .cache.
  EXPECT_EQ(f.settings, "/c/Tralvo/");
  EXPECT_EQ(f.modules, (std::vector<std::string>{"/d/Tralvo/", "/usr/bin/../share/tralvo/modules/"}));
  EXPECT_EQ(f.pages, "/home/ann/.cache/Tralvo/");
  EXPECT_EQ(f.recovery, "/s/Tralvo/recovery/");
}

TEST(UserFolders, WithoutAHomeNothingIsKeptAndTheReasonIsGiven) {
  struct Case {
    const char* name;
    bool installed;
    std::string home, xdgConfig, xdgState;
    std::string settings, recovery;
    std::vector<std::string> modules;
    std::vector<std::string> reasonHas;  // empty: no reason
  } cases[] = {
      {"installed, no HOME", true, "", "", "", "", "", {"/opt/t/bin/../share/tralvo/modules/"},
       {"HOME is not set", "settings", "recovery copies"}},
      {"installed, relative HOME", true, "home/ann", "", "", "", "", {"/opt/t/bin/../share/tralvo/modules/"},
       {"settings", "recovery copies"}},
      {"installed, XDG folders only", true, "", "/c", "/s", "/c/Tralvo/", "/s/Tralvo/recovery/",
       {"/opt/t/bin/../share/tralvo/modules/"}, {}},
      {"portable, no HOME", false, "", "", "", "/opt/t/bin/", "", {"/opt/t/bin/"}, {"recovery copies"}},
      {"installed, HOME", true, "/home/ann", "", "", "/home/ann/.config/Tralvo/", "/home/ann/.local/state/Tralvo/recovery/",
       {"/home/ann/.local/share/Tralvo/", "/opt/t/bin/../share/tralvo/modules/"}, {}},
  };
  for (const Case& c : cases) {
    // An installed case passes an unwritable folder, and a portable case passes a writable folder
    // outside an installed layout.
    FolderInputs in = Inputs(!c.installed, false);
    in.home = c.home;
    in.xdgConfigHome = c.xdgConfig;
    in.xdgStateHome = c.xdgState;
    const tralvo::UserFolders f = ChooseUserFolders(in);
    EXPECT_EQ(f.settings, c.settings) << c.name;
    EXPECT_EQ(f.recovery, c.recovery) << c.name;
    EXPECT_EQ(f.modules, c.modules) << c.name;
    // The reason text must be empty exactly when no fragment is expected; with a relative HOME,
    // settings and recovery come out empty just as with no HOME.
    EXPECT_EQ(f.withoutHome.empty(), c.reasonHas.empty()) << c.name << ": " << f.withoutHome;
    for (const std::string& part : c.reasonHas) EXPECT_NE(f.withoutHome.find(part), std::string::npos) << c.name;
    // No folder may fall back under /tmp/; an empty folder passes because rfind then returns npos.
    for (const std::string& folder : {f.settings, f.pages, f.recovery})
      EXPECT_NE(folder.rfind("/tmp/", 0), 0u) << c.name << ": " << folder;
  }
}

TEST(UserFolders, ModuleFileIsTakenFromTheFirstFolderThatHoldsIt) {
  tralvo::test::TempFolder user, shipped;
  shipped.Write("Italiano.lng", "x");
  shipped.Write("Deutsch.lng", "x");
  user.Write("Deutsch.lng", "y");
  const std::vector<std::string> folders{user.Folder(), shipped.Folder()};
  // Italiano exists only in the shipped folder, and Deutsch is in both, so the user folder's copy
  // wins.
  EXPECT_EQ(tralvo::ModuleFilePath(folders, "Italiano"), shipped.Folder() + "Italiano.lng");
  EXPECT_EQ(tralvo::ModuleFilePath(folders, "Deutsch"), user.Folder() + "Deutsch.lng");
  // Missing everywhere: the first folder, so the load names a real place.
  EXPECT_EQ(tralvo::ModuleFilePath(folders, "Nope"), user.Folder() + "Nope.lng");
}
