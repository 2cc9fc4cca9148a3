// The Text-ID index as a list model: the core's sorted IDs, handed over in
// one piece, decoded for display only when a row is shown.
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

class TextIdListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetIds(std::vector<std::string> ids);
  const std::vector<std::string>& Ids() const { return ids_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::string> ids_;
};
