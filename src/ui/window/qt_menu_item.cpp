#include "ui/window/qt_menu_item.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/plain_tooltip.h"
#include "io/file_helpers.h"

namespace {

constexpr const char* kTagProperty = QtMenuBinding::kTagProperty;
// A separator made from an item keeps its shortcut here: a separator shows
// no shortcut text and runs no command, and the item gets it back when a
// module makes it an item again.
constexpr const char* kSeparatorShortcut = "tralvoSeparatorShortcut";
constexpr const char* kModuleFileProperty = "tralvoModuleFile";
constexpr const char* kTriggerHooked = "tralvoTriggerHooked";
constexpr const char* kShowHooked = "tralvoShowHooked";

// The ordered children of an item live in a QMenu or, for the root, in the
// QMenuBar; both are plain QWidget action lists. Actions marked as outside
// the walk are no children: modules never label them.
QList<QAction*> ChildActions(QWidget* container) {
  QList<QAction*> actions = container->actions();
  actions.removeIf([](const QAction* a) { return a->property(QtMenuBinding::kOutsideWalkProperty).toBool(); });
  return actions;
}

QAction* ActionAt(QWidget* container, int index) {
  const QList<QAction*> actions = ChildActions(container);
  return index >= 0 && index < actions.size() ? actions[index] : nullptr;
}

QAction* InsertNewAction(QWidget* container, int index) {
  auto* action = new QAction(container);
  action->setProperty(kTagProperty, 0);
  container->insertAction(ActionAt(container, index), action);  // null: append
  return action;
}

// Removes the child from the container and frees what the menus own. The
// deletion waits for the event loop: the child may be the very item whose
// trigger is running (a Language menu entry rebuilds the menu it sits in).
void RemoveAction(QWidget* container, QAction* child) {
  container->removeAction(child);
  QMenu* sub = child->menu();
  if (sub && sub->menuAction() == child) {
    sub->deleteLater();  // a designed submenu owns its menuAction
    return;
  }
  if (sub && sub->property(QtMenuBinding::kMadeSubmenuProperty).toBool()) sub->deleteLater();
  if (child->parent() == container) child->deleteLater();
  // Otherwise the action is shared with another widget, which keeps it.
}

std::string Bytes(const tralvo::CodePage& page, const QString& text) { return tralvo::qt::ToBytesForDisplay(page, text); }

}  // namespace

// ---------------------------------------------------------------- an action

class QtMenuItem : public tralvo::MenuItem {
 public:
  QtMenuItem(QtMenuBinding& binding, QAction* action) : binding_(binding), action_(action) {}

