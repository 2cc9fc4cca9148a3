/*
 * Builds the Remark submenu from the translation's remark lines, offers the remarks that do not
 * fit in a searchable list, and carries out the jump from a remark's hint to its place in both
 * panes. Pane text is read as code-page bytes, one per character, and handed to the core
 * (RemarkMenuItemsOfText, PlanJump). PositionOfOffset turns the byte offsets the core returns back
 * into Scintilla positions. The menu's size limit comes from ScreenfulOfItems unless the caller
 * passes one.
 */
#include "ui/editor/id_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "ui/platform/code_page_qt.h"
#include "ui/editor/pane_text.h"
#include "ui/window/qt_menu_item.h"
#include "language/item_line.h"
#include "io/messages.h"
#include "index/remarks.h"

namespace {

using S = QsciScintillaBase;

// The pane's text as bytes of the code page, as the rules read a file; one
// byte per character, so an offset into it is the pane's character count.
std::string TextBytes(const tralvo::CodePage& page, QsciScintilla* pane) {
  return tralvo::qt::Utf8ToBytesForDisplay(page, PaneView(pane));
}

// The Scintilla position of the character at a byte offset of TextBytes:
// its line from the bytes (lines end at CR LF, CR or LF, as in the pane),
// then the characters from that line's start.
long PositionOfOffset(QsciScintilla* pane, std::string_view bytes, std::size_t offset) {
  long line = 0;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    ++line;
    lineStart = i + 1;
  }
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  // SCI_POSITIONRELATIVE counts characters, not bytes, so a line holding multi-byte UTF-8 in the
  // pane still lands on the character the byte offset names.
  return pane->SendScintilla(S::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start),
                             static_cast<long>(offset - lineStart));
}

}  // namespace

namespace {

// How many items a menu shows in one column on its screen.
int ScreenfulOfItems(const QMenu* menu) {
  const QScreen* screen = menu->screen() ? menu->screen() : QGuiApplication::primaryScreen();
  // With no screen at all, an available height of 600 pixels is assumed.
  const int height = screen ? screen->availableGeometry().height() : 600;
  QStyleOptionMenuItem option;
  option.initFrom(menu);
  option.text = QStringLiteral("Xg");
  // An item is as tall as the style's size for a one-line item, but at least the font height plus
  // 2.
  const int item = std::max(menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                            QSize(0, menu->fontMetrics().height()), menu).height(),
                            menu->fontMetrics().height() + 2);
  const int frame = 2 * (menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu) +
                         menu->style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, menu));
  // At least 2, so room - 1 in RebuildRemarkMenu still leaves one remark beside the More item.
  // Example: 1040 available pixels, a 10-pixel frame and 22-pixel items give 1030 / 22 = 46.
  return std::max(2, (height - frame) / std::max(item, 1));
}

}  // namespace

int RebuildRemarkMenu(const tralvo::CodePage& page, QMenu* remarkMenu, QsciScintilla* translation, const std::function<void(QAction*)>& chosen,
                      const RemarkMenuMore& more, int room) {
  if (!remarkMenu) return 0;  // a language module made its holder a run-time menu
  remarkMenu->clear();
  std::vector<tralvo::RemarkMenuItem> items = tralvo::RemarkMenuItemsOfText(TextBytes(page, translation));
  if (room <= 0) room = ScreenfulOfItems(remarkMenu);
  // A thousand remarks in columns would run off the screen: a screenful,
  // then the list that holds them all.
  const bool overflow = more.open && static_cast<int>(items.size()) > room;
  // One place is kept for the More item. Example: with room 46 and 100 remarks, the first 45
  // remarks and the More item make 46 entries.
  const std::size_t shown = overflow ? static_cast<std::size_t>(room - 1) : items.size();
  for (std::size_t i = 0; i < shown; ++i) {
    const tralvo::RemarkMenuItem& item = items[i];
    auto* action = new QAction(tralvo::qt::FromBytes(page, item.caption), remarkMenu);
    action->setStatusTip(tralvo::qt::FromBytes(page, item.hint));
    action->setProperty(QtMenuBinding::kTagProperty, 0);
    // The lambda holds the action pointer and its own copy of chosen, so it still works after this
    // call returns.
    QObject::connect(action, &QAction::triggered, remarkMenu, [action, chosen] { chosen(action); });
    remarkMenu->addAction(action);
  }
  // Counted before the items are moved into the More item's lambda below; the answer counts every
  // remark, not just those shown.
  const int count = static_cast<int>(items.size());
  if (overflow) {
    const tralvo::ItemLine line = tralvo::SplitItemLine(more.line);
    // The More caption is decoded in its own code page when one is given, otherwise in the
    // translation's.
    const tralvo::CodePage& linePage = more.linePage ? *more.linePage : page;
    auto* action = new QAction(tralvo::qt::FromBytes(linePage, line.caption), remarkMenu);
    action->setObjectName(QStringLiteral("RemarkMore"));
    action->setStatusTip(tralvo::qt::FromBytes(linePage, line.hint));
    action->setProperty(QtMenuBinding::kTagProperty, 0);
    // The list reads in file order; the menu has the last remark first.
    std::reverse(items.begin(), items.end());
    QObject::connect(action, &QAction::triggered, remarkMenu,
                     [open = more.open, all = std::move(items)] { open(all); });
    remarkMenu->addAction(action);
  }
  return count;
}

