/*
 * Serves byte-string IDs to Qt views, decoding one from CP1252 only when its row's display or
 * tooltip is asked for.
 */
#include "text_id_list_model.h"

#include "cp1252_qt.h"

void TextIdListModel::SetIds(std::vector<std::string> ids) {
  // The whole list is swapped inside a reset, so views drop every row and index at once.
  beginResetModel();
  ids_ = std::move(ids);
  endResetModel();
}

int TextIdListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant TextIdListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(ids_.size())) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
    return tralvo::qt::FromCp1252(ids_[static_cast<std::size_t>(index.row())]);
  return {};
}
