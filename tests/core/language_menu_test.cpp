// The Language menu (module files of the program folder) and the help menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "language/apply_language.h"
#include "language/language_menu.h"
#include "language/menu_model.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "main_window_model.h"
#include "test_support.h"

namespace {

using tralvo::MenuAction;
using tralvo::MenuModel;
using tralvo::ModuleText;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;
using Lines = std::vector<std::string>;

// One line per item: caption, hint, action name, shortcut.
std::string Describe(MenuModel& m) {
  // The lambda gives each action's name with a leading blank, so an item reads "caption action".
  // MenuAction::None gives an empty string, so separators and plain items show only their caption.
  // Any value outside the listed cases prints " ?".
  auto action = [](MenuAction a) -> std::string {
    switch (a) {
      case MenuAction::None: return "";
      case MenuAction::OpenDownloadPage: return " OpenDownloadPage";
      case MenuAction::OpenForumPage: return " OpenForumPage";
      case MenuAction::MailMakers: return " MailMakers";
      case MenuAction::OpenHomePage: return " OpenHomePage";
      case MenuAction::ShowAboutBox: return " ShowAboutBox";
      case MenuAction::GenerateHelpFiles: return " GenerateHelpFiles";
      case MenuAction::SelectBuiltInModule: return " SelectBuiltInModule";
      case MenuAction::SelectModuleFile: return " SelectModuleFile";
      case MenuAction::BuildLanguageMenu: return " BuildLanguageMenu";
    }
    return " ?";
  };
  std::string s;
  // Each child becomes one line: the caption, then "|hint" if the hint is not empty, then the
  // action name, then " [shortcut]" if there is one. For example, "&User Guide|help.htm
  // GenerateHelpFiles [F1]".
  for (int k = 0; k < m.ChildCount(); ++k) {
    MenuModel& c = *m.Child(k);
    s += c.Caption();
    if (!c.Hint().empty()) s += "|" + c.Hint();
    s += action(c.Action());
    if (!c.Shortcut().empty()) s += " [" + c.Shortcut() + "]";
    s += "\n";
  }
  return s;
}

// These are the four items BuildLanguageMenu puts after the module items: a separator, Built-in,
// another separator and Download. Every expected Language menu ends with this text, even when the
// folder holds no module.
const char kFixedTail[] =
    "-\n"
    "&Built-in|Uses the built-in text SelectBuiltInModule\n"
    "-\n"
    "&Download...|Download another LNG file OpenDownloadPage\n";

// Builds a new Language menu from a single folder and describes it, so each call starts with no
// children.
std::string LanguageMenu(const TempFolder& folder) {
  MenuModel language("Language1", "&Language");
  tralvo::BuildLanguageMenu(language, folder.Folder());
  return Describe(language);
}

// ---------------------------------------------------------------- module files

TEST(ModuleFiles, OnlyRegularFilesWithTheExtensionInAnyCaseSortedWithoutCase) {
  TempFolder folder;
  // Only regular files whose name ends in ".lng", in any letter case, are kept. notes.txt, x.lngx,
  // a bare "lng" and the directory folder.lng are all dropped.
  for (const char* name : {"b.LNG", "A.lng", "c.Lng", "notes.txt", "x.lngx", "lng", "Zeta.lng",
                           "english.lng", "English.lng", "\xC9t\xE9.lng"})
    folder.Write(name, "x");
  std::filesystem::create_directory(folder.Path("folder.lng"));
  // Sorting ignores letter case, so A, b, c, English and Zeta come in alphabetical order. The two
  // names that differ only in case are both kept, with English.lng first. The name that starts
  // with byte 0xC9 sorts after every ASCII name.
  EXPECT_EQ(tralvo::ListModuleFiles(folder.Folder()),
            (Lines{"A.lng", "b.LNG", "c.Lng", "English.lng", "english.lng", "Zeta.lng",
                   "\xC9t\xE9.lng"}));
}

TEST(ModuleFiles, AMissingFolderGivesNone) {
  TempFolder folder;
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(tralvo::ListModuleFiles(folder.Path("gone") + "/").empty());
}

TEST(ModuleFiles, TheUsersAndTheInstalledFoldersAreListedTogether) {
  TempFolder user, shipped;
  user.Write("Deutsch.lng", "x");
  user.Write("mine.lng", "x");
  shipped.Write("Deutsch.lng", "x");
  shipped.Write("Italiano.lng", "x");
  // The middle folder does not exist and is skipped. Deutsch.lng is in both real folders but is
  // listed once. The list is ascending, while the menu below is descending, ignoring case: mine,
  // Italiano, Deutsch.
  const Lines folders{user.Folder(), shipped.Folder() + "gone/", shipped.Folder()};
  EXPECT_EQ(tralvo::ListModuleFiles(folders), (Lines{"Deutsch.lng", "Italiano.lng", "mine.lng"}));
  MenuModel language("Language1", "&Language");
  tralvo::BuildLanguageMenu(language, folders);
  EXPECT_EQ(Describe(language), std::string("mine SelectModuleFile\nItaliano SelectModuleFile\nDeutsch SelectModuleFile\n") + kFixedTail);
}

// ---------------------------------------------------------------- Language menu

TEST(LanguageMenu, ReadsModulesDescendingThenTheFixedEntries) {
  struct Case {
    Lines files;
    std::string items;  // the module items, top to bottom
  };
  // The menu drops only the last ".lng" from each name and keeps "&" as it is. A folder with no
  // module gives only the fixed tail, and readme.txt is ignored. Module items run in descending
  // order without case: c, B, a.
  const Case cases[] = {
      {{"English.lng", "Italiano.lng"},
       "Italiano SelectModuleFile\nEnglish SelectModuleFile\n"},
      {{}, ""},
      {{"my.module.lng"}, "my.module SelectModuleFile\n"},
      {{"Default.lng"}, "Default SelectModuleFile\n"},
      {{"R&D.lng", "readme.txt"}, "R&D SelectModuleFile\n"},
      {{"a.LNG", "B.lng", "c.lng"}, "c SelectModuleFile\nB SelectModuleFile\na SelectModuleFile\n"},
      // A "|" is part of the name, not the start of a hint.
      {{"a|b.lng"}, "a|b SelectModuleFile\n"},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, so files from an earlier case cannot show up in a later one.
    TempFolder folder;
    for (const auto& f : c.files) folder.Write(f, "x");
    EXPECT_EQ(LanguageMenu(folder), c.items + kFixedTail) << ::testing::PrintToString(c.files);
  }
}

TEST(LanguageMenu, EachModuleItemCarriesItsFilesOwnName) {
  TempFolder folder;
  for (const char* name : {"Deutsch.LNG", "Fran\xC3\xA7" "ais.lng", "x|y.Lng"}) folder.Write(name, "x");
  MenuModel language("Language1", "&Language");
  tralvo::BuildLanguageMenu(language, folder.Folder());
  Lines files;
  // ModuleFile keeps the full file name, extension case included, in menu order. That order is
  // descending, so x|y.Lng comes first and Deutsch.LNG last.
  for (int k = 0; k < 3; ++k) files.push_back(language.Child(k)->ModuleFile());
  EXPECT_EQ(files, (Lines{"x|y.Lng", "Fran\xC3\xA7" "ais.lng", "Deutsch.LNG"}));
  // Module items have no hint, unlike the fixed Built-in and Download entries.
  EXPECT_EQ(language.Child(0)->Hint(), "");
  // With three modules, child 3 is the first separator of the fixed tail.
  EXPECT_EQ(language.Child(3)->ModuleFile(), "") << "the fixed entries name no file";
}

TEST(LanguageMenu, RebuildingNeverDuplicatesItems) {
  TempFolder folder;
  folder.Write("English.lng", "x");
  folder.Write("Italiano.lng", "x");
  MenuModel language("Language1", "&Language");
  // After 25 builds there is still one copy of each item, so each build replaces the children of
  // the earlier one.
  for (int n = 0; n < 25; ++n) tralvo::BuildLanguageMenu(language, folder.Folder());
  EXPECT_EQ(Describe(language),
            std::string("Italiano SelectModuleFile\nEnglish SelectModuleFile\n") + kFixedTail);
}

TEST(LanguageMenu, AModuleDroppedInWhileRunningAppearsWhenThePreferencesMenuOpens) {
  TempFolder folder;
  folder.Write("English.lng", "x");
  ScriptedPrompter ui;
  tralvo::test::FakeWindow window;
  tralvo::test::BuildMainWindow(window);
  tralvo::LanguageApplier applier(ui, folder.Folder());
  // Applying the built-in module to the fake main window also fills its Language item from the
  // folder given to the applier.
  applier.ApplyLanguage(ModuleText(tralvo::BuiltInModuleLines()), &window, nullptr);
  MenuModel& language = window.Item("Language1");
  EXPECT_EQ(Describe(language), std::string("English SelectModuleFile\n") + kFixedTail);

  // A file written after the first build does not appear until the menu is built again.
  folder.Write("Deutsch.lng", "x");
  // Opening Preferences1 runs the BuildLanguageMenu action, which is why calling the applier's
  // BuildLanguageMenu here matches what the user would see.
  ASSERT_EQ(window.Item("Preferences1").Action(), MenuAction::BuildLanguageMenu);
  applier.BuildLanguageMenu();  // what opening Preferences1 runs
  EXPECT_EQ(Describe(language),
            std::string("English SelectModuleFile\nDeutsch SelectModuleFile\n") + kFixedTail);
  // A rebuild that finds the Language item shows no prompt.
  EXPECT_TRUE(ui.shown.empty());
}

TEST(LanguageMenu, WithoutAWalkTheLanguageItemIsUnknown) {
  TempFolder folder;
  ScriptedPrompter ui;
  // No ApplyLanguage call has walked a window, so the applier has no Language item to fill.
  // BuildLanguageMenu then shows exactly one error prompt through the prompter.
  tralvo::LanguageApplier applier(ui, folder.Folder());
  applier.BuildLanguageMenu();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].icon, tralvo::Icon::Error);
  EXPECT_EQ(ui.shown[0].caption, "Internal Error");
  EXPECT_EQ(ui.shown[0].text, "LanguageMI not detected");
}

