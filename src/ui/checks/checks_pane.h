// The Checks pane: a dockable list of the findings (severity icon, Text-ID,
// line, message), filtered by check and by severity. Choosing a row asks
// the window to show its place.
#pragma once

#include <QAbstractTableModel>
#include <QDockWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/translation_checks.h"

class BackgroundWork;
class QComboBox;
class QTableView;

// The module in force's text of a Text-ID, as shown (converted in the
// module's code page).
using ModuleTextSource = std::function<QString(std::string_view id)>;

// Which findings the pane lists: a copy of its filters, which a worker
// thread may read while the pane's own change.
struct FindingsFilter {
  enum class Severities { ErrorsAndWarnings, Errors, Warnings, Notes, All };
  std::string check;  // "" for every check
  Severities severities = Severities::ErrorsAndWarnings;
  bool missingView = false;  // the Missing-IDs command's view
  bool Passes(const tralvo::Finding& f) const;
  // The findings of the checks that pass, in the list's order.
  std::vector<tralvo::Finding> ListOf(const tralvo::TranslationChecks& checks) const;
};

// The listed findings, kept in the list's order (ListedBefore). A re-check
// moves, removes and inserts only the rows it changed: with a couple of
// hundred thousand findings, reading the whole list again after every key
// would cost the key its time.
class FindingsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // A replaced list is freed on work's workers.
  FindingsModel(std::shared_ptr<BackgroundWork> work, QObject* parent);
  // findings: in the list's order; their texts are bytes in page (the
  // code page the checks were made in).
  void SetFindings(std::vector<tralvo::Finding> findings, const tralvo::CodePage& page);
  // Follows a re-check; false when a finding it drops is not listed (the
  // list is then to be read again).
  bool Follow(const tralvo::FindingsChange& change, const FindingsFilter& filter);
  tralvo::Finding At(int row) const;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Reads the column titles, severity names and the "(original)" wording again.
  void SetTexts(const ModuleTextSource& text);

 private:
  // A row: where its finding is stored, and its line as it stands now (the
  // stored finding keeps the line it was found on).
  struct Row {
    int line;
    std::uint32_t index;
  };
  const tralvo::Finding& Stored(const Row& r) const {
    return r.index < found_.size() ? found_[r.index] : added_[r.index - found_.size()];
  }
  bool RowBefore(const Row& r, const tralvo::Finding& f) const;
  bool RowAfter(const Row& r, const tralvo::Finding& f) const;
  void Drop();

  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
  std::vector<tralvo::Finding> found_;  // as the list was set
  std::deque<tralvo::Finding> added_;   // since then
  std::vector<Row> rows_;
  std::shared_ptr<BackgroundWork> work_;
  QString titles_[4];
  QString severities_[3];  // by Severity
  QString inOriginal_;     // %1: the line
};

class ChecksPane : public QDockWidget {
  Q_OBJECT
 public:
  using SeverityFilter = FindingsFilter::Severities;

  // text gives the visible texts, read again by Relabel.
  ChecksPane(ModuleTextSource text, std::shared_ptr<BackgroundWork> work, QWidget* parent = nullptr);

  // Reads every visible text from the module in force again.
  void Relabel();

  // Lists the findings of the checks that pass the filters.
  void Show(const tralvo::TranslationChecks& checks);
  // The same with the list already made (by Filter().ListOf).
  void ShowList(std::vector<tralvo::Finding> listed, const tralvo::CodePage& page);
  // Follows re-checks of the checks shown.
  void Follow(const tralvo::TranslationChecks& checks, const std::vector<tralvo::FindingsChange>& changes);
  FindingsFilter Filter() const;
  // Sets the filters: "" for every check.
  void SetFilter(const QString& check, SeverityFilter severity);
  // The Hunspell dictionary chosen ("" for none); setting one the list
  // lacks chooses none. Either way dictionaryChosen follows a change.
  QString Dictionary() const;
  void SetDictionary(const QString& name);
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
  ModuleTextSource text_;
  FindingsModel* model_;
  QTableView* view_;
  QComboBox* checkFilter_;
  QComboBox* severityFilter_;
  QComboBox* dictionary_;
  bool missingView_ = false;
};
