// What the window's helpers around the two panes work with, and the entry at
// the translation's caret they look at.
#pragma once

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>

#include "text/code_page.h"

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

  // The code page of the panes' text (the checks' own), and of the module's texts.
  const tralvo::CodePage& TextPage() const;
  const tralvo::CodePage& UiPage() const;
};

// A line of a pane without its line end, as the pane has it (UTF-8) and as code-page bytes.
QByteArray PaneLineUtf8(QsciScintilla* pane, long line);
std::string PaneLineBytes(const tralvo::CodePage& page, QsciScintilla* pane, long line);
// The nearest Text-ID line at or above the translation's caret (within 200
// lines; -1: none) and its ID.
long CaretTextIdLine(const tralvo::CodePage& page, QsciScintilla* translation, std::string& id);
