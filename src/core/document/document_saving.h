// Save, Save As and the question before unsaved changes are lost: the
// flows of the translation document that need no window. The window's
// document object supplies its state and the three steps that need the
// desktop (the save dialog, the pane's bytes on disk, the Reopen list);
// the flows here decide what happens in which order.
#pragma once

#include <string>

#include "document/module_commands.h"
#include "io/prompter.h"

namespace tralvo {

// GetText("CONFIMATION"), GetText("NOTSAVED") and GetText("ALREADYLNG"):
// the same three texts the test module asks with.
using DocumentTexts = TestModuleTexts;

class DocumentSaving : public TranslationSaver {
 public:
  // Save: Save As when the translation has no name of its own yet
  // (unnamed, or still the original's file); otherwise writes it under its
  // name and, on success, marks it saved.
  SaveOutcome Save() override;
  // Save As: asks for a name (proposing "mylanguage.txt" in the
  // original's folder for an unnamed translation or one in the original's
  // file), appends ".txt" when the extension is another, asks before
  // replacing a file under the name with ".txt" appended, then saves; the
  // original's own file chosen is asked about again, never written. A save that writes nothing leaves the old
  // name; one that writes puts the file on the Reopen list.
  SaveOutcome SaveAs() override;
  // QuerySaveChanges: true when the caller may drop the translation (not
  // modified, answered No, or answered Yes and the save wrote the file),
  // false when the user cancelled or the save did not write.
  bool QuerySaveChanges();

  // The state, names as file-system bytes (TranslationName comes from
  // TranslationSaver).
  virtual std::string OriginalName() const = 0;
  // Opened as the original and not saved since: Save must not write over it.
  virtual bool StillTheOriginal() const = 0;
  virtual void SetName(const std::string& name, bool stillTheOriginal) = 0;
  // The translation was written: no longer modified.
  virtual void MarkSaved() = 0;

  // A file name as the messages show it.
  virtual std::string ShownName(const std::string& name) const = 0;
  // The save dialog, proposing `proposal`; "" when cancelled.
  virtual std::string AskSaveName(const std::string& proposal) = 0;
  // Writes the translation to the file TranslationName(); reports its own
  // failures (Refused, with the message shown) and answers Done when the
  // file was written.
  virtual SaveOutcome WriteFile() = 0;
  // May throw: the failure is reported here.
  virtual void AddToReopenList(const std::string& name) = 0;
  virtual bool FileExists(const std::string& name) const;

  virtual Prompter& Ui() = 0;
  virtual DocumentTexts Texts() const = 0;
};

}  // namespace tralvo
