// What the window's helpers around the two panes work with, and the entry at
// the translation's caret they look at.
#pragma once

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>

class Dialogs;
class LiveChecks;
class QsciScintilla;
class QWidget;

struct WindowPanes {
  QWidget* window;
  QsciScintilla* original;
  QsciScintilla* translation;
  LiveChecks* checks;
  Dialogs* dialogs;
  std::function<std::string(std::string_view)> text;  // the module's text of a Text-ID
};

// A line of a pane without its line end, as the pane has it (UTF-8) and as code-page bytes.
QByteArray PaneLineUtf8(QsciScintilla* pane, long line);
std::string PaneLineBytes(QsciScintilla* pane, long line);
// The nearest Text-ID line at or above the translation's caret (within 200
// lines; -1: none) and its ID.
long CaretTextIdLine(QsciScintilla* translation, std::string& id);
