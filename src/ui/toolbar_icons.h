// The pictures of the toolbar buttons: small drawings of our own, the same
// on every desktop. (Asking the desktop's icon theme first costs several
// milliseconds of start-up for its index, and a bare X server has no theme.)
#pragma once

#include <QIcon>

enum class ToolbarPicture { Open, New, Save, Post, Test, Undo, Cut, Copy, Paste };

QIcon ToolbarIcon(ToolbarPicture picture);