  std::string Caption() const override {
    if (!action_) return {};
    return action_->isSeparator() ? std::string(tralvo::kSeparatorCaption) : Bytes(binding_.Page(), action_->text());
  }
  void SetCaption(const std::string& caption) override {
    if (!action_) return;
    if (caption == tralvo::kSeparatorCaption) {
      action_->setText(QString());  // some styles print a separator's text as a section title
      // QMenu appends the shortcut to the text it draws, separators included.
      if (!action_->shortcut().isEmpty()) {
        action_->setProperty(kSeparatorShortcut, action_->shortcut());
        action_->setShortcut(QKeySequence());
      }
      action_->setSeparator(true);
      return;
    }
    action_->setSeparator(false);
    const QVariant kept = action_->property(kSeparatorShortcut);
    if (kept.isValid()) {
      action_->setShortcut(kept.value<QKeySequence>());
      action_->setProperty(kSeparatorShortcut, QVariant());
    }
    action_->setText(tralvo::qt::FromBytes(binding_.Page(), caption));
  }
  std::string Hint() const override { return action_ ? Bytes(binding_.Page(), action_->statusTip()) : std::string(); }
  void SetHint(const std::string& hint) override {
    if (!action_) return;
    const QString text = tralvo::qt::FromBytes(binding_.Page(), hint);
    action_->setStatusTip(text);
    action_->setToolTip(PlainToolTip(text));
  }
  std::int32_t Tag() const override { return action_ ? action_->property(kTagProperty).toInt() : 0; }
  void SetTag(std::int32_t tag) override {
    if (action_) action_->setProperty(kTagProperty, tag);
  }
  std::string Shortcut() const override {
    return action_ ? Bytes(binding_.Page(), action_->shortcut().toString(QKeySequence::PortableText)) : std::string();
  }
  void SetShortcut(const std::string& keys) override {
    if (action_)
      action_->setShortcut(QKeySequence::fromString(QString::fromLatin1(keys.c_str()), QKeySequence::PortableText));
  }
  tralvo::MenuAction Action() const override {
    return action_ ? static_cast<tralvo::MenuAction>(action_->property(QtMenuBinding::kActionProperty).toInt())
                   : tralvo::MenuAction::None;
  }
  void SetAction(tralvo::MenuAction action) override {
    if (!action_) return;
    action_->setProperty(QtMenuBinding::kActionProperty, static_cast<int>(action));
    binding_.Hook(action_);
  }
  std::string ModuleFile() const override {
    return action_ ? action_->property(kModuleFileProperty).toByteArray().toStdString() : std::string();
  }
  void SetModuleFile(const std::string& fileName) override {
    if (!action_) return;
    action_->setProperty(kModuleFileProperty, QByteArray::fromStdString(fileName));
    action_->setSeparator(false);
    action_->setText(QFile::decodeName(QByteArray::fromStdString(tralvo::StripExtension(fileName))));
  }

  int ChildCount() const override {
    QMenu* menu = action_ ? action_->menu() : nullptr;
    return menu ? static_cast<int>(ChildActions(menu).size()) : 0;
  }
  tralvo::MenuItem* Child(int index) override {
    QMenu* menu = action_ ? action_->menu() : nullptr;
    QAction* child = menu ? ActionAt(menu, index) : nullptr;
    return child ? binding_.ItemFor(child) : nullptr;
  }
  tralvo::MenuItem* InsertNewChild(int index) override {
    if (!action_) return nullptr;
    return binding_.ItemFor(InsertNewAction(EnsureSubmenu(), index));
  }
  void DeleteChild(int index) override {
    QMenu* menu = action_ ? action_->menu() : nullptr;
    QAction* child = menu ? ActionAt(menu, index) : nullptr;
    if (!child) return;
    binding_.Forget(child);
    // The menu stays even when this was its last child: the item remains a
    // submenu, as the rebuilds expect.
    RemoveAction(menu, child);
  }

 private:
  // An item that gets its first child becomes a submenu, and stays one.
  QMenu* EnsureSubmenu() {
    if (QMenu* menu = action_->menu()) return menu;
    QWidget* holder = nullptr;
    for (QObject* o : action_->associatedObjects())
      if ((holder = qobject_cast<QWidget*>(o))) break;
    if (!holder) holder = qobject_cast<QWidget*>(action_->parent());
    auto* menu = new QMenu(action_->text(), holder);
    menu->setObjectName(action_->objectName());
    menu->setProperty(QtMenuBinding::kMadeSubmenuProperty, true);
    if (!holder) QObject::connect(action_, &QObject::destroyed, menu, &QObject::deleteLater);
    action_->setMenu(menu);
    if (Action() != tralvo::MenuAction::None) binding_.HookSubmenu(action_, menu);
    return menu;
  }

  QtMenuBinding& binding_;
  QPointer<QAction> action_;
};

// ---------------------------------------------------------------- the menu bar

class QtMenuBarRoot : public tralvo::MenuItem {
 public:
  QtMenuBarRoot(QtMenuBinding& binding, QMenuBar* bar) : binding_(binding), bar_(bar) {}

