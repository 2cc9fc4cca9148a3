// Putting a recovered translation back into the workbench.
#include "ui/window/main_window.h"
#include "ui/editor/pane_text.h"

bool TForm1::RestoreTranslation(const QString& original, const QString& name, const QByteArray& text) {
  if (!original.isEmpty()) {
    Open1Click(original);
  } else if (QuerySaveChanges()) {
    // A copy taken after an earlier restore without its original.
    document_->MarkSaved();
  }
  // Still modified: the save question was cancelled and the translation
  // there is kept.
  if (document_->Modified()) return false;
  const bool loaded = original_->Name() == original;
  SetPaneText(document_->Text(), text);
  // A copy of a translation never saved under a name of its own must not
  // be saved over the original either.
  document_->SetName(name.isEmpty() ? original : name, name.isEmpty() || name == original);
  document_->SetLineEnd(tralvo::LineEnd::CrLf);
  // Without its original (moved, deleted) the text is still there to save.
  if (!loaded) SetDocumentCommandsEnabled(true);
  // Not on disk under that name: unsaved, even once undone back to this.
  document_->MarkModified();
  return true;
}
