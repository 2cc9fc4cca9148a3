// The document pair: opening the original, the translation's New, Open,
// Save and Save As, the question before changes are lost, the Reopen list
// and the Send command.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <cerrno>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>

#include "code_page_qt.h"
#include "language/lng_lines.h"
#include "main_window.h"
#include "pane_text.h"
#include "shell.h"
#include "text_id_list_model.h"
#include "workbench/endpoints.h"
#include "workbench/file_helpers.h"
#include "workbench/messages.h"
#include "workbench/text_id_index.h"

namespace {

// Open takes several sources (plural filter); Save As writes one.
const QString kOpenFilter = QStringLiteral("Language File Sources (*.txt)");
const QString kSaveFilter = QStringLiteral("Language File Source (*.txt)");

// File names travel as the file system's bytes (for the files and the
// settings) and as code-page text where they are shown in a message.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FromNative(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
// Without a code page argument, unlike the document classes, which pass the dialogs' page.
std::string Shown(const QString& text) { return tralvo::qt::ToBytesForDisplay(text); }

}  // namespace

// ---- The original -----------------------------------------------------------

void TForm1::Open1Click(const QString& fileName) {
  // The save question comes before anything else; a cancel there leaves the workbench as it was.
  if (!QuerySaveChanges()) return;
  QString file = fileName;
  if (file.isEmpty()) {
    file = dialogs_.OpenFileName({kOpenFilter, openDialogFile_});
    if (file.isEmpty()) return;
    // Only a file picked in the dialog makes its folder the current directory; a name handed in,
    // as from the Reopen list, does not.
    QDir::setCurrent(QFileInfo(file).absolutePath());
  }
  // Remembered as the next dialog's starting file even when the load then fails.
  openDialogFile_ = file;
  const bool loaded = LoadOriginal(file);
  // A failed load leaves nothing half-loaded: both panes and names are emptied and the document
  // commands disabled. A load that succeeds enables them.
  if (!loaded) EmptyWorkbench();
  SetDocumentCommandsEnabled(loaded);
}

// loadError builds the message's first line from the shown name, so the same checks serve the
// original and the translation. On false, nothing on the workbench has been changed.
bool TForm1::ReadFileChecked(const QString& path, std::string (*loadError)(std::string_view),
                             std::string& bytes) {
  int error = 0;
  if (!tralvo::ReadFileBytes(Native(path), bytes, error)) {
    tralvo::ShowLastError(dialogs_, loadError(Shown(path)), error);
    return false;
  }
  // A NUL byte would cut the text short in the panes; refuse the file
  // rather than lose what follows it.
  if (const auto line = tralvo::LineWithNul(bytes)) {
    tralvo::ShowMessageBox(dialogs_, "Error", tralvo::NulByteProblem(loadError(Shown(path)), *line));
    return false;
  }
  // Reached only by a file that was both read and free of NUL bytes.
  NoteUtf8File(path, bytes);
  return true;
}

// Both panes get the same text, and the translation is the original's file under its name with
// translationIsOriginal_ set, so a later Save asks for a name of its own. A file without a begin
// line is only warned about: it still loads and this returns true.
bool TForm1::LoadOriginal(const QString& file) {
  std::string bytes;
  if (!ReadFileChecked(file, &tralvo::OriginalLoadError, bytes)) return false;
  const QByteArray utf8 = tralvo::qt::ToPaneUtf8(bytes);
  SetPaneText(Memo1, utf8);
  const std::vector<std::string_view> lines = tralvo::SplitLineViews(bytes);
  if (!tralvo::HasBeginLine(lines)) tralvo::ShowMessageBox(dialogs_, GetText("CANNOT_LOAD"), GetText("WRONG_FILE"));

  SetPaneText(Memo2, utf8);
  // After SetPaneText, so the text just put into Memo2 counts as saved.
  SetMemo2Modified(false);
  Btn_Save->setEnabled(false);
  translationLineEnd_ = tralvo::LineEndOfFile(bytes);
  SetOriginalName(file);
  SetTranslationName(file);
  translationIsOriginal_ = true;

  // The index of text IDs is built from the same lines the warning checked.
  ShowIndex(tralvo::BuildTextIdIndex(lines));
  // A Reopen list that cannot take the file is reported, but the original stays loaded.
  try {
    AddToReopenList(file);
  } catch (const std::exception&) {
    tralvo::ShowMessageBox(dialogs_, "$EE6: Reopen menu", "Failed to add this file");
  }
  return true;
}

// Names, panes, index and Edit1 are cleared; the document commands are not disabled here
// (Open1Click does that).
void TForm1::EmptyWorkbench() {
  SetOriginalName(QString());
  SetTranslationName(QString());
  SetPaneText(Memo1, QByteArray());
  SetPaneText(Memo2, QByteArray());
  // Nothing is left to save: the user agreed to drop the translation
  // before the open began.
  SetMemo2Modified(false);
  Btn_Save->setEnabled(false);
  ShowIndex({});
  Edit1->clear();
}

