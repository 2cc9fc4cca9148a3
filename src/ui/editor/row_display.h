// The row display: the original pane shows the line of the original that
// has the number of the translation's caret line, selected, so the
// translator sees what the line being edited was.
#pragma once

#include <QObject>

class QsciScintilla;

class RowDisplay : public QObject {
  Q_OBJECT

 public:
  // original: the read-only original pane.
  explicit RowDisplay(QsciScintilla* original, QObject* parent = nullptr);

  // Selects line row (1-based) of the original, without its line break, and
  // scrolls it into view; the original keeps showing the selection without
  // the focus. An original with fewer lines gets its caret at the end of
  // its text and nothing selected; answers whether a line was selected.
  bool Show(int row);

 private:
  QsciScintilla* original_;
};
