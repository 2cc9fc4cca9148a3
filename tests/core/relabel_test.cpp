// Relabelling the interface: the menu walk, the component pass, the about
// box's texts and ApplyLanguage's order.
#include <gtest/gtest.h>

#include "builtin_main_menu.h"

#include <optional>
#include <string>
#include <vector>

#include "language/apply_language.h"
#include "language/item_line.h"
#include "language/menu_model.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "language/relabel.h"
#include "language/stored_texts.h"
#include "main_window_model.h"
#include "test_support.h"

namespace {

using tralvo::ComponentKind;
using tralvo::MenuAction;
using tralvo::MenuModel;
using tralvo::ModuleText;
using tralvo::test::FakeAboutBox;
using tralvo::test::FakeWindow;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;
using Lines = std::vector<std::string>;

// Built once on first call and shared by every test that takes the built-in module unchanged.
// Tests that alter lines copy BuiltInModuleLines and build their own ModuleText instead, so this
// one is never edited.
const ModuleText& BuiltIn() {
  static const ModuleText module(tralvo::BuiltInModuleLines());
  return module;
}

// A context that records the run-time menus it is handed.
struct Walk {
  // The context is given the member `module`, not the parameter `m`. This works only because
  // `module` is declared before `context` and so is built first. The first lambda records each
  // help menu handed on, the second each language menu.
  explicit Walk(ModuleText m)
      : module(std::move(m)),
        context{module, [this](tralvo::MenuItem& i) { help.push_back(i.Caption()); },
                [this](tralvo::MenuItem& i) { language.push_back(i.Caption()); }} {}
  // Copying is barred because both lambdas capture `this` and the context refers to this object's
  // module; a copy would still report into, and read from, the original.
  Walk(const Walk&) = delete;
  ModuleText module;
  std::vector<std::string> help, language;
  tralvo::MenuWalkContext context;
};

// Walks parent from the line of "[MAINMENU]".
bool WalkMainMenu(MenuModel& parent, const ModuleText& module, int* lineOut = nullptr) {
  // The Walk owns its own ModuleText, so the context and the recorded captions live only for this
  // call.
  Walk walk(module);
  // The walk starts on the header's line and takes captions from the lines after it. For a module
  // without that header this is -1, which the main-menu test asserts against.
  int line = module.FindTextId("MAINMENU");
  // ApplyMenuSection advances `line` through the module. It returns true when every item got a
  // line and false when the module's lines ran out first.
  const bool done = tralvo::ApplyMenuSection(parent, line, walk.context);
  // Optional, so a test can check the index of the last line the walk took.
  if (lineOut) *lineOut = line;
  return done;
}

ModuleText Module(Lines lines) { return ModuleText(std::move(lines)); }

// ---------------------------------------------------------------- the real menu

using tralvo::test::kBuiltInMainMenu;
using tralvo::test::MenuLine;

// Builds the designed main window and applies a module to it once. Each test then inspects the
// result through `window`, `about` and `ui`.
struct AppliedWindow {
  // `applier` is declared last, so `ui` and `folder` already exist when it is built from them.
  // Reordering the fields would hand it unbuilt objects.
  explicit AppliedWindow(const ModuleText& module = BuiltIn()) : applier(ui, folder.Folder()) {
    tralvo::test::BuildMainWindow(window);
    applier.ApplyLanguage(module, &window, &about);
  }
  TempFolder folder;
  ScriptedPrompter ui;
  FakeWindow window;
  FakeAboutBox about;
  tralvo::LanguageApplier applier;
};

// First pins the built-in MAINMENU section to kBuiltInMainMenu line by line, so row n describes
// section line n+1. Then every named row's item must show that line's caption. Its hint comes from
// the line when it has a bar, otherwise from an unrelabelled design.
TEST(MainMenuRelabel, BuiltInModuleLabelsEveryItemAsItsMainMenuListSays) {
  const int start = BuiltIn().FindTextId("MAINMENU");
  ASSERT_NE(start, -1);
  for (std::size_t n = 0; n < std::size(kBuiltInMainMenu); ++n)
    ASSERT_EQ(BuiltIn().LineAt(start + 1 + static_cast<int>(n)), kBuiltInMainMenu[n].line)
        << "line " << n + 1 << " of the MAINMENU section";

  FakeWindow design;
  tralvo::test::BuildMainMenu(design.menuBar);
  AppliedWindow w;
  for (const MenuLine& row : kBuiltInMainMenu) {
    // Rows whose item name is empty are skipped; they have no menu item to check.
    if (!*row.item) continue;
    const tralvo::ItemLine expected = tralvo::SplitItemLine(row.line);
    const MenuModel& item = w.window.Item(row.item);
    EXPECT_EQ(item.Caption(), expected.caption) << row.item;
    EXPECT_EQ(item.Hint(), expected.hasHint ? expected.hint : design.Item(row.item).Hint())
        << row.item;
  }
}

// These items keep their design hints, which hold a section header to jump to, rather than a hint
// from the module.
TEST(MainMenuRelabel, JumpItemsKeepTheirDesignHintsAsTargets) {
  AppliedWindow w;
  EXPECT_EQ(w.window.Item("MAINMENU2").Hint(), "[MAINMENU]");
  EXPECT_EQ(w.window.Item("HHTEXT1").Hint(), "[HH:TEXT]");
}

// The children of run-time items must dump exactly as in the design, so the walk left them alone.
// The language holder gets its build action instead.
TEST(MainMenuRelabel, RunTimeItemsStayAndTheRunTimeMenusAreBuilt) {
  FakeWindow design;
  tralvo::test::BuildMainMenu(design.menuBar);
  AppliedWindow w;
  for (const char* name : {"Reopen1", "SetBookmark1", "GotoBookmarks1", "Remark1"}) {
    MenuModel& before = design.Item(name);
    MenuModel& after = w.window.Item(name);
    ASSERT_EQ(after.ChildCount(), before.ChildCount()) << name;
    for (int k = 0; k < before.ChildCount(); ++k)
      EXPECT_EQ(after.Child(k)->Dump(), before.Child(k)->Dump()) << name << " child " << k;
  }
  EXPECT_EQ(w.window.Item("Preferences1").Action(), MenuAction::BuildLanguageMenu);
  EXPECT_EQ(w.window.Item("Language1").Caption(), "&Language");
  EXPECT_EQ(w.applier.LanguageMenuItem(), &w.window.Item("Language1"));
  // Four children here because the temporary folder holds no module files.
  EXPECT_EQ(w.window.Item("Language1").ChildCount(), 4);  // no module files in the folder
  EXPECT_EQ(w.window.Item("N1").Caption(), "&?");
  EXPECT_EQ(w.window.Item("N1").ChildCount(), 6);
  EXPECT_TRUE(w.ui.shown.empty());
}

// In the popup dump each item is "caption|hint", and an item without a hint shows its caption
// alone. The buttons' captions are empty before and after. Components without an entry keep their
// designed texts.
TEST(MainMenuRelabel, PopupToolbarAndLabelsFromTheBuiltInModule) {
  AppliedWindow w;
  MenuModel& popup = *w.window.Named("PopupMenu1").popup;
  EXPECT_EQ(popup.Dump(), "\n  Cut\n  Copy\n  Paste\n  -\n  Ok|Close menu\n");

  for (const auto& [name, hint] : tralvo::test::kBuiltInButtonHints) {
    EXPECT_EQ(w.window.Named(name).hint, hint) << name;
    EXPECT_EQ(w.window.Named(name).caption, "") << name << ": captions of buttons never change";
  }
  EXPECT_EQ(w.window.Named("Label1").caption, "Text-IDs");
  EXPECT_EQ(w.window.Named("Label_OrigFile").caption, "Original File");
  EXPECT_EQ(w.window.Named("Label_TransFile").caption, "Translation");
  EXPECT_EQ(w.window.Named("Label_TotTextID").caption, "0") << "no entry: unchanged";
  EXPECT_EQ(w.window.Named("Panel1").hint, "") << "no entry: unchanged";
}

// Checks that applying is idempotent. Components are compared by index, which relies on
// BuildMainWindow creating both windows in the same order. No message may be shown either time.
TEST(MainMenuRelabel, ApplyingTwiceChangesNothing) {
  AppliedWindow once;
  AppliedWindow twice;
  twice.applier.ApplyLanguage(BuiltIn(), &twice.window, &twice.about);
  EXPECT_EQ(twice.window.menuBar.Dump(), once.window.menuBar.Dump());
  for (std::size_t c = 0; c < once.window.components.size(); ++c) {
    const auto& a = *once.window.components[c];
    const auto& b = *twice.window.components[c];
    EXPECT_EQ(b.caption, a.caption) << a.Name();
    EXPECT_EQ(b.hint, a.hint) << a.Name();
    if (a.popup) {
      EXPECT_EQ(b.popup->Dump(), a.popup->Dump());
    }
  }
  EXPECT_EQ(twice.about.texts.okCaption, once.about.texts.okCaption);
  EXPECT_TRUE(twice.ui.shown.empty());
}

// Three lines of a copy of the built-in module are changed, one each for a menu, a popup and a
// button. Re-applying the built-in module to the same window must then match a freshly applied
// English window, so no text from the first module survives.
TEST(MainMenuRelabel, AnotherModuleRelabelsOnTopAndTheBuiltInOneRestoresAll) {
  Lines italian = tralvo::BuiltInModuleLines();
  for (auto& l : italian) {
    if (l == "&File") l = "&Archivio";
    if (l == "Ok|Close menu") l = "Ok|Chiudi il menu";
    if (l == "|Undo (Ctrl+Z)") l = "|Annulla (Ctrl+Z)";
  }
  AppliedWindow w(Module(italian));
  EXPECT_EQ(w.window.Item("File1").Caption(), "&Archivio");
  EXPECT_EQ(w.window.Named("PopupMenu1").popup->Child(4)->Hint(), "Chiudi il menu");
  EXPECT_EQ(w.window.Named("Btn_Undo").hint, "Annulla (Ctrl+Z)");

  AppliedWindow english;
  w.applier.ApplyLanguage(BuiltIn(), &w.window, &w.about);
  EXPECT_EQ(w.window.menuBar.Dump(), english.window.menuBar.Dump());
  EXPECT_EQ(w.window.Named("Btn_Undo").hint, "Undo (Ctrl+Z)");
}

// ---------------------------------------------------------------- the walk's rules

// A menu of one submenu with three items.
MenuModel SmallMenu() {
  // Add's arguments are name, caption, tag (0 here) and hint. It returns the new child, so
  // `file.Add` nests A, B and C under File.
  MenuModel bar("bar");
  MenuModel& file = bar.Add("File", "File", 0, "file hint");
  file.Add("A", "a", 0, "a hint");
  file.Add("B", "b", 0, "b hint");
  file.Add("C", "c", 0, "c hint");
  return bar;
}

std::string Captions(MenuModel& m) {
  std::string s;
  // Joins with commas, without one before the first caption. An empty caption therefore shows as
  // an empty field, as in "A,,[OK]".
  for (int k = 0; k < m.ChildCount(); ++k) s += (k ? "," : "") + m.Child(k)->Caption();
  return s;
}

// At most one remark is passed over before each item. In the third case, F labels File, [>1] is
// skipped, and [>2] becomes A's caption, so B and C get the next two lines.
TEST(MenuWalk, RemarkLinesArePassedOverOncePerItem) {
  struct Case {
    const char* what;
    Lines section;
    const char* fileCaption;
    const char* itemCaptions;
  };
  const Case cases[] = {
      {"remark first in the section", {"[>== menus ==]", "F", "A", "B", "C"}, "F", "A,B,C"},
      {"one remark before each item", {"[>1]", "F", "[>2]", "A", "[>3]", "B", "[>4]", "C"}, "F",
       "A,B,C"},
      {"two remarks in a row: the second is a caption", {"F", "[>1]", "[>2]", "B", "C"}, "F",
       "[>2],B,C"},
      {"\"[>\" anywhere in a line makes it a remark", {"F", "A [>not an item", "A", "B", "C"}, "F",
       "A,B,C"},
      {"a remark needs only \"[>\", no closing bracket", {"F", "[>", "A", "B", "C"}, "F", "A,B,C"},
  };
  for (const Case& c : cases) {
    // Each section is wrapped in its header and an [END] line, so the walk ends with lines to
    // spare and returns true.
    Lines lines = {"[MAINMENU]"};
    lines.insert(lines.end(), c.section.begin(), c.section.end());
    lines.push_back("[END]");
    MenuModel bar = SmallMenu();
    EXPECT_TRUE(WalkMainMenu(bar, Module(lines))) << c.what;
    EXPECT_EQ(bar.Child(0)->Caption(), c.fileCaption) << c.what;
    EXPECT_EQ(Captions(*bar.Child(0)), c.itemCaptions) << c.what;
  }
}

TEST(MenuWalk, ASectionTooShortReadsOnIntoTheNextEntries) {
  MenuModel bar = SmallMenu();
  int line = 0;
  EXPECT_TRUE(WalkMainMenu(bar, Module({"[MAINMENU]", "F", "A", "", "[OK]", "Ok"}), &line));
  EXPECT_EQ(Captions(*bar.Child(0)), "A,,[OK]");
  EXPECT_EQ(line, 4) << "the index of the last line taken comes back to the caller";
}

// The lines end after A: A gets caption and hint, while B, C and the Help menu keep theirs and the
// walk returns false. In the second case the trailing remark is passed over, leaving no line for
// C.
TEST(MenuWalk, RunningPastTheLastLineStopsAndLeavesTheRestAlone) {
  MenuModel bar = SmallMenu();
  bar.Add("Help", "Help").Add("About", "about");
  EXPECT_FALSE(WalkMainMenu(bar, Module({"[MAINMENU]", "F", "A|new hint"})));
  EXPECT_EQ(Captions(bar), "F,Help");
  EXPECT_EQ(Captions(*bar.Child(0)), "A,b,c");
  EXPECT_EQ(bar.Child(0)->Child(0)->Hint(), "new hint");
  EXPECT_EQ(bar.Child(0)->Child(1)->Hint(), "b hint");
  EXPECT_EQ(Captions(*bar.Child(1)), "about") << "the walk does not resume in the next menu";

  MenuModel remarkLast = SmallMenu();
  EXPECT_FALSE(WalkMainMenu(remarkLast, Module({"[MAINMENU]", "F", "A", "B", "[>last]"})));
  EXPECT_EQ(Captions(*remarkLast.Child(0)), "A,B,c");
}

// Even when the lines run out before the Prefs menu, both run-time menus still reach their
// callbacks. HandOnRunTimeMenus hands them on without walking any lines, and relabels nothing.
TEST(MenuWalk, TheRunTimeMenusAreHandedOnAfterTheLinesRunOut) {
  MenuModel bar = SmallMenu();
  MenuModel& prefs = bar.Add("Prefs", "Prefs");
  prefs.Add("Language", "&Language");
  prefs.Add("Other", "Other");
  bar.Add("Help", "&?");
  Walk walk(Module({"[MAINMENU]", "F"}));
  int line = walk.module.FindTextId("MAINMENU");
  EXPECT_FALSE(tralvo::ApplyMenuSection(bar, line, walk.context));
  EXPECT_EQ(walk.help, std::vector<std::string>{"&?"});
  EXPECT_EQ(walk.language, std::vector<std::string>{"&Language"});
  EXPECT_EQ(Captions(prefs), "&Language,Other") << "nothing past the last line is relabelled";

  Walk noLines(Module({"[OTHER]", "x"}));
  tralvo::HandOnRunTimeMenus(bar, noLines.context);
  EXPECT_EQ(noLines.help, std::vector<std::string>{"&?"});
  EXPECT_EQ(noLines.language, std::vector<std::string>{"&Language"});
  EXPECT_EQ(Captions(bar), "F,Prefs,&?");
}

// Only the first bar splits, so "A|x|y" gives caption A and hint "x|y". Hints are cut to 256
// characters. "C|" empties the hint, while "F" without a bar keeps it.
TEST(MenuWalk, CaptionAndHintSplitAtTheFirstBarAndTheHintIsCutAt256) {
  const std::string longHint(300, 'h');
  MenuModel bar = SmallMenu();
  EXPECT_TRUE(WalkMainMenu(
      bar, Module({"[MAINMENU]", "F", "A|x|y", "B|" + longHint, "C|", "[END]"})));
  MenuModel& file = *bar.Child(0);
  EXPECT_EQ(file.Hint(), "file hint") << "a line without a bar keeps the hint";
  EXPECT_EQ(file.Child(0)->Hint(), "x|y");
  EXPECT_EQ(file.Child(1)->Hint(), std::string(256, 'h'));
  EXPECT_EQ(file.Child(2)->Caption(), "C");
  EXPECT_EQ(file.Child(2)->Hint(), "") << "a bar with nothing after it empties the hint";
}

TEST(MenuWalk, TagsMarkRunTimeItems) {
  MenuModel bar("bar");
  MenuModel& leading = bar.Add("L", "l", tralvo::kTagRunTimeLeading);
  leading.Add("r1", "run 1");
  leading.Add("r2", "run 2");
  leading.Add("sep1", "-");
  leading.Add("d1", "design 1");
  leading.Add("sep2", "-");
  leading.Add("d2", "design 2");
  MenuModel& trailing = bar.Add("T", "t", tralvo::kTagRunTimeTrailing);
  trailing.Add("d3", "design 3");
  trailing.Add("sep3", "-");
  trailing.Add("r3", "run 3");
  MenuModel& own = bar.Add("O", "o", tralvo::kTagRunTimeChildren);
  own.Add("r4", "run 4");
  MenuModel& holder = bar.Add("P", "p", tralvo::kTagLanguageHolder);
  holder.Add("Lang", "&Language");
  bar.Add("Last", "last");

  Walk walk(Module({"[M]", "L", "D1", "S2", "D2", "T", "D3", "O", "P", "LAST", "[END]"}));
  int line = 0;
  EXPECT_TRUE(tralvo::ApplyMenuSection(bar, line, walk.context));
  EXPECT_EQ(Captions(bar), "L,T,O,P,LAST");
  EXPECT_EQ(Captions(leading), "run 1,run 2,-,D1,S2,D2") << "-9998: up to the first separator";
  EXPECT_EQ(Captions(trailing), "D3,-,run 3") << "-9996: from the first separator on";
  EXPECT_EQ(Captions(own), "run 4") << "-9999: the item takes a line, its children none";
  EXPECT_EQ(holder.Action(), MenuAction::BuildLanguageMenu);
  EXPECT_EQ(walk.language, std::vector<std::string>{"&Language"});
  EXPECT_EQ(line, 9);
}

// Items captioned "&?" and "&Language" take no line, so the lines A and B go to `a` and `b`. Both
// items are handed to their callbacks instead.
TEST(MenuWalk, SpecialCaptionsTakeNoLineAndKeepTheirCaptions) {
  MenuModel bar("bar");
  bar.Add("A", "a");
  bar.Add("H", "&?").Add("old", "old item");
  bar.Add("L", "&Language");
  bar.Add("B", "b");
  Walk walk(Module({"[M]", "A", "B", "[END]"}));
  int line = 0;
  EXPECT_TRUE(tralvo::ApplyMenuSection(bar, line, walk.context));
  EXPECT_EQ(Captions(bar), "A,&?,&Language,B");
  EXPECT_EQ(walk.help, std::vector<std::string>{"&?"});
  EXPECT_EQ(walk.language, std::vector<std::string>{"&Language"});
  EXPECT_EQ(Captions(*bar.Child(1)), "old item") << "the help menu's own items are not walked";
}

// In a menu without tags a separator consumes a line like any item, and its "-" is replaced by
// that line.
TEST(MenuWalk, SeparatorsTakeLinesLikeItems) {
  MenuModel bar("bar");
  bar.Add("A", "a");
  bar.Add("S", "-");
  bar.Add("B", "b");
  int line = 0;
  Walk walk(Module({"[M]", "A", "not a separator", "B", "[END]"}));
  EXPECT_TRUE(tralvo::ApplyMenuSection(bar, line, walk.context));
  EXPECT_EQ(Captions(bar), "A,not a separator,B");
}

// ---------------------------------------------------------------- building menus

TEST(MenuBuilding, AddMenuItemPutsEachNewItemFirst) {
  // Each call inserts at index 0 and returns the new item, so three calls list C, B, A. The action
  // given to A appears in its dump line, and C's 260-character hint is cut to 256.
  MenuModel menu("m");
  tralvo::AddMenuItem(menu, "A|hint a", MenuAction::OpenForumPage);
  tralvo::AddMenuItem(menu, "B");
  tralvo::MenuItem& c = tralvo::AddMenuItem(menu, "C|" + std::string(260, 'x'));
  EXPECT_EQ(&c, menu.Child(0));
  EXPECT_EQ(menu.Dump(), "\n  C|" + std::string(256, 'x') + "\n  B\n  A|hint a !2\n");
}

// The last child survives clearing. An empty menu is left holding one separator rather than
// nothing.
TEST(MenuBuilding, ClearSubmenuLeavesTheLastChildOrASeparator) {
  MenuModel full("m");
  full.Add("a", "a");
  full.Add("b", "b");
  full.Add("c", "c");
  tralvo::ClearSubmenu(full);
  EXPECT_EQ(Captions(full), "c");

  MenuModel empty("m");
  tralvo::ClearSubmenu(empty);
  EXPECT_EQ(Captions(empty), "-");
}

// ---------------------------------------------------------------- components

struct ComponentCase {
  FakeWindow window;
  // The module is local and the context gets no menu callbacks. Neither may be used after
  // ApplyComponents returns.
  void Apply(const Lines& lines) {
    const ModuleText module(lines);
    tralvo::ApplyComponents(window, tralvo::MenuWalkContext{module, {}, {}});
  }
};

// For SPD: entries only the first line after the header counts, and only the part after its first
// bar. A caption part is ignored, so "cap" stays. A line without a bar, or a component without an
// entry, keeps the old hint.
TEST(ComponentPass, HintLinesOfOtherComponents) {
  ComponentCase c;
  c.window.AddComponent("Btn_Open", ComponentKind::Other, "", "old");
  c.window.AddComponent("Btn_Caption", ComponentKind::Other, "cap", "old");
  c.window.AddComponent("Btn_NoBar", ComponentKind::Other, "", "old");
  c.window.AddComponent("Btn_Long", ComponentKind::Other, "", "old");
  c.window.AddComponent("Btn_Second", ComponentKind::Other, "", "old");
  c.window.AddComponent("Btn_None", ComponentKind::Other, "", "old");
  c.Apply({"[SPD:Btn_Open]", "|Opens a LNG source (Ctrl+O)", "", "[SPD:Btn_Caption]",
           "ignored|the hint", "[SPD:Btn_NoBar]", "no bar here", "[SPD:Btn_Long]",
           "|" + std::string(300, 'l'), "[SPD:Btn_Second]", "first line", "|second line", "[END]"});
  EXPECT_EQ(c.window.Named("Btn_Open").hint, "Opens a LNG source (Ctrl+O)");
  EXPECT_EQ(c.window.Named("Btn_Caption").hint, "the hint");
  EXPECT_EQ(c.window.Named("Btn_Caption").caption, "cap");
  EXPECT_EQ(c.window.Named("Btn_NoBar").hint, "old");
  EXPECT_EQ(c.window.Named("Btn_Long").hint, std::string(256, 'l'));
  EXPECT_EQ(c.window.Named("Btn_Second").hint, "old") << "only the first line counts";
  EXPECT_EQ(c.window.Named("Btn_None").hint, "old");
}

// An LBL: entry's lines up to the blank one are joined with newlines, so "two" and "lines" become
// "two\nlines". A component of kind Other is not relabelled by LBL:.
TEST(ComponentPass, LabelsTakeTheLookedUpTextAndOnlyPlainLabelsAreLabels) {
  ComponentCase c;
  c.window.AddComponent("Label1", ComponentKind::Label, "old");
  c.window.AddComponent("Label2", ComponentKind::Label, "old");
  // A label subclass is mapped to Other: it gets no caption, only a hint.
  c.window.AddComponent("LinkLabel", ComponentKind::Other, "old", "old hint");
  c.window.AddComponent("Label3", ComponentKind::Label, "old");
  c.Apply({"[LBL:Label1]", "Text-IDs", "", "[LBL:Label2]", "two", "lines", "", "[LBL:LinkLabel]",
           "new|new hint", "[END]"});
  EXPECT_EQ(c.window.Named("Label1").caption, "Text-IDs");
  EXPECT_EQ(c.window.Named("Label2").caption, "two\nlines");
  EXPECT_EQ(c.window.Named("LinkLabel").caption, "old");
  EXPECT_EQ(c.window.Named("LinkLabel").hint, "old hint") << "SPD:, not LBL:, would name it";
  EXPECT_EQ(c.window.Named("Label3").caption, "old");
}

// Broken throws while being relabelled, yet Label1, which comes after it, still gets its text. The
// popup's section runs out after "X", so x is renamed and y kept.
TEST(ComponentPass, OneFailingComponentDoesNotStopThePass) {
  ComponentCase c;
  auto& first = c.window.AddComponent("PopupShort", ComponentKind::PopupMenu);
  first.popup = std::make_unique<MenuModel>("PopupShort");
  first.popup->Add("x", "x");
  first.popup->Add("y", "y");
  c.window.AddComponent("Broken", ComponentKind::Other).throws = true;
  c.window.AddComponent("Label1", ComponentKind::Label, "old");
  c.Apply({"[LBL:Label1]", "new", "[SPD:Broken]", "|hint", "[POP:PopupShort]", "X"});
  EXPECT_EQ(Captions(*first.popup), "X,y") << "items before the end keep their new texts";
  EXPECT_EQ(c.window.Named("Label1").caption, "new");
}

// ---------------------------------------------------------------- about box and order

TEST(AboutBoxTexts, FromTheBuiltInModule) {
  // The link's hint is the address passed in, not text from the module. The description changes
  // because its line carries a hint.
  const auto r = tralvo::DecideAboutBoxTexts(BuiltIn(), "https://tralvo.example.org/translations/");
  EXPECT_FALSE(r.warning);
  EXPECT_EQ(r.texts.translatorCaption, "(Not mother tongue)\nEnglish Translation\n");
  EXPECT_EQ(r.texts.translatorHint, BuiltIn().GetText("TranslatorURL"));
  EXPECT_EQ(r.texts.moreTranslationsCaption, "Click here for more translations");
  EXPECT_EQ(r.texts.moreTranslationsHint, "https://tralvo.example.org/translations/");
  EXPECT_EQ(r.texts.okCaption, "Ok");
  EXPECT_TRUE(r.texts.descriptionChanged);
  EXPECT_EQ(r.texts.descriptionCaption, "Description");
  EXPECT_EQ(r.texts.descriptionHint, "Software description");
}

// Missing entries show their Text-ID with "[?]". A DESCRIPTION line without a bar yields a warning
// and leaves the description unchanged. ApplyLanguage later shows this warning with a Warning icon
// and the caption "LNG File debugger".
TEST(AboutBoxTexts, MissingEntriesShowTheirFallbacksAndDescriptionRequiresAHint) {
  const auto r = tralvo::DecideAboutBoxTexts(Module({"[DESCRIPTION]", "Descrizione", "[END]"}), "");
  EXPECT_EQ(r.texts.translatorCaption, "TranslatorName[?]\n");
  EXPECT_EQ(r.texts.okCaption, "OK[?]");
  EXPECT_FALSE(r.texts.descriptionChanged);
  ASSERT_TRUE(r.warning);
  EXPECT_EQ(r.warning->caption, "$WLNG File debugger");
  EXPECT_EQ(r.warning->text, "[DESCRIPTION] requires hint");

  // With no DESCRIPTION entry its fallback text is used, and that has no bar, so the warning
  // appears here too.
  const auto missing = tralvo::DecideAboutBoxTexts(Module({"[OK]", "Ok"}), "");
  EXPECT_TRUE(missing.warning) << "the fallback DESCRIPTION[?] holds no bar";

  const auto cut = tralvo::DecideAboutBoxTexts(
      Module({"[DESCRIPTION]", "D|" + std::string(257, 'd'), "[END]"}), "");
  EXPECT_EQ(cut.texts.descriptionHint, std::string(256, 'd'));
}

// Dropping the hint from DESCRIPTION forces the warning. The recorder notes File1's caption at the
// moment the box is shown, proving the warning comes before any menu is relabelled.
TEST(ApplyLanguage, DescriptionWarningComesBeforeTheMenusAreTouched) {
  Lines lines = tralvo::BuiltInModuleLines();
  for (auto& l : lines)
    if (l == "Description|Software description") l = "Description";
  TempFolder folder;
  FakeWindow window;
  tralvo::test::BuildMainWindow(window);
  std::string fileCaptionWhenWarned;
  struct Recorder : ScriptedPrompter {
    FakeWindow* w;
    std::string* seen;
    void ShowBox(tralvo::Icon icon, const std::string& cap, const std::string& text) override {
      *seen = w->Item("File1").Caption();
      ScriptedPrompter::ShowBox(icon, cap, text);
    }
  } recorder;
  // The recorder's pointers are set before the applier is built, so they are valid when ShowBox
  // runs.
  recorder.w = &window;
  recorder.seen = &fileCaptionWhenWarned;
  FakeAboutBox about;
  tralvo::LanguageApplier applier(recorder, folder.Folder());
  applier.ApplyLanguage(Module(lines), &window, &about);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].icon, tralvo::Icon::Warning);
  EXPECT_EQ(recorder.shown[0].caption, "LNG File debugger");
  EXPECT_EQ(recorder.shown[0].text, "[DESCRIPTION] requires hint");
  EXPECT_EQ(fileCaptionWhenWarned, "&File") << "the design caption, not yet relabelled";
  EXPECT_EQ(window.Item("File1").Caption(), "&File");
  EXPECT_EQ(window.Item("Open1").Caption(), "&Open File to Translate...");
  EXPECT_FALSE(about.texts.descriptionChanged);
}

