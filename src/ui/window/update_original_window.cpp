// LNG > Update to New Original: the translation in the lower pane carried
// over to a new version of the original, as one undoable change.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "ui/platform/code_page_qt.h"
#include "ui/window/main_window.h"
#include "ui/editor/pane_text.h"
#include "ui/editor/text_id_list_model.h"
#include "language/item_line.h"
#include "text/lng_lines.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"
#include "update/translation_update.h"

namespace {

const QString kOriginalFilter = QStringLiteral("Language File Sources (*.txt)");

}  // namespace

void TForm1::LabelUpdateOriginal1() {
  const tralvo::ItemLine line = tralvo::SplitItemLine(GetText("UPDATE_ORIGINAL"));
  UpdateOriginal1->setText(tralvo::qt::FromBytes(UiPage(), line.caption));
  UpdateOriginal1->setStatusTip(tralvo::qt::FromBytes(UiPage(), line.hint));
}

void TForm1::UpdateOriginal1Click() {
  // The translation first: a character without a byte would be lost.
  std::string translation;
  tralvo::qt::EncodeProblem problem;
  if (!tralvo::qt::ToBytes(TextPage(), Memo2->text(), translation, &problem)) {
    tralvo::ShowMessageBox(dialogs_, "Error",
                           tralvo::UnencodableCharacterProblem(TextPage(), problem.line, problem.column, problem.character));
    return;
  }

  // The dialog says what it asks for, in the folder last used; the original
  // open now is the one to replace, so it is not offered as the new one.
  const QString folder = QFileInfo(original_->Name().isEmpty() ? openDialogFile_ : original_->Name()).absolutePath();
  const QString newFile = dialogs_.OpenFileName(
      {kOriginalFilter, folder + QStringLiteral("/*.txt"), tralvo::qt::FromBytes(UiPage(), GetText("UPDATE_NEW_TITLE"))});
  if (newFile.isEmpty()) return;
  QString previousFile;
  switch (dialogs_.Ask(GetText("CONFIMATION"), GetText("UPDATE_PREVIOUS"), true)) {
    case tralvo::Answer::Yes:
      // The original open now is the one the translation was made from.
      previousFile = dialogs_.OpenFileName(
          {kOriginalFilter, original_->Name(), tralvo::qt::FromBytes(UiPage(), GetText("UPDATE_PREVIOUS_TITLE"))});
      break;
    case tralvo::Answer::No: break;
    case tralvo::Answer::Cancel: return;
  }

  std::string newBytes, previousBytes;
  if (!ReadFileChecked(newFile, &tralvo::OriginalLoadError, newBytes)) return;
  if (!previousFile.isEmpty() && !ReadFileChecked(previousFile, &tralvo::OriginalLoadError, previousBytes)) return;
  const tralvo::UpdateResult r =
      previousFile.isEmpty() ? tralvo::UpdateTranslation(TextPage(), translation, newBytes)
                             : tralvo::UpdateTranslation(TextPage(), translation, newBytes, previousBytes);

  ShowUpdatedOriginal(newFile, newBytes);
  // One undo step: Undo brings the translation back as it was.
  const QByteArray utf8 = tralvo::qt::ToPaneUtf8(TextPage(), r.text);
  Memo2->beginUndoAction();
  Memo2->SendScintilla(QsciScintillaBase::SCI_TARGETWHOLEDOCUMENT);
  Memo2->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
  Memo2->endUndoAction();
  Memo2->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
  document_->MarkModified();

  // The box is captioned like the command, without its accelerator and dots.
  std::string caption = tralvo::SplitItemLine(GetText("UPDATE_ORIGINAL")).caption;
  std::erase(caption, '&');
  while (!caption.empty() && caption.back() == '.') caption.pop_back();
  tralvo::ShowMessageBox(dialogs_, caption, GetText("UPDATE_DONE") + "\n\n" + tralvo::SummaryText(r.summary, GetText("UPDATE_COUNTS")));
}

void TForm1::ShowUpdatedOriginal(const QString& file, const std::string& bytes) {
  tralvo::qt::SetPaneBytes(original_->Page(), original_->Text(), bytes);
  const std::vector<std::string_view> lines = tralvo::SplitLineViews(bytes);
  if (!tralvo::HasBeginLine(original_->Page(), lines)) tralvo::ShowMessageBox(dialogs_, GetText("CANNOT_LOAD"), GetText("WRONG_FILE"));
  openDialogFile_ = file;
  original_->SetName(file);
  ShowIndex(tralvo::ScanOriginal(original_->Page(), bytes).index);
  try {
    AddToReopenList(file);
  } catch (const std::exception&) {
    tralvo::ShowMessageBox(dialogs_, "$EE6: Reopen menu", "Failed to add this file");
  }
}
