/*
 * Builds two submenus at run time. Module file names are gathered from one or more folders by a
 * directory scan, filtered by extension and sorted without regard to case, and the Language menu
 * lists them below its fixed items. The help menu takes its captions by position from the lines
 * after "?MENU" in the current module, or from the built-in module when that ID is missing.
 */
#include "language/language_menu.h"

#include <algorithm>
#include <filesystem>

#include "text/letter_case.h"
#include "language/module_loader.h"
#include "io/file_helpers.h"

namespace fs = std::filesystem;

namespace tralvo {

namespace {

// A name shorter than the extension cannot match. Otherwise only its last four bytes are compared,
// ignoring ASCII case, so "de.LNG" matches.
bool HasModuleExtension(const std::string& name) {
  constexpr std::string_view ext = ".lng";
  return name.size() >= ext.size() &&
         EqualsAsciiNoCase(std::string_view(name).substr(name.size() - ext.size()), ext);
}

// Built from BuiltInModuleLines on first use and kept for the program's life; only the help menu's
// fallback reads it.
const ModuleText& BuiltInModule() {
  static const ModuleText module(BuiltInModuleLines());
  return module;
}

}  // namespace

std::vector<std::string> ListModuleFiles(const std::vector<std::string>& folders) {
  std::vector<std::string> names;
  for (const std::string& folder : folders) {
    std::vector<std::string> more = ListModuleFiles(folder);
    names.insert(names.end(), more.begin(), more.end());
  }
  // Uses the same order as the single-folder listing, so a name found in two folders lands next to
  // its copy and std::unique drops the copy. Names that differ only in case both stay, because the
  // tie-break compares bytes.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UpperCase(DefaultCodePage(), a), ub = UpperCase(DefaultCodePage(), b);
    return ua != ub ? ua < ub : a < b;
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> ListModuleFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An empty folder string means the current directory. Errors go to ec, so an unreadable folder
  // gives no names and a failed step ends the loop with the names found so far.
  fs::directory_iterator it(folder.empty() ? "." : folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;  // folders are never modules
    std::string name = it->path().filename().string();
    if (HasModuleExtension(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UpperCase(DefaultCodePage(), a), ub = UpperCase(DefaultCodePage(), b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

void BuildLanguageMenu(MenuItem& languageItem, const std::string& programFolder) {
  BuildLanguageMenu(languageItem, std::vector<std::string>{programFolder});
}

void BuildLanguageMenu(MenuItem& languageItem, const std::vector<std::string>& folders) {
  ClearSubmenu(languageItem);
  AddMenuItem(languageItem, "&Download...|Download another LNG file", MenuAction::OpenDownloadPage);
  AddMenuItem(languageItem, kSeparatorCaption);
  AddMenuItem(languageItem, "&Built-in|Uses the built-in text", MenuAction::SelectBuiltInModule);
  AddMenuItem(languageItem, kSeparatorCaption);
  // Added ascending, each at the top: the menu reads descending.
  for (const std::string& name : ListModuleFiles(folders))
    AddMenuItem(languageItem, "", MenuAction::SelectModuleFile).SetModuleFile(name);
  languageItem.DeleteChild(languageItem.ChildCount() - 1);
}

void BuildHelpMenu(MenuItem& helpItem, const ModuleText& module) {
  ClearSubmenu(helpItem);
  // A module without "?MENU" takes all five captions from the built-in module. line(k) reads k
  // lines past the ID: with the ID at index 10, line(1) is LineAt(11).
  const ModuleText& source = module.FindTextId("?MENU") == -1 ? BuiltInModule() : module;
  const int c = source.FindTextId("?MENU");
  auto line = [&](int k) { return source.LineAt(c + k); };
  AddMenuItem(helpItem, line(1), MenuAction::OpenForumPage);
  AddMenuItem(helpItem, line(2), MenuAction::MailMakers);
  AddMenuItem(helpItem, line(3), MenuAction::OpenHomePage);
  AddMenuItem(helpItem, kSeparatorCaption);
  AddMenuItem(helpItem, line(4), MenuAction::GenerateHelpFiles).SetShortcut(kUserGuideShortcut);
  AddMenuItem(helpItem, line(5), MenuAction::ShowAboutBox);
  helpItem.DeleteChild(helpItem.ChildCount() - 1);
}

}  // namespace tralvo