// A menu may be null and is skipped; the controls and buttons are taken as always present.
void TForm1::SetDocumentCommandsEnabled(bool enabled) {
  for (QMenu* menu : {Test1, Translation1, Jumpto1, Search1, Edit2})
    if (menu) menu->menuAction()->setEnabled(enabled);
  for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo2), static_cast<QWidget*>(ListBox1)})
    control->setEnabled(enabled);
  for (QToolButton* button : {Btn_New, Btn_Post, Btn_Test, Btn_Undo, Btn_Cut, Btn_Copy, Btn_Paste})
    button->setEnabled(enabled);
}

void TForm1::SetOriginalName(const QString& name) {
  originalName_ = name;
  Label_OrigName->setText(name);
}

// Only the translation's name emits documentChanged; SetOriginalName does not.
void TForm1::SetTranslationName(const QString& name) {
  translationName_ = name;
  Label_TransName->setText(name);
  emit documentChanged();
}

// True only sets the flag; false also clears the pane's own modified state.
void TForm1::SetMemo2Modified(bool modified) {
  memo2Modified_ = modified;
  if (!modified) Memo2->setModified(false);
  emit documentChanged();
}

// Every edit of Memo2 counts as unsaved and enables Save.
void TForm1::Memo2Change() {
  memo2Modified_ = true;
  Btn_Save->setEnabled(true);
  emit documentChanged();
}

// ---- The translation --------------------------------------------------------

bool TForm1::QuerySaveChanges() {
  // True means the caller may go on. Yes goes on only if the save succeeded, a cancelled Save As
  // dialog included; No drops the changes; Cancel stops the caller.
  if (!memo2Modified_) return true;
  const std::string question = tralvo::SaveChangesQuestion(Shown(translationName_), GetText("NOTSAVED"));
  switch (dialogs_.Ask(GetText("CONFIMATION"), question, true)) {
    case tralvo::Answer::Yes:
      Save1Click();
      return lastSaveSucceeded_;
    case tralvo::Answer::No: return true;
    case tralvo::Answer::Cancel: break;
  }
  return false;
}

// A new translation starts as a copy of the original pane's text under the new-translation name,
// marked unsaved with CR LF line ends. The flag is set before the text goes in and stays true.
void TForm1::New1Click() {
  if (!QuerySaveChanges()) return;
  SetTranslationName(QString::fromLatin1(tralvo::kNewTranslationName.data(),
                                         static_cast<qsizetype>(tralvo::kNewTranslationName.size())));
  SetMemo2Modified(true);
  Btn_Save->setEnabled(true);
  translationLineEnd_ = tralvo::LineEnd::CrLf;
  translationIsOriginal_ = false;
  SetPaneText(Memo2, PaneUtf8(Memo1));
}

void TForm1::OpenTranslation1Click() { OpenTranslationFile(QString()); }

// Like Open1Click's choosing of a file; a failed load leaves the previous translation and its
// state in place, since ReadFileChecked fails before anything is changed.
void TForm1::OpenTranslationFile(const QString& fileName) {
  if (!QuerySaveChanges()) return;
  QString file = fileName;
  if (file.isEmpty()) {
    file = dialogs_.OpenFileName({kOpenFilter, openDialogFile_});
    if (file.isEmpty()) return;
    QDir::setCurrent(QFileInfo(file).absolutePath());
  }
  openDialogFile_ = file;
  LoadTranslation(file);
}

// Unlike LoadOriginal, only Memo2 is replaced; the original's pane, name and index stay.
bool TForm1::LoadTranslation(const QString& file) {
  std::string bytes;
  if (!ReadFileChecked(file, &tralvo::TranslationLoadError, bytes)) return false;
  SetPaneText(Memo2, tralvo::qt::ToPaneUtf8(bytes));
  SetTranslationName(file);
  translationIsOriginal_ = false;
  SetMemo2Modified(false);
  Btn_Save->setEnabled(false);
  translationLineEnd_ = tralvo::LineEndOfFile(bytes);
  return true;
}

// Set false first, so every early return counts as a failed save for QuerySaveChanges and
// SaveAs1Click, which read it.
void TForm1::Save1Click() {
  lastSaveSucceeded_ = false;
  // The original is never written over: a translation that is still the
  // original's file is saved under a name of its own.
  if (tralvo::SaveAsksForName(Native(translationName_), translationIsOriginal_)) {
    SaveAs1Click();
    return;
  }
  if (!WriteTranslation()) return;
  SetMemo2Modified(false);
  Btn_Save->setEnabled(false);
  lastSaveSucceeded_ = true;
}

