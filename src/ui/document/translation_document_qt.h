// The translation as one object: its name, the code page of its bytes, its
// line end, whether it holds unsaved changes and whether the last save
// wrote the file. The Save, Save As and save-question flows are the core's
// (DocumentSaving); the window hands in the steps that need it: writing the
// pane to the file, the original's name and the Reopen list.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "ui/platform/dialogs.h"
#include "document/document_saving.h"
#include "document/document_rules.h"

class TranslationDocument : public QObject, public tralvo::DocumentSaving {
  Q_OBJECT

 public:
  struct WindowSteps {
    // Writes the pane's text to the file Name(); reports its own failures.
    std::function<bool()> write;
    std::function<QString()> originalName;
    std::function<void(const QString&)> addToReopenList;  // may throw
    std::function<tralvo::DocumentTexts()> texts;
  };

  TranslationDocument(Dialogs& dialogs, WindowSteps steps, QObject* parent = nullptr);

  // Label_TransName: "", "*New Translation" or the file's path.
  QString Name() const { return name_; }
  void SetName(const QString& name, bool stillTheOriginal);
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  tralvo::LineEnd LineEnd() const { return lineEnd_; }
  void SetLineEnd(tralvo::LineEnd lineEnd) { lineEnd_ = lineEnd; }
  // The Windows code page the translation's bytes are in.
  int CodePage() const { return codePage_; }
  void SetCodePage(int codePage) { codePage_ = codePage; }

  // tralvo::DocumentSaving: the state as file-system bytes, and the steps.
  std::string TranslationName() const override;
  bool IsModified() const override { return modified_; }
  bool LastSaveSucceeded() const override { return lastSaveSucceeded_; }
  std::string OriginalName() const override;
  bool StillTheOriginal() const override { return stillTheOriginal_; }
  void SetName(const std::string& name, bool stillTheOriginal) override;
  void SetLastSaveSucceeded(bool succeeded) override { lastSaveSucceeded_ = succeeded; }
  void MarkSaved() override { SetModified(false); }
  std::string ShownName(const std::string& name) const override;
  std::string AskSaveName(const std::string& proposal) override;
  std::string AskModuleName(const std::string& proposal) override;
  bool WriteFile() override { return steps_.write(); }
  void AddToReopenList(const std::string& name) override;
  tralvo::Prompter& Ui() override { return dialogs_; }
  tralvo::DocumentTexts Texts() const override { return steps_.texts(); }

 signals:
  // Only when the flag turns.
  void modifiedChanged(bool modified);
  void nameChanged(const QString& name);
  // Whenever the name or the flag is set, changed or not (a save of an
  // unmodified file is news for those who watch the file).
  void stateChanged();

 private:
  Dialogs& dialogs_;
  WindowSteps steps_;
  QString name_;
  bool stillTheOriginal_ = false;  // opened as the original, not saved since
  bool modified_ = false;
  bool lastSaveSucceeded_ = false;
  tralvo::LineEnd lineEnd_ = tralvo::LineEnd::CrLf;
  int codePage_ = 1252;
};
