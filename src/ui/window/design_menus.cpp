/*
 * Builds Qt menus from a flat design list, item by item in list order. Each item's depth picks its
 * parent from a stack of the submenus still open, and a submenu pushes itself so that deeper items
 * nest in it. Every action gets the item's name, tag, hint and flags, and is returned in a hash
 * keyed by design name.
 */
#include "ui/window/design_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "ui/window/qt_menu_item.h"

QHash<QByteArray, QAction*> BuildDesignMenus(std::span<const tralvo::MenuDesignItem> design, QWidget* root) {
  QHash<QByteArray, QAction*> actions;
  std::vector<QWidget*> parents{root};
  for (const tralvo::MenuDesignItem& item : design) {
    // The stack holds one entry per depth, so cutting it to depth+1 drops deeper menus. For
    // example, a depth-1 item after a depth-0 submenu gives {root, submenu}, and its parent is
    // that submenu.
    parents.resize(static_cast<std::size_t>(item.depth) + 1);
    QWidget* parent = parents.back();
    const QString name = QString::fromLatin1(item.name);
    const QString caption = QString::fromLatin1(item.caption);
    QAction* action = nullptr;
    QMenu* submenu = nullptr;
    if (item.flags & tralvo::kMenuSubmenu) {
      submenu = new QMenu(caption, parent);
      submenu->setObjectName(name);
      action = submenu->menuAction();
      if (auto* bar = qobject_cast<QMenuBar*>(parent)) bar->addMenu(submenu);
      else if (auto* owner = qobject_cast<QMenu*>(parent)) owner->addMenu(submenu);
    } else if (caption == QLatin1String(tralvo::kSeparatorCaption)) {
      action = qobject_cast<QMenu*>(parent)->addSeparator();
    } else {
      action = qobject_cast<QMenu*>(parent)->addAction(caption);
      action->setShortcut(QKeySequence::fromString(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
    }
    action->setObjectName(name);
    action->setProperty(QtMenuBinding::kTagProperty, item.tag);
    if (*item.hint) action->setStatusTip(QString::fromLatin1(item.hint));
    if (item.flags & tralvo::kMenuHidden) action->setVisible(false);
    if (item.flags & tralvo::kMenuDisabled) action->setEnabled(false);
    if (item.flags & tralvo::kMenuOutsideWalk) action->setProperty(QtMenuBinding::kOutsideWalkProperty, true);
    // If two items share a name, the later one replaces the earlier in the hash.
    actions.insert(QByteArray(item.name), action);
    // Every item pushes an entry, null for anything that is not a submenu, so the next item's
    // resize finds this item's slot at index depth+1.
    parents.push_back(submenu);
  }
  return actions;
}
