// The window being relabelled, as the language engine sees it: its menu bar
// and every named widget it holds, sorted into the three kinds of the
// component pass. The mapping from Qt classes, in one place:
//
//   PopupMenu  a QMenu that serves as a context menu: no menu bar or menu
//              holds its menuAction(), and it is not a submenu that the
//              menu binding made (QtMenuBinding::kMadeSubmenuProperty).
//              "POP:" + name walks its items.
//   Label      exactly QLabel (metaObject() == &QLabel::staticMetaObject);
//              a subclass is not a label here. "LBL:" + name sets its text.
//   Other      every other QWidget with a name (tool buttons, panels, the
//              menu bar's menus, edit fields). "SPD:" + name sets its hint:
//              statusTip and toolTip.
//
// Objects that are not widgets (the menu items themselves, layouts, models)
// take no part: menu items are reached through the menus. Widgets inside
// another top-level window that the host happens to own (a dialog) belong
// to that window, not to the host, and are left out.
#pragma once

#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

#include "language/relabel.h"

class QMainWindow;
class QObject;
class QtMenuBinding;

class QtHostWindow : public tralvo::HostWindow {
 public:
  // Takes the list of components as the window holds them now.
  QtHostWindow(QMainWindow* window, QtMenuBinding& binding);
  ~QtHostWindow() override;

  tralvo::MenuItem* MenuBarRoot() override;
  int ComponentCount() override;
  // Null for a widget that has been destroyed since the list was taken.
  tralvo::Component* ComponentAt(int index) override;

  static tralvo::ComponentKind KindOf(const QObject* object);

 private:
  QPointer<QMainWindow> window_;
  QtMenuBinding& binding_;
  QList<QPointer<QObject>> objects_;
  std::vector<std::unique_ptr<tralvo::Component>> components_;
};
