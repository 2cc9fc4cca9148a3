/*
 * Gathers the named widgets of a main window for the language engine and wraps each one in a
 * component that the engine can rename or give hints to. The constructor takes the list once. Each
 * widget's name and kind are fixed at that point, and the widget itself is held weakly. Menu items
 * are reached through QtMenuBinding roots: the window's menu bar, or a popup's menuAction().
 */
#include "ui/window/qt_host_window.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/plain_tooltip.h"
#include "ui/window/qt_menu_item.h"

namespace {

// Within the host's own window: no top-level window other than a menu
// stands between the widget and the host.
bool InHostWindow(const QWidget* widget, const QWidget* host) {
  // Walks up from the widget to the host. The first non-menu top-level window found on the way
  // owns the widget; a QMenu is its own window but still counts as the host's.
  for (const QWidget* w = widget; w && w != host; w = w->parentWidget())
    if (w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
  return true;
}

// Qt's own helper widgets (scroll-area viewports and the like) carry names
// beginning with "qt_"; they are not the window's components.
bool IsQtInternal(const QString& name) { return name.startsWith(QLatin1String("qt_")); }

class QtComponent : public tralvo::Component {
 public:
  QtComponent(QWidget* widget, QtMenuBinding& binding)
      : widget_(widget),
        binding_(binding),
        name_(tralvo::qt::ToBytesForDisplay(binding.Page(), widget->objectName())),
        kind_(QtHostWindow::KindOf(widget)) {}

  std::string Name() const override { return name_; }
  tralvo::ComponentKind Kind() const override { return kind_; }
  // For a widget that is not a QMenu, or one already destroyed, the cast gives null, and
  // RootFor(nullptr) returns null.
  tralvo::MenuItem* PopupRoot() override { return binding_.RootFor(qobject_cast<QMenu*>(widget_.data())); }
  void SetCaption(const std::string& caption) override {
    // Accepts a QLabel subclass too, although KindOf files those as Other.
    if (auto* label = qobject_cast<QLabel*>(widget_.data())) label->setText(tralvo::qt::FromBytes(binding_.Page(), caption));
  }
  void SetHint(const std::string& hint) override {
    if (!widget_) return;
    const QString text = tralvo::qt::FromBytes(binding_.Page(), hint);
    widget_->setStatusTip(text);
    widget_->setToolTip(PlainToolTip(text));
  }

 private:
  QPointer<QWidget> widget_;
  QtMenuBinding& binding_;
  std::string name_;
  tralvo::ComponentKind kind_;
};

}  // namespace

tralvo::ComponentKind QtHostWindow::KindOf(const QObject* object) {
  if (auto* menu = qobject_cast<const QMenu*>(object)) {
    const bool madeSubmenu = menu->property(QtMenuBinding::kMadeSubmenuProperty).toBool();
    // A menu from the menu bar has its menuAction() held by the QMenuBar, so it is Other. A menu
    // built only for a context popup has no holder, so it is PopupMenu.
    if (!madeSubmenu && menu->menuAction()->associatedObjects().isEmpty()) return tralvo::ComponentKind::PopupMenu;
    return tralvo::ComponentKind::Other;
  }
  if (object->metaObject() == &QLabel::staticMetaObject) return tralvo::ComponentKind::Label;
  return tralvo::ComponentKind::Other;
}

QtHostWindow::QtHostWindow(QMainWindow* window, QtMenuBinding& binding) : window_(window), binding_(binding) {
  if (!window) return;
  // Both lists are appended together, so index i names the same widget in each, as ComponentAt
  // relies on.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || IsQtInternal(w->objectName()) || !InHostWindow(w, window)) continue;
    objects_.append(w);
    components_.push_back(std::make_unique<QtComponent>(w, binding_));
  }
}

QtHostWindow::~QtHostWindow() = default;

tralvo::MenuItem* QtHostWindow::MenuBarRoot() {
  // menuBar() would make one; a window without a menu bar must stay without.
  return window_ ? binding_.RootFor(qobject_cast<QMenuBar*>(window_->menuWidget())) : nullptr;
}

int QtHostWindow::ComponentCount() { return static_cast<int>(components_.size()); }

tralvo::Component* QtHostWindow::ComponentAt(int index) {
  // A destroyed widget's QPointer reads null, so its stale component is never handed out.
  if (index < 0 || index >= ComponentCount() || !objects_[index]) return nullptr;
  return components_[static_cast<std::size_t>(index)].get();
}
