#include "language/menu_design.h"

#include <vector>

#include "language/menu_item.h"

namespace tralvo {

namespace {

constexpr unsigned kSub = kMenuSubmenu;
constexpr std::int32_t kKeep = kTagRunTimeChildren;

// Relabelling walks this list by position (a module's MAINMENU lines): a
// new item goes where the walk takes no line (kMenuOutsideWalk, or after
// the first separator of a menu tagged kTagRunTimeTrailing).
constexpr MenuDesignItem kMainMenu[] = {
    {0, "File1", "&File", "", 0, "", kSub},
    {1, "Open1", "&Open File to translate", "Ctrl+O"},
    {1, "Reopen1", "Reopen", "", kKeep, "", kSub},
    // The item names carry no meaning; item i shows slot i of the list.
    {2, "untitledtxt1", "*empty"},
    {2, "empty10", "*empty"},
    {2, "empty9", "*empty"},
    {2, "empty8", "*empty"},
    {2, "empty7", "*empty"},
    {2, "empty6", "*empty"},
    {2, "empty5", "*empty"},
    {2, "empty4", "*empty"},
    {2, "empty3", "*empty"},
    {2, "empty2", "*empty"},
    {2, "empty11", "*empty"},
    {2, "empty1", "*empty"},
    {1, "Translation1", "&Translation", "", 0, "", kSub | kMenuDisabled},
    {2, "New1", "&New"},
    {2, "OpenTranslation1", "&Open..."},
    {2, "Save1", "&Save", "Ctrl+S"},
    {2, "SaveAs1", "Save &As..."},
    {2, "Parse1", "Parse", "", 0, "", kMenuHidden},
    {1, "N5", "-"},
    {1, "Send1", "Send"},
    {1, "N2", "-"},
    {1, "Exit1", "&Exit"},

    {0, "Edit2", "&Edit", "", 0, "", kSub | kMenuDisabled},
    {1, "Undo1", "&Undo", "Ctrl+Z"},
    {1, "N4", "-"},
    {1, "Cut2", "cut", "Ctrl+X"},
    {1, "copy2", "copy", "Ctrl+C"},
    {1, "paste2", "paste", "Ctrl+V"},

    {0, "Search1", "&Search", "", 0, "", kSub | kMenuDisabled},
    {1, "Find1", "Find", "Ctrl+F"},
    {1, "Replace1", "Replace", "Ctrl+R"},
    {1, "FindNext1", "Find Next", "F3"},
    // Labelled from its own Text-ID when the menu opens.
    {1, "Concordance1", "Concordance...", "Ctrl+Shift+K", 0, "", kMenuOutsideWalk},
    {1, "N6", "-"},
    // Each bookmark item's tag is its number.
    {1, "SetBookmark1", "Set Bookmark", "", kKeep, "", kSub},
    {2, "N01", "&0", "Ctrl+Shift+0", 0},
    {2, "N11", "&1", "Ctrl+Shift+1", 1},
    {2, "N21", "&2", "Ctrl+Shift+2", 2},
    {2, "N31", "&3", "Ctrl+Shift+3", 3},
    {2, "N41", "&4", "Ctrl+Shift+4", 4},
    {2, "N51", "&5", "Ctrl+Shift+5", 5},
    {2, "N61", "&6", "Ctrl+Shift+6", 6},
    {2, "N71", "&7", "Ctrl+Shift+7", 7},
    {2, "N81", "&8", "Ctrl+Shift+8", 8},
    {2, "N91", "&9", "Ctrl+Shift+9", 9},
    {1, "GotoBookmarks1", "Go to Bookmarks", "", kKeep, "", kSub},
    {2, "N02", "&0", "Ctrl+0", 0},
    {2, "N12", "&1", "Ctrl+1", 1},
    {2, "N22", "&2", "Ctrl+2", 2},
    {2, "N32", "&3", "Ctrl+3", 3},
    {2, "N42", "&4", "Ctrl+4", 4},
    {2, "N52", "&5", "Ctrl+5", 5},
    {2, "N62", "&6", "Ctrl+6", 6},
    {2, "N72", "&7", "Ctrl+7", 7},
    {2, "N82", "&8", "Ctrl+8", 8},
    {2, "N92", "&9", "Ctrl+9", 9},

    {0, "Jumpto1", "&ID", "", 0, "", kSub | kMenuDisabled},
    {1, "Remark1", "Remark", "", kKeep, "", kSub},
    {1, "N8", "-"},
    // The hint is the line the item jumps to. "?MENU" would share
    // Ctrl+Shift+2 with "Set Bookmark" item 2, which comes first in the
    // menus and keeps it; an ambiguous key would fire neither.
    {1, "MAINMENU2", "MAINMENU", "Ctrl+Shift+M", 0, "[MAINMENU]"},
    {1, "MENU1", "?MENU", "", 0, "[?MENU]"},
    {1, "TranslatorName1", "TranslatorName", "Ctrl+Shift+T", 0, "[TranslatorName]"},
    {1, "README1", "README", "Ctrl+Shift+R", 0, "[README]"},
    {1, "HHTITLE1", "HH:TITLE", "Ctrl+Shift+G", 0, "[HH:TITLE]"},
    {1, "HHTEXT1", "HH:TEXT", "Ctrl+Shift+H", 0, "[HH:TEXT]"},

    {0, "Test1", "&LNG", "", 0, "", kSub | kMenuDisabled},
    {1, "fakelng1", "fake lng", "F9"},
    {1, "checkidmatch1", "check id match", "F8"},
    {1, "HelpPreview1", "Help Preview", "Ctrl+Shift+P"},
    {1, "N7", "-"},
    {1, "Make1", "Make"},
    // Labelled from its own Text-ID when the menu opens.
    {1, "N9", "-", "", 0, "", kMenuOutsideWalk},
    {1, "UpdateOriginal1", "Update to New Original...", "", 0, "", kMenuOutsideWalk},
    {1, "Pretranslate1", "Pre-translate...", "", 0, "", kMenuOutsideWalk},

    {0, "Preferences1", "&Preferences", "", kTagLanguageHolder, "", kSub},
    {1, "Language1", kLanguageMenuCaption, "", 0, "", kSub},  // filled by the Language menu
    {0, "N1", kHelpMenuCaption, "", 0, "", kSub},             // the help menu, filled likewise
};

constexpr MenuDesignItem kPopupMenu[] = {
    {0, "Cut1", "Cut", "Shift+Del"},
    {0, "Copy1", "Copy", "Ctrl+Ins"},
    {0, "Paste1", "Paste", "Shift+Ins"},
    {0, "N3", "-"},
    {0, "Ok1", "Ok"},  // only closes the menu
};

}  // namespace

std::span<const MenuDesignItem> MainMenuDesign() { return kMainMenu; }
std::span<const MenuDesignItem> PopupMenuDesign() { return kPopupMenu; }

void BuildMenuModel(std::span<const MenuDesignItem> design, MenuModel& root) {
  std::vector<MenuModel*> parents{&root};
  for (const MenuDesignItem& item : design) {
    if (item.flags & kMenuOutsideWalk) continue;
    parents.resize(static_cast<std::size_t>(item.depth) + 1);
    MenuModel& added = parents.back()->Add(item.name, item.caption, item.tag, item.hint);
    parents.push_back(&added);
  }
}

}  // namespace tralvo
