/*
 * Serves the Text-ID list to a Qt list view. SetIds resets the whole model with the IDs and their
 * code page, and data decodes an ID from that page only when a row is shown, with a state icon
 * from the provider. StatesChanged only emits statesChanged, so icons are redrawn without a
 * data-change notice.
 */
#include "ui/editor/text_id_list_model.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "ui/platform/code_page_qt.h"

namespace {

// A small round icon per state, drawn on first use.
QIcon StateIcon(tralvo::IdState state) {
  // One cached icon per IdState, indexed by its integer value; the four entries match the four
  // cases below.
  static QIcon icons[4];
  QIcon& icon = icons[static_cast<int>(state)];
  if (icon.isNull()) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (state) {
      case tralvo::IdState::Missing: p.setPen(QPen(QColor(208, 0, 0), 2)); p.setBrush(Qt::NoBrush); break;
      case tralvo::IdState::Untranslated: p.setPen(QPen(QColor(128, 128, 128), 2)); p.setBrush(Qt::NoBrush); break;
      case tralvo::IdState::HasFindings: p.setPen(Qt::NoPen); p.setBrush(QColor(224, 144, 0)); break;
      case tralvo::IdState::Done: p.setPen(Qt::NoPen); p.setBrush(QColor(0, 160, 64)); break;
    }
    // The 8×8 circle sits in the middle of the 12×12 pixmap, leaving room for the 2-pixel pen of
    // the outlined states.
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.end();
    icon = QIcon(pixmap);
  }
  return icon;
}

}  // namespace

void TextIdListModel::StatesChanged() {
  // An empty list has no icons to redraw.
  if (!ids_.empty()) emit statesChanged();
}

void TextIdListModel::SetIds(tralvo::TextIdList ids, const tralvo::CodePage& page) {
  beginResetModel();
  ids_ = std::move(ids);
  page_ = &page;
  endResetModel();
}

int TextIdListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant TextIdListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(ids_.size())) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
    return tralvo::qt::FromBytes(*page_, ids_[static_cast<std::size_t>(index.row())]);
  if (role == Qt::DecorationRole && stateOf_) {
    // The ID is copied into a std::string for the provider; a nullopt answer leaves the row
    // without an icon.
    if (const auto state = stateOf_(std::string(ids_[static_cast<std::size_t>(index.row())]))) return StateIcon(*state);
  }
  return {};
}
