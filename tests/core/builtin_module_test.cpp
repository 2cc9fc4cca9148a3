// The built-in English module: its bytes, its entries and the module check.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "language/acmp.h"
#include "language/builtin_module.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "builtin_main_menu.h"
#include "checks/text_scan.h"
#include "language/item_line.h"
#include "language/menu_design.h"
#include "test_support.h"
#include "checks/missing_ids.h"
#include "index/text_id_index.h"

namespace {

using tralvo::ModuleText;

// Parses the built-in source once, on the first call, into a function-local static. Every test
// then shares the same ModuleText, so no test may change it.
const ModuleText& Module() {
  static const ModuleText module(tralvo::SplitLines(tralvo::BuiltInModuleSource()));
  return module;
}

// Returns the unsplit source bytes. The byte tests can then see the CR LF pairs and stray bytes
// that SplitLines would hide.
std::string_view Raw() { return tralvo::BuiltInModuleSource(); }

// ---------------------------------------------------------------- bytes

TEST(BuiltInModuleBytes, EveryLineEndsInCrLfAndNoLoneCrOrLf) {
  const std::string_view raw = Raw();
  ASSERT_GE(raw.size(), 2u);
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n") << "the last line needs its CR LF";
  // Each CR must be followed by LF, and each LF must follow a CR. The bounds checks keep a CR at
  // the very end, or an LF at byte 0, from indexing outside the view. For example, "a\r\n" passes,
  // while "a\n" fails at byte 1.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r') {
      ASSERT_TRUE(i + 1 < raw.size() && raw[i + 1] == '\n') << "lone CR at byte " << i;
    } else if (raw[i] == '\n') {
      ASSERT_TRUE(i > 0 && raw[i - 1] == '\r') << "lone LF at byte " << i;
    }
  }
}

TEST(BuiltInModuleBytes, OnlyWindows1252BytesAndNoNul) {
  // The five byte values that Windows-1252 leaves unassigned. A byte outside this set and other
  // than zero is a defined character in that code page.
  const std::set<unsigned char> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  const std::string_view raw = Raw();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    ASSERT_NE(c, 0) << "NUL at byte " << i;
    ASSERT_EQ(undefined.count(c), 0u) << "byte " << int(c) << " at " << i;
  }
  // On a source shorter than three bytes, substr just returns fewer bytes, and the comparison
  // still holds.
  EXPECT_NE(raw.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
}

TEST(BuiltInModuleBytes, SmallerThanTheModuleLimit) {
  // Casts the size to a signed 64-bit value so the comparison with kMaxModuleFileSize is signed on
  // both sides. The size must be strictly below the limit.
  EXPECT_LT(static_cast<std::int64_t>(Raw().size()), tralvo::kMaxModuleFileSize);
}

// ---------------------------------------------------------------- frame

TEST(BuiltInModuleFrame, BeginFirstEndLastReadmeLastEntry) {
  const auto& lines = Module().Lines();
  ASSERT_GE(lines.size(), 3u);
  // The frame is fixed: §BEGIN, then an empty line, then the entries, with exactly one §END as the
  // very last line.
  EXPECT_EQ(lines.front(), tralvo::kBeginLine);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines.back(), tralvo::kEndLine);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(tralvo::kEndLine)), 1);

  // §END is no stop line, so no Text-ID may stand between [README] and it.
  const int readme = Module().FindTextId("README");
  ASSERT_GT(readme, 0);
  // The loop stops before the last line, so only the lines between [README] and §END are checked.
  // Any line of two or more bytes that starts with '[' would be taken for a Text-ID.
  for (int i = readme + 1; i + 1 < static_cast<int>(lines.size()); ++i)
    EXPECT_FALSE(lines[i].size() >= 2 && lines[i].front() == '[') << "line " << i << ": " << lines[i];
  EXPECT_GE(lines[lines.size() - 2].size(), 2u) << "the line before the end is a real text line";
}

TEST(BuiltInModuleFrame, NoTextIdTwice) {
  std::set<std::string> seen;
  for (const auto& line : Module().Lines()) {
    // Skips non-bracketed lines, and also "[>" lines such as banners and the "[>======]" menu
    // separators, which may repeat.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']' || line.rfind("[>", 0) == 0)
      continue;
    // Upper-casing in the default code page means that IDs differing only in letter case count as
    // the same ID.
    EXPECT_TRUE(seen.insert(tralvo::UpperCase(tralvo::DefaultCodePage(), line)).second) << line << " stands twice";
  }
}

