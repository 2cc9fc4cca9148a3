// A document's whole text, built on a worker while the window does other
// work (fills the other document): Scintilla's loader makes a document that
// no view shows yet, which one thread may fill. The document (and the panes
// showing it) take it once Finish is called; until then the old one stays.
// A loader lives within one command, which waits for its worker before it
// returns.
#pragma once

#include <QFuture>
#include <atomic>
#include <string_view>

class BackgroundWork;
class ILoader;
class TextDocument;

class PaneLoader {
 public:
  // Starts converting the bytes (code page of the moment) into a Scintilla
  // document for `document`, on work's pool. The bytes must stay as they
  // are until Finish or the end.
  PaneLoader(TextDocument& document, std::string_view bytes, BackgroundWork& work);
  // Waits for the worker; a document never shown is let go.
  ~PaneLoader();
  PaneLoader(const PaneLoader&) = delete;
  PaneLoader& operator=(const PaneLoader&) = delete;

  // Waits for the worker and gives the text to the document
  // (TextDocument::Adopt); no modification notice. False (and the document
  // as it was) when Scintilla could not make it, or the work was cancelled
  // (the window closing).
  bool Finish();

 private:
  TextDocument& document_;
  ILoader* loader_ = nullptr;
  std::atomic<bool> failed_{false};
  QFuture<void> worker_;
};
