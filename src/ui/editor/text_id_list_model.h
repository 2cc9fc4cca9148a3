// The Text-ID index as a list model: the core's sorted IDs, handed over in
// one piece (one buffer), decoded for display only when a row is shown.
#pragma once

#include <QAbstractListModel>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checks/translation_checks.h"
#include "index/text_id_list.h"
#include "text/code_page.h"

class TextIdListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  // ids: bytes in page, the original's code page.
  void SetIds(tralvo::TextIdList ids, const tralvo::CodePage& page);
  const tralvo::TextIdList& Ids() const { return ids_; }
  const tralvo::CodePage& Page() const { return *page_; }

  // Each ID's state for its icon (missing, untranslated, has findings,
  // done); asked only for the rows shown. nullopt: no icon.
  using StateProvider = std::function<std::optional<tralvo::IdState>(const std::string& id)>;
  void SetStateProvider(StateProvider provider) { stateOf_ = std::move(provider); }
  // The states changed: the icons of the rows shown are drawn again. No
  // change of rows is told (statesChanged instead): a list view lays out
  // every row again on any change of data, a tenth of a second at a
  // million rows, after every re-check while one types.
  void StatesChanged();

 signals:
  void statesChanged();

 public:

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  tralvo::TextIdList ids_;
  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
  StateProvider stateOf_;
};