// Translators start from this module: checked against itself it must show
// no missing IDs, so the examples in its help may not look like Text-ID lines.
TEST(BuiltInModuleFrame, UnchangedCopyHasNoMissingIds) {
  const auto lines = tralvo::BuiltInModuleLines();
  // CheckMissingIds returns the given "None" text when the index built from the lines finds
  // nothing missing. Checking the module against its own index gives that result.
  const auto r = tralvo::CheckMissingIds(tralvo::DefaultCodePage(), tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), lines), lines, "Missing", "None");
  EXPECT_EQ(r.text, "None");
}

TEST(BuiltInModuleFrame, EmptyIsAbsent) {
  EXPECT_EQ(Module().FindTextId("EMPTY"), -1);
  // A missing ID is found at -1, and GetText yields the ID itself with "[?]" appended rather than
  // an empty string.
  EXPECT_EQ(Module().GetText("EMPTY"), "EMPTY[?]");
}

// ---------------------------------------------------------------- texts

struct TextCase {
  const char* id;
  std::string text;
};

// Multi-line entries are compared with their lines joined by "\n". A leading '|' means the part
// before the bar is empty.
const TextCase kTexts[] = {
    {"TargetProduct", "Tralvo"},
    // The built-in module is for this very version, or the program would refuse its own texts.
    {"TargetVersion", std::string(tralvo::kVersion)},
    {"TranslatorName", "(Not mother tongue)\nEnglish Translation"},
    {"TranslatorURL", "https://tralvo.example.org/lng/"},
    {"MoreTranslations", "Click here for more translations"},
    {"License", "License"},
    {"DESCRIPTION", "Description|Software description"},
    {"OK", "Ok"},
    {"No", "No"},
    {"Cancel", "Cancel"},
    {"ALREADYLNG", "already exists.\nDo you want to overwrite it?"},
    {"BOOKMk", "Bookmark"},
    {"BOOKMk_ready", "set"},
    {"BOOKMk_reached", "Jumped to bookmark"},
    {"CANNOT_LOAD", "Cannot load"},
    {"CONFIMATION", "Please confirm"},
    {"IDNOTFOUND", "Text-ID not found!"},
    {"MISSING_IDs", "The following IDs are missing in the translation"},
    {"NO_MISSING_IDS", "OK! There aren't missing IDs."},
    {"NOTSAVED", "not saved. Save Changes?"},
    {"ROW", "Row"},
    {"SRC_NoMore", "There are no more \""},
    {"SRC_EndREACHED", "End of document reached. Do you want\nto continue through the remaining part?"},
    {"WARNING", "Warning"},
    {"WRONG_FILE", "This is not a valid LNG source: \xA7" "BEGIN not found"},
    {"SPD:Btn_New", "|New file"},
    {"SPD:Btn_Open", "|Opens a LNG source (Ctrl+O)"},
    {"SPD:Btn_Save", "|Saves the translation (Ctrl+S)"},
    {"SPD:Btn_Post", "|Send the translation to MIREL Team"},
    {"SPD:Btn_Test", "|Test (F9)"},
    {"SPD:Btn_Undo", "|Undo (Ctrl+Z)"},
    {"SPD:Btn_Cut", "|Cut (Ctrl+X)"},
    {"SPD:Btn_Copy", "|Copy (Ctrl+C)"},
    {"SPD:Btn_Paste", "|Paste (Ctrl+V)"},
    {"LBL:Label1", "Text-IDs"},
    {"LBL:Label_OrigFile", "Original File"},
    {"LBL:Label_TransFile", "Translation"},
    {"HH:TITLE", "Tralvo User Guide"},
    {"HH:NAVBAR", "LNG Files=synt\nWhat cannot be translated=notrans"},
};

TEST(BuiltInModuleTexts, EachEntryGivesItsExactText) {
  for (const auto& c : kTexts) EXPECT_EQ(Module().GetText(c.id), c.text) << "[" << c.id << "]";
}

// ---------------------------------------------------------------- menus

struct MenuCase {
  const char* id;
  std::vector<std::string> lines;
};

