// The document pair: opening the original, the translation's New, Open,
// Save and Save As, the question before changes are lost, the Reopen list
// and the Send command.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <algorithm>
#include <cerrno>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>

#include "ui/platform/code_page_qt.h"
#include "text/lng_lines.h"
#include "ui/checks/live_checks.h"
#include "ui/window/main_window.h"
#include "ui/window/modified_mark.h"
#include "ui/document/utf8_offer.h"
#include "ui/document/pane_loader.h"
#include "ui/editor/pane_text.h"
#include "ui/platform/shell.h"
#include "ui/editor/text_id_list_model.h"
#include "io/large_heap.h"
#include "io/endpoints.h"
#include "document/compiled_original.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"

namespace {

const QString kOpenFilter = QStringLiteral("Language File Sources (*.txt)");

// File names travel as the file system's bytes (for the files and the
// settings) and as code-page text where they are shown in a message.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FromNative(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
QString FromLatin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string Shown(const tralvo::CodePage& page, const QString& text) { return tralvo::qt::ToBytesForDisplay(page, text); }

}  // namespace

// ---- The original -----------------------------------------------------------

// The file an open command works on: the one given, else the user's choice;
// "" when the user keeps unsaved changes or cancels.
QString TForm1::FileToOpen(const QString& fileName) {
  if (!QuerySaveChanges()) return QString();
  const QString file = fileName.isEmpty() ? dialogs_.OpenFileName({kOpenFilter, openDialogFile_, QString()}) : fileName;
  if (!file.isEmpty()) openDialogFile_ = file;
  return file;
}

void TForm1::Open1Click(const QString& fileName) {
  const QString file = FileToOpen(fileName);
  if (file.isEmpty()) return;
  const bool loaded = LoadOriginal(file);
  if (!loaded) EmptyWorkbench();
  SetDocumentCommandsEnabled(loaded);
}

bool TForm1::ReadFileChecked(const QString& path, std::string (*loadError)(std::string_view),
                             std::string& bytes, bool* compiled, bool* converted) {
  int error = 0;
  if (!tralvo::ReadFileBytes(Native(path), bytes, error)) {
    tralvo::ShowLastError(dialogs_, loadError(Shown(UiPage(), path)), error);
    return false;
  }
  if (compiled) {
    const tralvo::OriginalForm form = tralvo::DecodeIfCompiled(bytes);
    if (form == tralvo::OriginalForm::Damaged) {
      tralvo::ShowMessageBox(dialogs_, "Error", tralvo::DamagedModuleProblem(loadError(Shown(UiPage(), path))));
      return false;
    }
    *compiled = form == tralvo::OriginalForm::Compiled;
  }
  // A NUL byte would cut the text short in the panes; refuse the file
  // rather than lose what follows it.
  if (const auto line = tralvo::LineWithNul(bytes)) {
    tralvo::ShowMessageBox(dialogs_, "Error", tralvo::NulByteProblem(loadError(Shown(UiPage(), path)), *line));
    return false;
  }
  fileNote_.Clear();  // it spoke of the file open before
  if (converted) *converted = false;
  if (compiled && *compiled) {
    fileNote_.Show(tralvo::qt::FromBytes(UiPage(), GetText("COMPILED_FILE")) + QStringLiteral(" (") + path + QStringLiteral(")"));
  } else if (!converted) {
    NoteUtf8File(path, bytes);
  } else {
    const TextLookup text = [this](std::string_view id) { return GetText(id); };
    const Utf8Reading reading =
        OfferUtf8Conversion(dialogs_, text, path, bytes, tralvo::CodePageOrDefault(document_->CodePage()));
    if (reading == Utf8Reading::kNoFit) NoteUtf8File(path, bytes);
    *converted = reading == Utf8Reading::kConverted;
  }
  return true;
}

bool TForm1::LoadOriginal(const QString& file) {
  // The bytes, two panes, their styles and line tables, and the index:
  // several times the file's size, faulted in far faster as huge pages.
  // The tuning ends with the open: a big file closed later gives its memory back.
  const tralvo::LargeHeapScope heap(static_cast<std::size_t>(std::max<qint64>(QFileInfo(file).size(), 0)) * 10);
  std::string bytes;
  bool compiled = false, converted = false;
  if (!ReadFileChecked(file, &tralvo::OriginalLoadError, bytes, &compiled, &converted)) return false;
  tralvo::OriginalScan scan = tralvo::ScanOriginal(TextPage(), bytes);
  const tralvo::LineEnd lineEnd = tralvo::LineEndOfFile(bytes);
  // Both panes are filled from the bytes a piece at a time (no UTF-8 copy of
  // the whole text), the original's on a worker thread meanwhile; the bytes
  // then go on to the checks.
  {
    PaneLoader original(*original_, bytes, *work_);
    tralvo::qt::SetPaneBytes(document_->Page(), document_->Text(), bytes);
    if (!original.Finish()) tralvo::qt::SetPaneBytes(original_->Page(), original_->Text(), bytes);
  }
  if (!scan.hasBeginLine) tralvo::ShowMessageBox(dialogs_, GetText("CANNOT_LOAD"), GetText("WRONG_FILE"));
  if (liveChecks_) liveChecks_->OriginalOpened(std::move(bytes));
  document_->MarkSaved();
  document_->SetLineEnd(lineEnd);
  original_->SetName(file);
  // Converted text is not the file's bytes: saving it is a change.
  if (converted) document_->MarkModified();
  // A compiled module is shown as its source; saving that over it would
  // turn the module into a source under its compiled name.
  if (compiled) document_->SetName(FromLatin1(tralvo::kNewTranslationName), false);
  else document_->SetName(file, true);

  ShowIndex(std::move(scan.index));
  try {
    AddToReopenList(file);
  } catch (const std::exception&) {
    tralvo::ShowMessageBox(dialogs_, "$EE6: Reopen menu", "Failed to add this file");
  }
  return true;
}