// Memo2's text is encoded to code-page bytes; a character that has none stops the save with its
// line and column, before any file is touched.
bool TForm1::WriteTranslation() {
  std::string text;
  tralvo::qt::EncodeProblem problem;
  if (!tralvo::qt::ToBytes(Memo2->text(), text, &problem)) {
    tralvo::ShowMessageBox(dialogs_, "Error",
                           tralvo::TranslationSaveError(Shown(translationName_)) + "\n" +
                               tralvo::UnencodableCharacterProblem(problem.line, problem.column, problem.character));
    return false;
  }
  int error = 0;
  // WriteFileAtomic is given the file's own line end, as remembered at the load.
  if (!tralvo::WriteFileAtomic(Native(translationName_), tralvo::TranslationFileBytes(text, translationLineEnd_), error)) {
    tralvo::ShowLastError(dialogs_, tralvo::TranslationSaveError(Shown(translationName_)), error);
    return false;
  }
  return true;
}

// The proposal comes from the translation's name, the original's name and whether the translation
// is still the original's file. A cancelled dialog counts as a failed save.
void TForm1::SaveAs1Click() {
  const QString proposal = FromNative(
      tralvo::ProposedSaveAsName(Native(translationName_), Native(originalName_), translationIsOriginal_));
  const QString chosen = dialogs_.SaveFileName({kSaveFilter, proposal});
  if (chosen.isEmpty()) {
    lastSaveSucceeded_ = false;
    return;
  }
  // WithTxtExtension may append ".txt" to the chosen name, giving the name actually written.
  const QString name = FromNative(tralvo::WithTxtExtension(Native(chosen)));
  // The dialog asked about the name as typed; a file under the name with
  // ".txt" appended is not replaced without asking.
  if (name != chosen && QFileInfo::exists(name) &&
      !tralvo::AskYesNo(dialogs_, GetText("CONFIMATION"), "\"" + Shown(name) + "\" " + GetText("ALREADYLNG"))) {
    lastSaveSucceeded_ = false;
    return;
  }
  // Kept so that a failed save can put the old name and flag back.
  const QString previousName = translationName_;
  const bool wasOriginal = translationIsOriginal_;
  SetTranslationName(name);
  // Cleared before Save1Click, so that it does not take the translation for the original's file
  // again.
  translationIsOriginal_ = false;
  Save1Click();
  if (!lastSaveSucceeded_) {
    // Nothing was written under the new name: the translation keeps its
    // old one and the Reopen list does not offer a file that is not there.
    SetTranslationName(previousName);
    translationIsOriginal_ = wasOriginal;
    return;
  }
  // Only a file that was written goes on the Reopen list; a failure there is only reported.
  try {
    AddToReopenList(name);
  } catch (const std::exception&) {
    tralvo::ShowMessageBox(dialogs_, "$EE7: Reopen menu", "Failed to add this file");
  }
}

// ---- The Reopen list --------------------------------------------------------

void TForm1::AddToReopenList(const QString& fileName) {
  // Exceptions from reopen_.Add reach the caller (who catches them); those from refreshing the
  // menu are reported in RefreshReopenMenu.
  reopen_.Add(Native(fileName));
  RefreshReopenMenu();
}

// Each of the kShown slots shows its caption, and its status tip holds the entry itself, which
// ReopenItemChosen opens. Placeholder entries are disabled.
void TForm1::RefreshReopenMenu() {
  try {
    for (int i = 0; i < tralvo::ReopenList::kShown; ++i) {
      if (!reopenItems_[i]) continue;  // taken away by a language module
      const std::string& entry = reopen_.Slot(i);
      reopenItems_[i]->setText(FromNative(tralvo::ReopenList::Caption(i, entry)));
      reopenItems_[i]->setStatusTip(FromNative(entry));
      reopenItems_[i]->setEnabled(!tralvo::ReopenList::IsPlaceholder(entry));
    }
  } catch (const std::exception& e) {
    // errno is shown as the system error, whatever set it.
    tralvo::ShowLastError(dialogs_, std::string("Cannot reassign menu items (") + e.what() + ")", errno);
  }
}

// Every Reopen item shares this slot; sender() tells which one was chosen.
void TForm1::untitledtxt1Click() { ReopenItemChosen(qobject_cast<QAction*>(sender())); }

void TForm1::ReopenItemChosen(QAction* item) {
  // A Reopen entry is opened as the original, with the save question first.
  if (item && item->isEnabled()) Open1Click(item->statusTip());
}

// ---- Send -------------------------------------------------------------------

void TForm1::Send1Click() {
  // A mailto link with a subject, handed to the shell to open.
  const std::string target = "mailto:" + std::string(tralvo::kTranslationMailAddress) + "?Subject=" +
                             std::string(tralvo::kTranslationMailSubject);
  OpenWithShell(dialogs_, QString::fromLatin1(target.data(), static_cast<qsizetype>(target.size())), QString(),
                QString(), ShowMode::kShow);
}