// Each menu lists, in order, the exact lines under its Text-ID. Some lines, such as "MAINMENU" or
// "[>======]", are content here and not separate entries.
const MenuCase kMenus[] = {
    {"?MENU",
     {"&Questions && Answers|Web Forum", "&Bug Report|Sends an e-mail to MIREL Team",
      "MIREL Team &home page|Updates, other software", "&User Guide|help.htm",
      "&About|Program info"}},
    {"POP:PopupMenu1", {"Cut", "Copy", "Paste", "-", "Ok|Close menu"}},
    {"MAINMENU",
     {"&File",
      "&Open File to Translate...|Opens a file to translate",
      "&Reopen|Reopen a file to translate",
      "&Translation",
      "&New|Starts a new translation",
      "&Open...|Loads a saved translation",
      "&Save|Saves this translation",
      "Save &As...|Saves this translation with a different name or in a different location",
      ".",
      "-",
      "&E-Mail|Sends your translation to MIREL Team",
      "-",
      "E&xit|Closes the program",
      "[>======]",
      "&Edit",
      "&Undo",
      "-",
      "&Cut",
      "C&opy",
      "&Paste",
      "[>======]",
      "&Search",
      "&Find",
      "&Replace",
      "Find &Next",
      "-",
      "Set &BookMark",
      "&Go to BookMark",
      "[>======]",
      "Text-&ID",
      "&Remarks",
      "-",
      "MAINMENU",
      "?MENU",
      "TranslatorName",
      "README",
      "HH:TITLE",
      "HH:TEXT",
      "[>======]",
      "&LNG",
      "&Test|Creates a debug version of the LNG file",
      "&Missing IDs|Checks if there are missing Text-IDs",
      "&Help Preview",
      "-",
      "Ma&ke|Creates the compiled LNG file",
      "[>======]",
      "&Preferences",
      "[>======]",
      "?"}},
};

// Menus are relabelled by position, so the lines must follow the Text-ID line
// one after another, exactly, and the entry must end right after them.
TEST(BuiltInModuleMenus, LinesFollowTheTextIdByPosition) {
  const auto& lines = Module().Lines();
  for (const auto& menu : kMenus) {
    SCOPED_TRACE(menu.id);
    const int at = Module().FindTextId(menu.id);
    ASSERT_GT(at, 0);
    const int n = static_cast<int>(menu.lines.size());
    // Checking at + n + 1 against the size keeps the extra line read after the menu inside the
    // vector. For ?MENU with five lines, lines at+1..at+5 must match and line at+6 must be empty.
    ASSERT_LT(at + n + 1, static_cast<int>(lines.size()));
    for (int k = 0; k < n; ++k) EXPECT_EQ(lines[at + 1 + k], menu.lines[k]) << "line " << k + 1;
    EXPECT_EQ(lines[at + 1 + n], "") << "an extra line after the menu";
  }
}

// No two items of one menu share an accelerator, or Alt and the letter only
// move between them and never reach the second: each menu of the main
// window as the built-in module labels it, with the items that take their
// captions from their own Text-IDs.
TEST(BuiltInModuleMenus, NoTwoItemsOfAMenuShareAnAccelerator) {
  std::map<std::string, std::string> caption;  // item -> its caption, from the module's line
  const auto& lines = Module().Lines();
  const int at = Module().FindTextId("MAINMENU");
  ASSERT_GT(at, 0);
  int k = at + 1;
  // Steps through kBuiltInMainMenu in lockstep with the lines after [MAINMENU]. An entry with an
  // empty item name records nothing but still advances k, so later positions stay aligned.
  for (const auto& l : tralvo::test::kBuiltInMainMenu) {
    ASSERT_LT(k, static_cast<int>(lines.size()));
    if (*l.item) caption[l.item] = tralvo::SplitItemLine(lines[static_cast<std::size_t>(k)]).caption;
    ++k;
  }
  // This item takes its caption from its own entry instead of from a menu position.
  caption["UpdateOriginal1"] = tralvo::SplitItemLine(Module().GetText("UPDATE_ORIGINAL")).caption;
  std::map<std::string, std::vector<std::string>> menus;  // menu -> its items' captions
  std::vector<std::string> path;
  for (const tralvo::MenuDesignItem& d : tralvo::MainMenuDesign()) {
    // Cutting the path to the item's depth leaves its parent as the last name. A depth-0 item goes
    // under "menu bar". Pushing the item's own name afterwards lets the next, deeper item find it
    // as its parent.
    path.resize(static_cast<std::size_t>(d.depth));
    const auto it = caption.find(d.name);
    // Uses the module's caption where one is known; otherwise it falls back to the design's own
    // caption.
    menus[d.depth ? path.back() : "menu bar"].push_back(it != caption.end() ? it->second : d.caption);
    path.push_back(d.name);
  }
  menus["Preferences1"].push_back(tralvo::SplitItemLine(Module().GetText("CODEPAGE")).caption);
  // Guards the grouping itself: if the path logic misplaced items, this submenu would be nearly
  // empty and the accelerator check would pass vacuously.
  ASSERT_GT(menus["Test1"].size(), 5u);
  for (const auto& [menu, items] : menus) {
    std::map<unsigned char, std::string> seen;
    for (const std::string& c : items) {
      const tralvo::Accelerators a = tralvo::FindAccelerators(tralvo::DefaultCodePage(), c);
      if (a.count == 0) continue;
      // The map is keyed by accelerator key. When emplace finds the key already present, fresh is
      // false and it->second is the earlier caption, which is named in the failure. Captions
      // without an accelerator were skipped above.
      const auto [it, fresh] = seen.emplace(a.key, c);
      EXPECT_TRUE(fresh) << menu << ": \"" << c << "\" and \"" << it->second << "\"";
    }
  }
}

