// The pictures of the toolbar buttons: small drawings of our own, the same
// on every desktop. (Asking the desktop's icon theme first costs several
// milliseconds of start-up for its index, and a bare X server has no theme.)
#pragma once

#include <QIcon>

// MoreRight and MoreDown: the chevrons of a menu bar or toolbar too narrow
// for its items.
enum class ToolbarPicture { Open, New, Save, Post, Test, Undo, Cut, Copy, Paste, MoreRight, MoreDown };

QIcon ToolbarIcon(ToolbarPicture picture);
