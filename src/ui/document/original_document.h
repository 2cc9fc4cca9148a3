// The original as one object: its text (a Scintilla document the original's
// pane shows, without style bytes; read-only, no undo) and its file's name.
#pragma once

#include "ui/document/text_document.h"

class OriginalDocument : public TextDocument {
  Q_OBJECT

 public:
  explicit OriginalDocument(QObject* parent = nullptr);
  // Label_OrigName: "" or the file's path.
  void SetName(const QString& name);
};
