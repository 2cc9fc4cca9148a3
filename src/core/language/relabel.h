// Relabelling the interface from the module in force: the depth-first walk
// over a menu that takes one module line per item, the pass over the
// window's components by name ("POP:", "LBL:", "SPD:"), the texts of the
// about box, and the two menu-building primitives that the run-time menus
// share. apply_language.h puts them together in the order of a load.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "language/menu_item.h"
#include "language/module_text.h"
#include "io/prompter.h"

namespace tralvo {

// ---------------------------------------------------------------- menus

// Creates an item from an item line (caption, optionally "|" and a hint cut
// to 256 bytes) and inserts it as the parent's first child, so adding A, B, C
// reads C, B, A from top to bottom. A line without "|" gives an empty hint.
// The action is set unless it is None. Returns the new item.
MenuItem& AddMenuItem(MenuItem& parent, std::string_view text, MenuAction action = MenuAction::None);

// Leaves exactly one child: adds a "-" at the top, then deletes child 0
// while more than one is left. The leftover (the former last
// child, or the new "-") keeps the submenu alive while the caller adds its
// items at the top; the caller deletes it last.
void ClearSubmenu(MenuItem& item);

// What the walk hands on when it meets the two run-time menus.
struct MenuWalkContext {
  const ModuleText& module;
  std::function<void(MenuItem& helpItem)> onHelpMenu;          // the item captioned "&?"
  std::function<void(MenuItem& languageItem)> onLanguageMenu;  // the item captioned "&Language"
};

// Walks the parent's children depth-first, taking the line after `line` for
// each item that takes one and advancing `line` (the index of the last line
// consumed). Per child, in this order:
//  - parent tagged -9998: children up to and including the first "-" are
//    passed over untouched;
//  - caption "&?" / "&Language": handed to the context, no line taken;
//  - caption "-" under a parent tagged -9996: the rest stays as it is;
//  - otherwise one remark line (one holding "[>" anywhere) is passed over,
//    the next line gives the caption and, after its first "|", the hint (a
//    line without "|" keeps the hint); a child tagged -9997 gets the action
//    BuildLanguageMenu; a child with children that is not tagged -9999 is
//    walked in turn, carrying `line` on.
// A section too short reads on into the entries after it. When the walk
// would need a line past the last one, this item and every later one keep
// their texts, the items captioned "&?" and "&Language" among them are
// still handed to the context (the help and Language menus follow every
// module), and the result is false; true otherwise.
bool ApplyMenuSection(MenuItem& parent, int& line, const MenuWalkContext& context);

// The same walk without lines: relabels nothing, hands on the run-time
// menus (for a module that has no MAINMENU entry at all).
void HandOnRunTimeMenus(MenuItem& parent, const MenuWalkContext& context);

// ---------------------------------------------------------------- components

// How the pass treats a component. A desktop binding maps its classes:
//   PopupMenu: a context menu (a QMenu that no menu bar holds), by object name;
//   Label:     a plain label (QLabel itself, not a subclass), caption replaced;
//   Other:     everything else with a name (buttons, tool buttons, actions),
//              hint replaced.
enum class ComponentKind { PopupMenu, Label, Other };

class Component {
 public:
  virtual ~Component() = default;
  virtual std::string Name() const = 0;
  virtual ComponentKind Kind() const = 0;
  // PopupMenu: the root whose children are the popup's items.
  virtual MenuItem* PopupRoot() { return nullptr; }
  // Label: the caption (may hold line feeds).
  virtual void SetCaption(const std::string&) {}
  // Other: the hint (status text; a binding may also use it as tool tip).
  virtual void SetHint(const std::string&) {}
};

// The window being relabelled.
class HostWindow {
 public:
  virtual ~HostWindow() = default;
  // The root item whose children are the menu bar's menus; null for none.
  virtual MenuItem* MenuBarRoot() = 0;
  // Every named component of the window at any depth, in a stable order.
  // The count is read again before each step.
  virtual int ComponentCount() = 0;
  virtual Component* ComponentAt(int index) = 0;
};

// The pass by name, per component: "POP:" + name walks the popup's items from
// that entry; "LBL:" + name sets a label's caption to the entry's text;
// "SPD:" + name takes the single line after the entry and, when it holds "|",
// sets the hint to what follows (256 bytes at most). A missing entry leaves
// the component unchanged; an exception while one component is handled is
// dropped and the pass goes on with the next one.
void ApplyComponents(HostWindow& host, const MenuWalkContext& context);

// ---------------------------------------------------------------- about box

// The about box's controls that follow the module.
struct AboutBoxTexts {
  std::string translatorCaption;        // Label_Trad
  std::string translatorHint;           // its address
  std::string moreTranslationsCaption;  // urlTrad
  std::string moreTranslationsHint;     // the makers' translations page
  std::string okCaption;                // OKButton
  bool descriptionChanged = false;      // WhatisitBtn keeps its texts when false
  std::string descriptionCaption;
  std::string descriptionHint;
};

struct AboutBoxRelabel {
  AboutBoxTexts texts;
  // "[DESCRIPTION] requires hint" when the DESCRIPTION text holds no "|".
  std::optional<Notice> warning;
};

AboutBoxRelabel DecideAboutBoxTexts(const ModuleText& module,
                                    std::string_view translationsPageAddress);

// The plain box shown when the window has no menu bar.
inline constexpr const char* kMainMenuNotFound = "Warning! Main menu not found";

}  // namespace tralvo