// ---------------------------------------------------------------- help menu

std::string HelpMenu(const Lines& lines, int rebuilds = 1) {
  // Builds the help menu "rebuilds" times from one module and describes the result. The default of
  // one build is enough for most checks.
  const ModuleText module(lines);
  MenuModel help("N1", "&?");
  for (int n = 0; n < rebuilds; ++n) tralvo::BuildHelpMenu(help, module);
  return Describe(help);
}

// The help menu built from the built-in module. The "&&" in the last caption is kept as written.
// F1 and the commands are fixed, not read from the module.
const char kBuiltInHelpMenu[] =
    "&About|Program info ShowAboutBox\n"
    "&User Guide|help.htm GenerateHelpFiles [F1]\n"
    "-\n"
    "MIREL Team &home page|Updates, other software OpenHomePage\n"
    "&Bug Report|Sends an e-mail to MIREL Team MailMakers\n"
    "&Questions && Answers|Web Forum OpenForumPage\n";

TEST(HelpMenu, TheBuiltInModulesItemsWithTheirFixedCommands) {
  EXPECT_EQ(HelpMenu(tralvo::BuiltInModuleLines()), kBuiltInHelpMenu);
  // Twenty builds give the same six items, so each build clears the earlier ones.
  EXPECT_EQ(HelpMenu(tralvo::BuiltInModuleLines(), 20), kBuiltInHelpMenu) << "no duplicates";
}

