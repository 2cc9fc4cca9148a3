// The translation as one object: its text (a Scintilla document the pane
// shows), its name, whether it is still the original's file, the code page
// of its bytes, its line end and unsaved changes (text_document.h). It
// writes its own file. The Save, Save As and save-question flows are the
// core's (DocumentSaving); the window hands in the steps that need it: the
// original's name, the Reopen list and the module's texts.
#pragma once

#include <QString>
#include <functional>

#include "ui/platform/dialogs.h"
#include "ui/document/text_document.h"
#include "document/document_saving.h"
#include "document/document_rules.h"

class TranslationDocument : public TextDocument, public tralvo::DocumentSaving {
  Q_OBJECT

 public:
  struct WindowSteps {
    std::function<QString()> originalName;
    std::function<void(const QString&)> addToReopenList;  // may throw
    std::function<tralvo::DocumentTexts()> texts;
  };

  TranslationDocument(Dialogs& dialogs, WindowSteps steps, QObject* parent = nullptr);

  // Label_TransName: "", "*New Translation" or the file's path.
  using TextDocument::Name;
  void SetName(const QString& name, bool stillTheOriginal);
  // Replaces the text with a file's bytes (in CodePage()): its name, its
  // line end, nothing unsaved, nothing to undo.
  void Load(const QString& name, std::string_view bytes);

  // tralvo::DocumentSaving: the state as file-system bytes, and the steps.
  std::string TranslationName() const override;
  bool IsModified() const override { return Modified(); }
  std::string OriginalName() const override;
  bool StillTheOriginal() const override { return stillTheOriginal_; }
  void SetName(const std::string& name, bool stillTheOriginal) override;
  void MarkSaved() override { TextDocument::MarkSaved(); }
  std::string ShownName(const std::string& name) const override;
  std::string AskSaveName(const std::string& proposal) override;
  std::string AskModuleName(const std::string& proposal) override;
  // The text in CodePage() with the file's line end, written atomically.
  tralvo::SaveOutcome WriteFile() override;
  void AddToReopenList(const std::string& name) override;
  tralvo::Prompter& Ui() override { return dialogs_; }
  tralvo::DocumentTexts Texts() const override { return steps_.texts(); }

 signals:
  // The file was written with these bytes (the text in CodePage(), before
  // its line ends are made the file's): the translation memory takes them.
  void written(const QByteArray& bytes);

 private:
  Dialogs& dialogs_;
  WindowSteps steps_;
  bool stillTheOriginal_ = false;  // opened as the original, not saved since
};
