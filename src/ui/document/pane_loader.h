// A document's whole text, built on a worker thread while the window does
// other work (fills the other document): Scintilla's loader makes a document
// that no view shows yet, which one thread may fill. The document (and the
// panes showing it) take it once Finish is called; until then the old one
// stays.
#pragma once

#include <string_view>
#include <thread>

class ILoader;
class TextDocument;

class PaneLoader {
 public:
  // Starts converting the bytes (code page of the moment) into a Scintilla
  // document for `document`. The bytes must stay as they are until Finish
  // or the end.
  PaneLoader(TextDocument& document, std::string_view bytes);
  // Waits for the worker; a document never shown is let go.
  ~PaneLoader();
  PaneLoader(const PaneLoader&) = delete;
  PaneLoader& operator=(const PaneLoader&) = delete;

  // Waits for the worker and gives the text to the document
  // (TextDocument::Adopt); no modification notice. False (and the document
  // as it was) when Scintilla could not make it.
  bool Finish();

 private:
  TextDocument& document_;
  ILoader* loader_ = nullptr;
  bool failed_ = false;
  std::thread worker_;
};