RemarkListDialog::RemarkListDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RemarkList"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("RemarkFilter"));
  filter_->setClearButtonEnabled(true);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("RemarkListView"));
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  model_ = new QStandardItemModel(this);
  shown_ = new QSortFilterProxyModel(this);
  // The list shows the proxy, not the model, so filtering hides rows without touching the stored
  // remarks; a match is a substring, case ignored.
  shown_->setSourceModel(model_);
  shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  list_->setModel(shown_);
  layout->addWidget(filter_);
  layout->addWidget(list_, 1);
  resize(420, 480);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    shown_->setFilterFixedString(text);
    // The first match becomes current after each change, so Enter in the field picks it.
    if (shown_->rowCount() > 0) list_->setCurrentIndex(shown_->index(0, 0));
  });
  // Enter in the field takes the row chosen in the list (the first match).
  connect(filter_, &QLineEdit::returnPressed, this, [this] { Choose(list_->currentIndex()); });
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { Choose(index); });
  // Up and Down in the field move in the list.
  filter_->installEventFilter(this);
}

void RemarkListDialog::SetTexts(const tralvo::CodePage& page, const std::string& titleLine) {
  const tralvo::ItemLine line = tralvo::SplitItemLine(titleLine);
  std::string title = line.caption;
  // A window title shows & literally, so the accelerator marks of the menu caption are removed.
  std::erase(title, '&');
  setWindowTitle(tralvo::qt::FromBytes(page, title));
  filter_->setPlaceholderText(tralvo::qt::FromBytes(page, line.hint));
}

void RemarkListDialog::SetItems(const tralvo::CodePage& page, const std::vector<tralvo::RemarkMenuItem>& items) {
  model_->clear();
  for (const tralvo::RemarkMenuItem& item : items) {
    auto* row = new QStandardItem(tralvo::qt::FromBytes(page, item.title));
    // The hint, the remark line itself, is kept in Qt::UserRole; that, not the shown title, is
    // what chosen emits.
    row->setData(tralvo::qt::FromBytes(page, item.hint), Qt::UserRole);
    row->setToolTip(tralvo::qt::FromBytes(page, item.hint));
    model_->appendRow(row);
  }
  // Reapplying the field's current text keeps the list narrowed as before when new items arrive.
  shown_->setFilterFixedString(filter_->text());
  if (shown_->rowCount() > 0) list_->setCurrentIndex(shown_->index(0, 0));
}

bool RemarkListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filter_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QCoreApplication::sendEvent(list_, event);
        // The same key event goes to the list, and returning true keeps the field from handling it
        // too; other keys reach the field as usual.
        return true;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void RemarkListDialog::Choose(const QModelIndex& index) {
  // Enter with no match passes an invalid index, which emits nothing.
  if (index.isValid()) emit chosen(index.data(Qt::UserRole).toString());
}

bool JumpToHint(const tralvo::CodePage& page, QsciScintilla* original, QsciScintilla* translation, const QString& target, const JumpTexts& texts,
                tralvo::Prompter& ui) {
  // The target and both texts go to PlanJump as bytes of one code page, and its offsets come back
  // in those bytes.
  const std::string targetBytes = tralvo::qt::ToBytesForDisplay(page, target);
  const std::string originalBytes = TextBytes(page, original), translationBytes = TextBytes(page, translation);
  const tralvo::JumpPlan plan =
      tralvo::PlanJump(originalBytes, translationBytes, targetBytes, texts.translationCaption, texts.notFound);

  if (plan.originalSelection) {
    const std::size_t at = plan.originalSelection->start;
    original->SendScintilla(S::SCI_GOTOPOS, original->SendScintilla(S::SCI_GETLENGTH));
    const long from = PositionOfOffset(original, originalBytes, at);
    // to is kept at or after from, so the selection never runs backwards.
    const long to = std::max(from, PositionOfOffset(original, originalBytes, at + plan.originalSelection->length));
    original->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(from), to);
  }
  // The original's selection is made before this check, so it stays even when the translation
  // lacks the target and false is returned.
  if (plan.warning) {
    tralvo::Present(ui, *plan.warning);
    return false;
  }
  translation->SendScintilla(S::SCI_GOTOPOS, translation->SendScintilla(S::SCI_GETLENGTH));
  translation->SendScintilla(S::SCI_GOTOPOS, PositionOfOffset(translation, translationBytes, *plan.translationCaret));
  // SCI_CHOOSECARETX makes the new caret's column the one that Up and Down keep to.
  translation->SendScintilla(S::SCI_CHOOSECARETX);
  if (translation->isEnabled()) translation->setFocus();
  return true;
}
