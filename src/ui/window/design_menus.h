// Qt menus made from a design list (language/menu_design.h): each item an
// action named after its design name, with the design's caption, shortcut,
// hint (status tip), tag (QtMenuBinding::kTagProperty), visibility and
// enabled state. The window then binds its handlers by name.
#pragma once

#include <QByteArray>
#include <QHash>
#include <span>

#include "language/menu_design.h"

class QAction;
class QWidget;

// Builds design under root (a QMenuBar, or a QMenu for a popup menu's own
// items). Answers every item's action by design name; a submenu's is its
// menuAction(), whose menu() is the QMenu.
QHash<QByteArray, QAction*> BuildDesignMenus(std::span<const tralvo::MenuDesignItem> design, QWidget* root);
