// The language engine's menu items over Qt's menus.
//
// A QAction is an item; its children are the actions of its QMenu (none
// while it has no menu). The menu bar's top-level menus are the children of
// a root item over the QMenuBar, and a popup menu's items are the children
// of its menuAction(). Fields:
//   caption   text(), code-page bytes <-> QString; a separator reads "-",
//             and the caption "-" turns the action into a separator. "&"
//             marks the accelerator and "&&" shows one "&", in Qt as in LNG.
//   hint      statusTip(), also set as toolTip() (always shown as plain text)
//   tag       the dynamic property "tag" (int; 0 when missing)
//   shortcut  QKeySequence in its portable text form ("F1", "Ctrl+O")
//   action    the engine's command: a plain item runs it when triggered, an
//             item with a submenu when the submenu is about to show.
//   module file  the QByteArray property "tralvoModuleFile"
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>

#include "language/menu_item.h"
#include "text/code_page.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class QtMenuBinding : public QObject {
  Q_OBJECT

 public:
  // Runs the engine's command for the item that asked for it (the action
  // whose trigger, or whose submenu's opening, started it).
  using Handler = std::function<void(tralvo::MenuAction action, QAction* item)>;

  explicit QtMenuBinding(Handler handler, QObject* parent = nullptr);
  ~QtMenuBinding() override;

  // The item over an action. The same object comes back for the same action
  // until the action is deleted through DeleteChild or destroyed, so the
  // engine may keep it (the Language menu item lives for the whole run).
  tralvo::MenuItem* ItemFor(QAction* action);
  // The root whose children are the menu bar's actions.
  tralvo::MenuItem* RootFor(QMenuBar* bar);
  // The root whose children are the popup's items.
  tralvo::MenuItem* RootFor(QMenu* popup);

  // Runs with each item just before it is destroyed (its action deleted or
  // destroyed), so whoever remembers an item can let go of it.
  void SetForgetHandler(std::function<void(tralvo::MenuItem*)> handler) { onForget_ = std::move(handler); }

  // The code page of the captions and hints the items are given and answer:
  // the module's.
  const tralvo::CodePage& Page() const { return *page_; }
  void SetCodePage(const tralvo::CodePage& page) { page_ = &page; }

  // The int property that holds an action's tag.
  static constexpr const char* kTagProperty = "tag";
  // The submenu property that marks a QMenu made here for an item that got
  // children at run time (so it is not taken for a popup menu).
  static constexpr const char* kMadeSubmenuProperty = "tralvoSubmenu";
  // A bool property: the action is not one of its menu's items for the
  // engine (an item the window labels itself, so that it shifts no module's
  // menu lines).
  static constexpr const char* kOutsideWalkProperty = "tralvoOutsideWalk";
  // The engine's command on an action, as an int property.
  static constexpr const char* kActionProperty = "tralvoAction";

 private:
  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
  friend class QtMenuItem;
  friend class QtMenuBarRoot;

  void Dispatch(QAction* action);
  // Connects the action (once) so its command runs when it is triggered or
  // its submenu opens.
  void Hook(QAction* action);
  void HookSubmenu(QAction* action, QMenu* menu);
  void Forget(QAction* action);

  Handler handler_;
  std::function<void(tralvo::MenuItem*)> onForget_;
  std::unordered_map<QAction*, std::unique_ptr<tralvo::MenuItem>> items_;
  std::unordered_map<QMenuBar*, std::unique_ptr<tralvo::MenuItem>> roots_;
};