// Without a menu bar, components and the about box are still applied once each. A single plain
// message, not a warning box, follows.
TEST(ApplyLanguage, WithoutAMenuBarTheRestIsAppliedAndAPlainWarningFollows) {
  TempFolder folder;
  ScriptedPrompter ui;
  FakeWindow window;
  tralvo::test::BuildMainWindow(window);
  window.hasMenuBar = false;
  FakeAboutBox about;
  tralvo::LanguageApplier applier(ui, folder.Folder());
  applier.ApplyLanguage(BuiltIn(), &window, &about);
  EXPECT_EQ(window.Named("Label1").caption, "Text-IDs");
  EXPECT_EQ(about.calls, 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, "plain");
  EXPECT_EQ(ui.shown[0].text, "Warning! Main menu not found");
}

// Renaming the header hides the MAINMENU section. Each designed menu must dump as before and no
// message is shown, while components and the help menu are still built.
TEST(ApplyLanguage, AModuleWithoutMainMenuLeavesTheMenuBarAsItIs) {
  Lines lines = tralvo::BuiltInModuleLines();
  for (auto& l : lines)
    if (l == "[MAINMENU]") l = "[MAINMENU-gone]";
  TempFolder folder;
  ScriptedPrompter ui;
  FakeWindow window;
  tralvo::test::BuildMainWindow(window);
  const char* const designed[] = {"File1", "Edit2", "Search1", "Jumpto1", "Test1"};
  std::vector<std::string> design;
  for (const char* name : designed) design.push_back(window.Item(name).Dump());
  FakeAboutBox about;
  tralvo::LanguageApplier applier(ui, folder.Folder());
  applier.ApplyLanguage(Module(lines), &window, &about);
  for (std::size_t i = 0; i < design.size(); ++i) EXPECT_EQ(window.Item(designed[i]).Dump(), design[i]);
  EXPECT_EQ(window.Named("Label1").caption, "Text-IDs") << "components are still relabelled";
  EXPECT_TRUE(ui.shown.empty());
  // The help menu is built from the module all the same.
  EXPECT_EQ(window.Item("N1").ChildCount(), 6);
}

// With no host window the about box is never called and nothing is shown.
TEST(ApplyLanguage, WithoutAHostWindowNothingIsTouched) {
  TempFolder folder;
  ScriptedPrompter ui;
  FakeAboutBox about;
  tralvo::LanguageApplier applier(ui, folder.Folder());
  applier.ApplyLanguage(BuiltIn(), nullptr, &about);
  EXPECT_EQ(about.calls, 0);
  EXPECT_TRUE(ui.shown.empty());
}

// The translations link comes from StoredTexts, whatever the module holds.
TEST(ApplyLanguage, TheTranslationsLinkIsTheStoredAddress) {
  AppliedWindow w;
  EXPECT_EQ(w.about.texts.moreTranslationsHint, tralvo::StoredTexts::TranslationsPageAddress());
  EXPECT_EQ(w.about.texts.okCaption, "Ok");
}

}  // namespace
