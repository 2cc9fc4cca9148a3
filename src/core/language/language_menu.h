// The two submenus made at run time: the Language menu (the module files of
// the program folder) and the help menu (captions from "?MENU", fixed
// commands).
#pragma once

#include <string>
#include <vector>

#include "language/menu_item.h"
#include "language/module_text.h"
#include "language/relabel.h"

namespace tralvo {

// Names (without folder) of the regular files in folder whose extension is
// ".lng" in any letter case, sorted by name without regard to letter case
// (Windows-1252), names equal but for case in byte order. A folder that
// cannot be read gives an empty list.
std::vector<std::string> ListModuleFiles(const std::string& folder);

// Fills the Language menu item, top to bottom: one item per module file in
// descending order (SetModuleFile with the file's name, which gives the
// caption, action SelectModuleFile), "-", "&Built-in" (SelectBuiltInModule),
// "-", "&Download..." (OpenDownloadPage).
void BuildLanguageMenu(MenuItem& languageItem, const std::string& programFolder);

// The module files of several folders (the user's and the installed ones),
// merged in the same order; a name found in more than one folder is listed once.
std::vector<std::string> ListModuleFiles(const std::vector<std::string>& folders);
void BuildLanguageMenu(MenuItem& languageItem, const std::vector<std::string>& folders);

// Fills the help item from the five lines after "[?MENU]", by position (no
// remark is passed over): top to bottom line 5 (ShowAboutBox), line 4
// (GenerateHelpFiles, shortcut F1), "-", line 3 (OpenHomePage), line 2
// (MailMakers), line 1 (OpenForumPage). A line past the end of the module
// reads as empty. A module without "?MENU" (only a compiled one can lack it)
// takes the built-in module's five lines, so that the fixed commands keep
// readable captions instead of the module's first lines.
void BuildHelpMenu(MenuItem& helpItem, const ModuleText& module);

inline constexpr const char* kUserGuideShortcut = "F1";

}  // namespace tralvo
