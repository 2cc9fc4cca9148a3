// The Text-ID index: building it, jumping from it to both panes, and the
// incremental search of the box above it.
#include <Qsci/qsciscintilla.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

#include "ui/platform/code_page_qt.h"
#include "text/lng_lines.h"
#include "ui/checks/live_checks.h"
#include "ui/window/main_window.h"
#include "ui/editor/pane_text.h"
#include "ui/editor/remark_view.h"
#include "ui/editor/text_id_list_model.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"

namespace {
// The control that takes the window's keys: the application's focus widget
// while the window is active, the window's remembered focus child while it
// is not (a click in a window that a bare X server never activates).
bool HoldsFocus(QWidget* control) { return control->hasFocus() || control->window()->focusWidget() == control; }

// A jump leaves its target at the top edge of the view, as if the caret came
// up from the end of the text (the last page when the target is on it). The
// view is set so directly: going to the end first would lay out and colour
// the last page of a long text for nothing. A text that does not end with a
// line break still goes to its end first, where the view's left edge then
// depends on the last line.
void ViewAsFromTheEnd(QsciScintilla* pane, long position) {
  using S = QsciScintillaBase;
  const long length = pane->SendScintilla(S::SCI_GETLENGTH);
  const long lastLine = pane->SendScintilla(S::SCI_LINEFROMPOSITION, length);
  if (pane->SendScintilla(S::SCI_POSITIONFROMLINE, lastLine) != length) {
    pane->SendScintilla(S::SCI_GOTOPOS, length);
    return;
  }
  pane->SendScintilla(S::SCI_SETXOFFSET, 0L);
  // Scintilla keeps the first line within the last page.
  const long line = pane->SendScintilla(S::SCI_LINEFROMPOSITION, position);
  pane->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, pane->SendScintilla(S::SCI_VISIBLEFROMDOCLINE, line));
}

// Where a target stands in a pane: at the start of the given line (the
// checks' record of the ID's line, kept in step with the edits they have
// seen), else wherever a search of the whole text finds it first.
long FindAt(QsciScintilla* pane, int line, const QByteArray& utf8) {
  using S = QsciScintillaBase;
  if (line >= 0 && line < pane->SendScintilla(S::SCI_GETLINECOUNT)) {
    const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (end - start >= utf8.size()) {
      const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETRANGEPOINTER, start, utf8.size()));
      if (QByteArrayView(text, utf8.size()) == QByteArrayView(utf8)) return start;
    }
  }
  return FindInPane(pane, utf8);
}
}  // namespace

void TForm1::ShowIndex(tralvo::TextIdList ids) {
  // One reset for the whole list: no redraw per item.
  ListBox1->setUpdatesEnabled(false);
  listModel_->SetIds(std::move(ids), TextPage());
  ListBox1->setUpdatesEnabled(true);
  Label_TotTextID->setText(QString::number(TextIdCount()));
}

std::size_t TForm1::TextIdCount() const { return listModel_->Ids().size(); }

// A click, or Enter in the list or the search box: the selected ID is shown
// in both panes and the translation pane takes the keys.
void TForm1::ListBox1Click() {
  if (!ShowSelectedId()) return;
  if (Memo2->isEnabled()) Memo2->setFocus();
}

// The selection moved while the list has the focus (the arrow and page
// keys): the ID is shown in both panes and the focus stays in the list, so
// the keys walk on. A selection made by the search box (which keeps the
// focus) shows nothing.
void TForm1::ListBox1Change() {
  if (HoldsFocus(ListBox1)) ShowSelectedId();
}

bool TForm1::ShowSelectedId() {
  const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return false;
  const QString id = tralvo::qt::FromBytes(listModel_->Page(), listModel_->Ids().at(static_cast<std::size_t>(selected.first().row())));
  {
    // The search box shows the ID without searching for it again.
    const QSignalBlocker quiet(Edit1);
    Edit1->setText(id);
  }
  JumpToTarget(QLatin1Char('[') + id + QLatin1Char(']'));
  return true;
}

bool TForm1::JumpToTarget(const QString& target) {
  using S = QsciScintillaBase;
  const QByteArray utf8 = target.toUtf8();
  // A search of a million entries' text takes longer than a jump may: the
  // checks know where each ID's entry stands.
  int originalLine = -1, translationLine = -1;
  if (liveChecks_ && liveChecks_->HasResult() && target.size() > 2) {
    const std::string id =
        tralvo::qt::ToBytesForDisplay(liveChecks_->Checks().Options().Page(), target.mid(1, target.size() - 2));
    originalLine = liveChecks_->Checks().OriginalLineOf(id);
    translationLine = liveChecks_->Checks().TranslationLineOf(id);
  }
  const long inOriginal = FindAt(Memo1, originalLine, utf8);
  if (inOriginal >= 0) {
    ViewAsFromTheEnd(Memo1, inOriginal);
    const int line = static_cast<int>(Memo1->SendScintilla(S::SCI_LINEFROMPOSITION, inOriginal));
    remark_view::ShowRemarksAbove(Memo1, line, line);
    const long from = Memo1->SendScintilla(S::SCI_POSITIONAFTER, inOriginal);
    const long to = qMax(from, Memo1->SendScintilla(S::SCI_POSITIONBEFORE, static_cast<long>(inOriginal + utf8.size())));
    Memo1->SendScintilla(S::SCI_SETSEL, from, to);
    Memo1->SendScintilla(S::SCI_SCROLLCARET);
  }
  const long inTranslation = FindAt(Memo2, translationLine, utf8);
  if (inTranslation < 0) return false;
  ViewAsFromTheEnd(Memo2, inTranslation);
  Memo2->SendScintilla(S::SCI_GOTOPOS, Memo2->SendScintilla(S::SCI_POSITIONAFTER, inTranslation));
  const int line = static_cast<int>(Memo2->SendScintilla(S::SCI_LINEFROMPOSITION, inTranslation));
  remark_view::ShowRemarksAbove(Memo2, line, line);
  return true;
}

void TForm1::Edit1Change() {
  if (!HoldsFocus(Edit1) || Edit1->text().isEmpty()) return;
  const tralvo::TextIdList& ids = listModel_->Ids();
  if (ids.empty()) return;
  const int row = tralvo::IncrementalSearchInList(listModel_->Page(), ids,
                                                  tralvo::qt::ToBytesForDisplay(listModel_->Page(), Edit1->text()));
  QItemSelectionModel* selection = ListBox1->selectionModel();
  if (row < 0) {
    selection->clear();  // the text sorts after every item
    return;
  }
  const QModelIndex index = listModel_->index(row);
  selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  ListBox1->scrollTo(index);
}
