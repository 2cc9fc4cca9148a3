// Text in and out of the Scintilla panes. The panes hold UTF-8; positions
// here are Scintilla's (bytes of that UTF-8).
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QsciScintilla;

// Replaces the whole text without recording it for undo, and empties the
// undo history (a new document has nothing to undo).
void SetPaneText(QsciScintilla* pane, const QByteArray& utf8);

// As SetPaneText with the text handed over in pieces, `length` bytes in all:
// construct, Append every piece, destroy.
class PaneFiller {
 public:
  PaneFiller(QsciScintilla* pane, long length);
  ~PaneFiller();
  PaneFiller(const PaneFiller&) = delete;
  PaneFiller& operator=(const PaneFiller&) = delete;
  void Append(const char* utf8, long length);

 private:
  QsciScintilla* pane_;
  bool readOnly_;
  long collecting_;
};

// Gives a pane that shows plain text a document without style bytes. Call
// before the pane is set up: its code page, line ends and read-only state
// belong to the document.
void UseUnstyledDocument(QsciScintilla* pane);

// As SetPaneText with the text of another pane, taken from its own buffer.
void CopyPaneText(QsciScintilla* from, QsciScintilla* to);

// The pane's whole text as UTF-8, without a copy of the widget's own.
QByteArray PaneUtf8(QsciScintilla* pane);

// The pane's whole text as UTF-8 in the widget's own buffer, no copy made:
// valid until the pane's text next changes. The one place the buffer is
// reached.
QByteArrayView PaneView(QsciScintilla* pane);

// Position of the first exact, case-sensitive occurrence, or -1.
long FindInPane(QsciScintilla* pane, const QByteArray& utf8);
