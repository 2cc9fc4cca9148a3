// The Checks pane: a dockable list of the findings (severity icon, Text-ID,
// line, message), filtered by check and by severity. Choosing a row asks
// the window to show its place.
#pragma once

#include <QAbstractTableModel>
#include <QDockWidget>
#include <vector>

#include "checks/translation_checks.h"

class QComboBox;
class QTableView;

class FindingsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetFindings(std::vector<tralvo::Finding> findings);
  const tralvo::Finding& At(int row) const { return findings_[static_cast<std::size_t>(row)]; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<tralvo::Finding> findings_;
};

class ChecksPane : public QDockWidget {
  Q_OBJECT
 public:
  enum class SeverityFilter { ErrorsAndWarnings, Errors, Warnings, Notes, All };

  explicit ChecksPane(QWidget* parent = nullptr);

  // Lists the findings of the checks that pass the filters.
  void Show(const tralvo::TranslationChecks& checks);
  // Sets the filters: "" for every check.
  void SetFilter(const QString& check, SeverityFilter severity);
  // The Missing-IDs command's view: the missing Text-IDs and frame lines.
  void ShowMissingIds(const tralvo::TranslationChecks& checks);

  FindingsModel* Model() const { return model_; }
  QTableView* View() const { return view_; }

 signals:
  void findingChosen(const tralvo::Finding& finding);
  void filterChanged();
  // A Hunspell dictionary was chosen for the spelling check ("" for none).
  void dictionaryChosen(const QString& name);

 private:
  bool Passes(const tralvo::Finding& f) const;

  FindingsModel* model_;
  QTableView* view_;
  QComboBox* checkFilter_;
  QComboBox* severityFilter_;
  QComboBox* dictionary_;
  bool missingView_ = false;
};