void TForm1::EmptyWorkbench() {
  original_->SetName(QString());
  document_->SetName(QString(), document_->StillTheOriginal());
  SetPaneText(original_->Text(), QByteArray());
  SetPaneText(document_->Text(), QByteArray());
  // Nothing is left to save: the user agreed to drop the translation
  // before the open began.
  document_->MarkSaved();
  ShowIndex({});
  Edit1->clear();
}

void TForm1::SetDocumentCommandsEnabled(bool enabled) {
  for (QMenu* menu : {Test1, Translation1, Jumpto1, Search1, Edit2})
    if (menu) menu->menuAction()->setEnabled(enabled);
  for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo2), static_cast<QWidget*>(ListBox1)})
    control->setEnabled(enabled);
  for (QToolButton* button : {Btn_New, Btn_Post, Btn_Test, Btn_Undo, Btn_Cut, Btn_Copy, Btn_Paste})
    button->setEnabled(enabled);
}

// The translation's unsaved state (its save point, text_document.h) shown
// by Btn_Save, Save1 and the title's mark.
void TForm1::Memo2Change() {
  const bool modified = document_->Modified();
  Btn_Save->setEnabled(modified);
  EnableSaveItem();
  modifiedMark_->Set(modified);
}

void TForm1::EnableSaveItem() {
  // The Save item stays usable while Save would ask for a name (an original
  // just opened), so Ctrl+S there still leads to Save As.
  if (!Save1) return;  // a module may have taken the item away
  Save1->setEnabled(document_->Modified() ||
                   (!document_->Name().isEmpty() &&
                    tralvo::SaveAsksForName(document_->TranslationName(), document_->StillTheOriginal())));
}

// ---- The translation --------------------------------------------------------

void TForm1::MakeDocuments() {
  original_ = new OriginalDocument(this);
  TranslationDocument::WindowSteps steps;
  steps.originalName = [this] { return original_->Name(); };
  steps.addToReopenList = [this](const QString& name) { AddToReopenList(name); };
  steps.texts = [this] {
    return tralvo::DocumentTexts{GetText("CONFIMATION"), GetText("NOTSAVED"), GetText("ALREADYLNG")};
  };
  document_ = new TranslationDocument(dialogs_, std::move(steps), this);
}

void TForm1::CreateDocument() {
  modifiedMark_ = new ModifiedMark(this);
  connect(document_, &TranslationDocument::modifiedChanged, this, &TForm1::Memo2Change);
  Memo2Change();
  connect(document_, &TranslationDocument::nameChanged, Label_TransName, &QLabel::setText);
  connect(document_, &TranslationDocument::nameChanged, this, &TForm1::EnableSaveItem);
  connect(original_, &OriginalDocument::nameChanged, Label_OrigName, &QLabel::setText);
  // The title names the files. A translation given a name of its own is
  // remembered with its original (the original's own change comes first,
  // while the translation is still the one it replaces: not a pair).
  connect(original_, &TextDocument::nameChanged, this, [this] { ShowTitleFiles(); });
  connect(document_, &TextDocument::nameChanged, this, [this] {
    ShowTitleFiles();
    RememberPair();
  });
}

void TForm1::New1Click() {
  if (!QuerySaveChanges()) return;
  document_->SetName(FromLatin1(tralvo::kNewTranslationName), false);
  document_->SetLineEnd(tralvo::LineEnd::CrLf);
  CopyPaneText(original_->Text(), document_->Text());
  // Never written: unsaved, even once undone back to the copy.
  document_->MarkModified();
}

void TForm1::OpenTranslation1Click() { OpenTranslationFile(QString()); }

void TForm1::OpenTranslationFile(const QString& fileName) {
  const QString file = FileToOpen(fileName);
  if (!file.isEmpty()) LoadTranslation(file);
}

bool TForm1::LoadTranslation(const QString& file) {
  std::string bytes;
  bool converted = false;
  if (!ReadFileChecked(file, &tralvo::TranslationLoadError, bytes, nullptr, &converted)) return false;
  document_->Load(file, bytes);
  if (converted) document_->MarkModified();
  return true;
}

// Save and Save As are the document's (the core's flows); the window
// gives them the write below.
void TForm1::Save1Click() { document_->Save(); }

void TForm1::SaveAs1Click() { document_->SaveAs(); }

// ---- The Reopen list --------------------------------------------------------

void TForm1::AddToReopenList(const QString& fileName) {
  reopen_.Add(Native(fileName));
  if (std::find(reopenTouched_.begin(), reopenTouched_.end(), Native(fileName)) == reopenTouched_.end())
    reopenTouched_.push_back(Native(fileName));
  RefreshReopenMenu();
}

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
    tralvo::ShowLastError(dialogs_, std::string("Cannot reassign menu items (") + e.what() + ")", errno);
  }
}

void TForm1::untitledtxt1Click() { ReopenItemChosen(qobject_cast<QAction*>(sender())); }

void TForm1::ReopenItemChosen(QAction* item) {
  if (item && item->isEnabled()) OpenFromReopen(item->statusTip());
}

// ---- Send -------------------------------------------------------------------

void TForm1::Send1Click() {
  const std::string target = "mailto:" + std::string(tralvo::kTranslationMailAddress) + "?Subject=" +
                             std::string(tralvo::kTranslationMailSubject);
  OpenWithShell(dialogs_, QString::fromLatin1(target.data(), static_cast<qsizetype>(target.size())), QString(),
                QString(), ShowMode::kShow);
}
