// A pane's whole text, built on a worker while the window does other work
// (fills the other pane): Scintilla's loader makes a document that no view
// shows yet, which one thread may fill. The pane shows it once Finish is
// called; until then the pane keeps its old document. A loader lives within
// one command, which waits for its worker before it returns.
#pragma once

#include <QFuture>
#include <atomic>
#include <string_view>

class BackgroundWork;
class ILoader;
class QsciScintilla;

class PaneLoader {
 public:
  // Starts converting the bytes (code page of the moment) into a document
  // for the pane, on work's pool. The bytes must stay as they are until
  // Finish or the end.
  PaneLoader(QsciScintilla* pane, std::string_view bytes, BackgroundWork& work);
  // Waits for the worker; a document never shown is let go.
  ~PaneLoader();
  PaneLoader(const PaneLoader&) = delete;
  PaneLoader& operator=(const PaneLoader&) = delete;

  // Waits for the worker and puts the document in the pane, with the code
  // page, line ends, read-only state and undo setting of the pane's old
  // document; no undo step, no modification notice. False (and the pane as
  // it was) when Scintilla could not make the document, or the work was
  // cancelled (the window closing).
  bool Finish();

 private:
  QsciScintilla* pane_;
  ILoader* loader_ = nullptr;
  std::atomic<bool> failed_{false};
  QFuture<void> worker_;
};