  // The root itself has no text, tag or command of its own.
  std::string Caption() const override { return {}; }
  void SetCaption(const std::string&) override {}
  std::string Hint() const override { return {}; }
  void SetHint(const std::string&) override {}
  std::int32_t Tag() const override { return 0; }
  void SetTag(std::int32_t) override {}
  std::string Shortcut() const override { return {}; }
  void SetShortcut(const std::string&) override {}
  tralvo::MenuAction Action() const override { return tralvo::MenuAction::None; }
  void SetAction(tralvo::MenuAction) override {}
  std::string ModuleFile() const override { return {}; }
  void SetModuleFile(const std::string&) override {}

  int ChildCount() const override { return bar_ ? static_cast<int>(ChildActions(bar_).size()) : 0; }
  tralvo::MenuItem* Child(int index) override {
    QAction* child = bar_ ? ActionAt(bar_, index) : nullptr;
    return child ? binding_.ItemFor(child) : nullptr;
  }
  tralvo::MenuItem* InsertNewChild(int index) override {
    return bar_ ? binding_.ItemFor(InsertNewAction(bar_, index)) : nullptr;
  }
  void DeleteChild(int index) override {
    QAction* child = bar_ ? ActionAt(bar_, index) : nullptr;
    if (!child) return;
    binding_.Forget(child);
    RemoveAction(bar_, child);
  }

 private:
  QtMenuBinding& binding_;
  QPointer<QMenuBar> bar_;
};

// ---------------------------------------------------------------- the binding

QtMenuBinding::QtMenuBinding(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

QtMenuBinding::~QtMenuBinding() = default;

tralvo::MenuItem* QtMenuBinding::ItemFor(QAction* action) {
  if (!action) return nullptr;
  auto it = items_.find(action);
  if (it != items_.end()) return it->second.get();
  connect(action, &QObject::destroyed, this, [this, action] { Forget(action); });
  return items_.emplace(action, std::make_unique<QtMenuItem>(*this, action)).first->second.get();
}

tralvo::MenuItem* QtMenuBinding::RootFor(QMenuBar* bar) {
  if (!bar) return nullptr;
  auto it = roots_.find(bar);
  if (it != roots_.end()) return it->second.get();
  connect(bar, &QObject::destroyed, this, [this, bar] { roots_.erase(bar); });
  return roots_.emplace(bar, std::make_unique<QtMenuBarRoot>(*this, bar)).first->second.get();
}

tralvo::MenuItem* QtMenuBinding::RootFor(QMenu* popup) { return popup ? ItemFor(popup->menuAction()) : nullptr; }

void QtMenuBinding::Forget(QAction* action) {
  const auto it = items_.find(action);
  if (it == items_.end()) return;
  const std::unique_ptr<tralvo::MenuItem> item = std::move(it->second);
  items_.erase(it);
  if (onForget_) onForget_(item.get());
}

void QtMenuBinding::Dispatch(QAction* action) {
  const auto command = static_cast<tralvo::MenuAction>(action->property(kActionProperty).toInt());
  if (command != tralvo::MenuAction::None && handler_) handler_(command, action);
}

void QtMenuBinding::Hook(QAction* action) {
  // The marks name the binding, so a later binding over the same menus
  // (another engine) still connects its own handler.
  const QVariant me = QVariant::fromValue(reinterpret_cast<quintptr>(this));
  if (action->property(kTriggerHooked) != me) {
    action->setProperty(kTriggerHooked, me);
    // An item with a submenu runs its command when the submenu opens instead.
    connect(action, &QAction::triggered, this, [this, guard = QPointer<QAction>(action)] {
      if (guard && !guard->menu()) Dispatch(guard);
    });
  }
  if (QMenu* menu = action->menu()) HookSubmenu(action, menu);
}

void QtMenuBinding::HookSubmenu(QAction* action, QMenu* menu) {
  const QVariant me = QVariant::fromValue(reinterpret_cast<quintptr>(this));
  if (menu->property(kShowHooked) == me) return;
  menu->setProperty(kShowHooked, me);
  connect(menu, &QMenu::aboutToShow, this, [this, guard = QPointer<QAction>(action)] {
    if (guard) Dispatch(guard);
  });
}
