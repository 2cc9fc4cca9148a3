// The menu item as the language engine sees it: the few fields that
// relabelling and the run-time menus read and write. A desktop binding
// implements it over its own menus (a QAction with a submenu is an item with
// children; the menu bar's top-level menus are the children of a root item);
// MenuModel (menu_model.h) is the in-memory form used by the tests.
//
// Every text is code-page bytes; the binding converts at its edge.
#pragma once

#include <cstdint>
#include <string>

namespace tralvo {

// The commands the language engine puts on the menu items it makes. A
// binding maps each to its handler; items of the window's own design keep
// whatever handlers the window gave them (the engine never reads those).
enum class MenuAction {
  None,
  OpenDownloadPage,     // opens StoredTexts::DownloadPageAddress()
  OpenForumPage,        // opens StoredTexts::ForumAddress()
  MailMakers,           // hands StoredTexts::ProblemReportAddress() to the shell
  OpenHomePage,         // opens StoredTexts::HomePageAddress()
  ShowAboutBox,         // shows the about box modally
  GenerateHelpFiles,    // writes the user guide and opens it (help_files.h)
  SelectBuiltInModule,  // loads the module "Default"
  SelectModuleFile,     // loads the module named by the clicked item's caption
  BuildLanguageMenu,    // on an item with a submenu: runs when the submenu opens
};

// Tags the relabelling walk recognises on design-time items.
inline constexpr std::int32_t kTagRunTimeChildren = -9999;  // item takes a line, children none
inline constexpr std::int32_t kTagRunTimeLeading = -9998;   // children up to the first "-" skipped
inline constexpr std::int32_t kTagLanguageHolder = -9997;   // opening it rebuilds the Language menu
inline constexpr std::int32_t kTagRunTimeTrailing = -9996;  // children from the first "-" skipped

// Captions with a meaning of their own, whatever the tag.
inline constexpr const char* kHelpMenuCaption = "&?";
inline constexpr const char* kLanguageMenuCaption = "&Language";
inline constexpr const char* kSeparatorCaption = "-";

class MenuItem {
 public:
  virtual ~MenuItem() = default;

  // "-" makes the item a separator, any other caption an ordinary item;
  // "&" marks the accelerator and "&&" shows one "&".
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // The status text shown while the item is highlighted.
  virtual std::string Hint() const = 0;
  virtual void SetHint(const std::string& hint) = 0;
  // Design-time marker; 0 unless set.
  virtual std::int32_t Tag() const = 0;
  virtual void SetTag(std::int32_t tag) = 0;
  // Key sequence in portable text form ("F1", "Ctrl+O"); "" for none.
  virtual std::string Shortcut() const = 0;
  virtual void SetShortcut(const std::string& keys) = 0;
  // The engine's command on this item (None for the window's own handlers).
  virtual MenuAction Action() const = 0;
  virtual void SetAction(MenuAction action) = 0;
  // A Language menu item for a module file: the file's own name in the file
  // system's bytes (UTF-8 here), never a code-page text. Setting it makes
  // the caption the name without its last extension, taken whole (a "|"
  // splits nothing) and shown in the file system's encoding; the item then
  // loads exactly that file. "" for every other item.
  virtual std::string ModuleFile() const = 0;
  virtual void SetModuleFile(const std::string& fileName) = 0;

  // Ordered children. A pointer returned by Child or InsertNewChild stays
  // valid until that child is deleted (or its parent is).
  virtual int ChildCount() const = 0;
  virtual MenuItem* Child(int index) = 0;
  // Creates an empty item (no caption, hint, tag, shortcut or action) and
  // inserts it so that it becomes child `index` (0 <= index <= ChildCount()).
  virtual MenuItem* InsertNewChild(int index) = 0;
  // Removes and destroys child `index`.
  virtual void DeleteChild(int index) = 0;
};

}  // namespace tralvo
