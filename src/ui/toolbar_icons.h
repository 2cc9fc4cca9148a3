// The pictures of the toolbar buttons: the desktop's icon theme when it has
// one, else small drawings of our own.
#pragma once

#include <QIcon>

enum class ToolbarPicture { Open, New, Save, Post, Test, Undo, Cut, Copy, Paste };

QIcon ToolbarIcon(ToolbarPicture picture);