TEST(HelpMenu, LinesAreTakenStrictlyByPosition) {
  struct Case {
    const char* what;
    Lines lines;
    std::string menu;
  };
  // The five lines after the [?MENU] entry fill the captions in this order: forum, mail, home,
  // user guide, about. The separator always sits third. Each line is taken as it is, whatever it
  // looks like.
  const Case cases[] = {
      {"fewer than five lines: what follows becomes captions",
       {"[?MENU]", "Q|forum", "B|mail", "H|home", "", "[README]", "text"},
       "[README] ShowAboutBox\n GenerateHelpFiles [F1]\n-\nH|home OpenHomePage\n"
       "B|mail MailMakers\nQ|forum OpenForumPage\n"},
      {"a remark is a caption, and a sixth line is never read",
       {"[?MENU]", "[>== help ==]", "B", "H", "-", "A", "sixth"},
       "A ShowAboutBox\n- GenerateHelpFiles [F1]\n-\nH OpenHomePage\nB MailMakers\n"
       "[>== help ==] OpenForumPage\n"},
      {"the entry at the very end: lines past it read empty",
       {"[?MENU]", "Q", "B"},
       " ShowAboutBox\n GenerateHelpFiles [F1]\n-\n OpenHomePage\nB MailMakers\nQ OpenForumPage\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpMenu(c.lines), c.menu) << c.what;
}

TEST(HelpMenu, AModuleWithoutTheEntryGetsTheBuiltInLines) {
  // A module with no [?MENU] entry gets its help captions from the built-in lines, so the menu
  // matches kBuiltInHelpMenu.
  EXPECT_EQ(HelpMenu({"\xA7" "BEGIN", "[TargetProduct]", "Tralvo", "\xA7" "END"}), kBuiltInHelpMenu);
}

}  // namespace
