// The Checks pane: a dockable list of the findings (severity icon, Text-ID,
// line, message), filtered by check and by severity. Choosing a row asks
// the window to show its place.
#pragma once

#include <QAbstractTableModel>
#include <QDockWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/translation_checks.h"

class QComboBox;
class QTableView;

// The module in force's text of a Text-ID.
using ModuleTextSource = std::function<std::string(std::string_view id)>;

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
  // Reads the column titles, severity names and the "(original)" wording again.
  void SetTexts(const ModuleTextSource& text);

 private:
  std::vector<tralvo::Finding> findings_;
  QString titles_[4];
  QString severities_[3];  // by Severity
  QString inOriginal_;     // %1: the line
};

class ChecksPane : public QDockWidget {
  Q_OBJECT
 public:
  enum class SeverityFilter { ErrorsAndWarnings, Errors, Warnings, Notes, All };

  // text gives the visible texts, read again by Relabel.
  explicit ChecksPane(ModuleTextSource text, QWidget* parent = nullptr);

  // Reads every visible text from the module in force again.
  void Relabel();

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

  ModuleTextSource text_;
  FindingsModel* model_;
  QTableView* view_;
  QComboBox* checkFilter_;
  QComboBox* severityFilter_;
  QComboBox* dictionary_;
  bool missingView_ = false;
};