// ---------------------------------------------------------------- remarks

TEST(BuiltInModuleRemarks, BannersStandBeforeTheirEntries) {
  const struct {
    const char* banner;
    const char* id;
  } kBanners[] = {
      {"[>>>> --------- FILE INFO & CREDITS ----------- <<<<]", "TargetProduct"},
      {"[>>>> ---------- COMMON STRINGS --------------- <<<<]", "DESCRIPTION"},
      {"[>>>> MESSAGES <<<<]", "ALREADYLNG"},
      {"[>>>> TOOLBAR COMPONENTS <<<<]", "SPD:Btn_New"},
      {"[>>>> OTHER COMPONENTS <<<<]", "LBL:Label1"},
      {"[>>>> HTML HELP <<<<]", "HH:TITLE"},
  };
  const auto& lines = Module().Lines();
  for (const auto& b : kBanners) {
    const int at = Module().FindTextId(b.id);
    // An index of at least 2 keeps at - 2 valid when the banner sits two lines up.
    ASSERT_GE(at, 2) << b.id;
    // A single blank line may stand between the banner and its entry; in that case the banner is
    // looked for one line higher.
    const int before = lines[at - 1].empty() ? at - 2 : at - 1;
    EXPECT_EQ(lines[before], b.banner) << "before [" << b.id << "]";
  }
}

// ---------------------------------------------------------------- help and readme

TEST(BuiltInModuleHelp, WholePageWithBothAnchors) {
  const std::string html = Module().GetText("HH:TEXT");
  // rfind at position 0 acts as a starts-with test.
  EXPECT_EQ(html.rfind("<html>", 0), 0u);
  // A line beginning with "[" would cut the page short.
  EXPECT_GE(html.size(), 7u);
  // The size check above keeps this substr from starting before the text.
  EXPECT_EQ(html.substr(html.size() - 7), "</html>");
  for (const char* part : {"<title>LNG Help</title>", "name=\"synt\"", "name=\"notrans\""})
    EXPECT_NE(html.find(part), std::string::npos) << part;
}

TEST(BuiltInModuleHelp, ReadmeHasTitleKnownBugsAndHistory) {
  const auto& lines = Module().Lines();
  const int at = Module().FindTextId("README");
  ASSERT_GT(at, 0);
  // Takes the lines after [README] up to, but not including, the last line, which is §END.
  const std::vector<std::string> readme(lines.begin() + at + 1, lines.end() - 1);
  std::string text;
  for (const auto& l : readme) text += l + "\n";

  for (const char* part : {"Tralvo v0.5", "Known bugs", "0.1", "0.2", "0.3", "0.4", "0.5"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_TRUE(std::any_of(readme.begin(), readme.end(), [](const std::string& l) {
    // Looks for a line of at least ten bytes made only of byte 0xAF. find_first_not_of returns
    // npos when no other byte occurs.
    return l.size() >= 10 && l.find_first_not_of('\xAF') == std::string::npos;
  })) << "a rule of 0xAF bytes";
}

// ---------------------------------------------------------------- module check

TEST(BuiltInModuleCheck, PassesTheLanguageFileCheckWithoutWarnings) {
  tralvo::test::TempFolder dir;
  // Writes the raw built-in source to a temporary file so it goes through the same file-loading
  // path as any other module.
  const std::string path = dir.Write("English.lng", std::string(Raw()));
  tralvo::TACmp codec;
  // Loads with a default ProductIdentity and a fresh codec.
  const auto r = tralvo::LoadModuleFile("English", path, tralvo::ProductIdentity{}, codec, tralvo::DefaultCodePage());
  EXPECT_TRUE(r.ok);
  // The result must report the file as a source module, since the written bytes are plain text and
  // not a compiled container.
  EXPECT_TRUE(r.source);
  // The report must start with "SUCCESS!" and contain neither marker. Any warning would fail the
  // test.
  EXPECT_EQ(r.report.rfind("SUCCESS!", 0), 0u) << r.report;
  EXPECT_EQ(r.report.find("(Warning)"), std::string::npos) << r.report;
  EXPECT_EQ(r.report.find("(Error)"), std::string::npos) << r.report;
  // The loaded lines must equal BuiltInModuleLines(), so a round trip through a file changes
  // nothing.
  EXPECT_EQ(r.lines, tralvo::BuiltInModuleLines());
}

}  // namespace
