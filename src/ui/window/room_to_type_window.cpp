// The layout that leaves the translation pane the room: the Checks pane
// opened on demand, and the Text-ID list following the keys that jump.
#include <Qsci/qsciscintilla.h>

#include <QItemSelectionModel>
#include <algorithm>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>

#include "ui/checks/checks_pane.h"
#include "ui/checks/live_checks.h"
#include "ui/editor/remark_view.h"
#include "ui/editor/text_id_list_model.h"
#include "ui/platform/code_page_qt.h"
#include "ui/window/main_window.h"
#include "index/text_id_index.h"

void TForm1::OpenChecksPane() {
  if (!checksPane_) return;  // made with the first check result
  const bool wasHidden = checksPane_->isHidden();
  checksPane_->show();
  checksPane_->raise();
  // Opened, it takes a third of the window at most: the translation pane
  // stays the work area (the translator may drag it larger).
  if (wasHidden && checksPane_->height() > height() / 3) resizeDocks({checksPane_}, {height() / 3}, Qt::Vertical);
  // The smaller translation pane still shows the caret, once laid out.
  if (wasHidden) QTimer::singleShot(0, Memo2, [pane = Memo2] { pane->ensureCursorVisible(); });
}

void TForm1::SelectIdOfLine(int line) {
  const int idLine = remark_view::IdLineAtOrAbove(Memo2, line - 1);
  if (idLine < 0) return;
  std::string lineBytes;
  if (!tralvo::qt::ToBytes(TextPage(), Memo2->text(idLine), lineBytes)) return;
  const auto id = tralvo::IndexTextIdOfLine(lineBytes);
  if (!id) return;
  // The search finds the first ID the text leads; the ID itself is among
  // the next few (IDs that differ only in letter case sort together).
  const tralvo::TextIdList& ids = listModel_->Ids();
  const int first = tralvo::IncrementalSearchInList(TextPage(), ids, *id);
  int row = -1;
  for (int r = std::max(0, first); first >= 0 && r < static_cast<int>(ids.size()) && r < first + 64; ++r)
    if (ids[static_cast<std::size_t>(r)] == *id) {
      row = r;
      break;
    }
  if (row < 0) return;
  const QModelIndex index = listModel_->index(row);
  // The list only follows: the selection jumps nowhere (its handler jumps
  // only while the list has the focus) and the search box shows the ID.
  ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  ListBox1->scrollTo(index);
  const QSignalBlocker quiet(Edit1);
  Edit1->setText(tralvo::qt::FromBytes(TextPage(), *id));
}
