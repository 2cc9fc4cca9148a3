/*
 * Filters the findings, keeps the listed ones in a table model, and builds the dock pane that
 * holds both. ChecksPane turns its combo boxes into a FindingsFilter, which picks findings from
 * the checks and hands them to FindingsModel. The model keeps its rows sorted: findings in the
 * original first, then by line, then by column. After a re-check, Follow patches only the rows
 * that changed: it finds and removes the dropped ones, moves the lines below the edit, and inserts
 * the new ones in their sorted places. When a dropped finding cannot be found, the pane reads the
 * whole list again. A replaced list is handed to BackgroundWork to be freed.
 */
#include "ui/checks/checks_pane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

#include "ui/platform/background_work.h"
#include "ui/platform/code_page_qt.h"
#include "checks/unheld_characters.h"

using tralvo::Finding;
using tralvo::Severity;

bool FindingsFilter::Passes(const Finding& f) const {
  // The missing view overrides both filters: only these two checks pass, at any severity.
  if (missingView) return f.check == "missing-id" || f.check == "frame-lines";
  if (!check.empty() && check != f.check) return false;
  switch (severities) {
    case Severities::ErrorsAndWarnings: return f.severity != Severity::Note;
    case Severities::Errors: return f.severity == Severity::Error;
    case Severities::Warnings: return f.severity == Severity::Warning;
    case Severities::Notes: return f.severity == Severity::Note;
    case Severities::All: return true;
  }
  // Reached only for a value outside the five listed ones, which then passes everything.
  return true;
}

std::vector<Finding> FindingsFilter::ListOf(const tralvo::TranslationChecks& checks) const {
  // Findings is asked for notes only when the severity filter can show them; otherwise, and always
  // in the missing view, Warning is the level passed.
  const bool notes = !missingView && (severities == Severities::Notes || severities == Severities::All);
  std::vector<Finding> all = checks.Findings(notes ? Severity::Note : Severity::Warning);
  std::vector<Finding> shown;
  shown.reserve(all.size());
  for (auto& f : all)
    if (Passes(f)) shown.push_back(std::move(f));
  return shown;
}

FindingsModel::FindingsModel(std::shared_ptr<BackgroundWork> work, QObject* parent)
    : QAbstractTableModel(parent), work_(std::move(work)) {}

void FindingsModel::Drop() {
  // The three containers are moved into one tuple for the worker to free, and clear leaves the
  // moved-from members empty for the new list.
  work_->Free(std::make_tuple(std::move(found_), std::move(added_), std::move(rows_)));
  found_.clear();
  added_.clear();
  rows_.clear();
}

void FindingsModel::SetFindings(std::vector<Finding> findings, const tralvo::CodePage& page) {
  // Only a pointer is kept, so the code page must outlive the rows that data() draws with it.
  page_ = &page;
  beginResetModel();
  // A list of a million findings takes longer to free than a key may.
  Drop();
  found_ = std::move(findings);
  rows_.resize(found_.size());
  // An index below found_.size() names a stored finding; higher indices name entries in added_, as
  // Stored maps them.
  for (std::size_t i = 0; i < found_.size(); ++i) rows_[i] = Row{found_[i].line, static_cast<std::uint32_t>(i)};
  endResetModel();
}

bool FindingsModel::RowBefore(const Row& r, const Finding& f) const {
  const Finding& g = Stored(r);
  if (g.inOriginal != f.inOriginal) return g.inOriginal;
  return r.line != f.line ? r.line < f.line : g.column < f.column;
}

// This is the mirror of RowBefore; the rows lying between the two bounds share the finding's
// place.
bool FindingsModel::RowAfter(const Row& r, const Finding& f) const {
  const Finding& g = Stored(r);
  if (g.inOriginal != f.inOriginal) return f.inOriginal;
  return r.line != f.line ? r.line > f.line : g.column > f.column;
}

Finding FindingsModel::At(int row) const {
  const Row& r = rows_[static_cast<std::size_t>(row)];
  // The copy carries the row's current line, so the window is sent to where the finding now
  // stands.
  Finding f = Stored(r);
  f.line = r.line;
  return f;
}

bool FindingsModel::Follow(const tralvo::FindingsChange& change, const FindingsFilter& filter) {
  // The rows of the findings that went, found by their place and then by
  // their fields.
  std::vector<std::size_t> gone;
  for (const Finding& f : change.removed) {
    if (!filter.Passes(f)) continue;
    // Among the rows at the same place, the first one matching on check, severity, message and
    // Text-ID is taken. Rows already claimed by an earlier removed finding are skipped, so
    // duplicates each take their own row.
    auto it = std::lower_bound(rows_.begin(), rows_.end(), f, [this](const Row& r, const Finding& g) { return RowBefore(r, g); });
    for (; it != rows_.end() && !RowAfter(*it, f); ++it) {
      const Finding& g = Stored(*it);
      const auto row = static_cast<std::size_t>(it - rows_.begin());
      if (g.check == f.check && g.severity == f.severity && g.message == f.message && g.textId == f.textId &&
          std::find(gone.begin(), gone.end(), row) == gone.end())
        break;
    }
    // Nothing has been removed yet at this point, so returning false leaves the rows as they were
    // for the caller's full reread.
    if (it == rows_.end() || RowAfter(*it, f)) return false;
    gone.push_back(static_cast<std::size_t>(it - rows_.begin()));
  }
  std::sort(gone.begin(), gone.end());
  // The walk goes from the back so the lower indices stay valid. For gone = {2,3,4,9}: row 9 is
  // removed first, then k drops to 2, from runs back to 0, and rows 2..4 go in one call.
  for (auto k = gone.size(); k-- > 0;) {
    // Runs of neighbouring rows go at once.
    std::size_t from = k;
    while (from > 0 && gone[from - 1] + 1 == gone[from]) --from;
    beginRemoveRows({}, static_cast<int>(gone[from]), static_cast<int>(gone[k]));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(gone[from]), rows_.begin() + static_cast<std::ptrdiff_t>(gone[k]) + 1);
    endRemoveRows();
    k = from;
  }
  // The rows at or after translation line shiftFrom, column 0, move by shift. Original rows sort
  // first, so they keep their lines. Only the line column is redrawn.
  if (change.shift) {
    Finding at;
    at.inOriginal = false;
    at.line = change.shiftFrom;
    at.column = 0;
    auto it = std::lower_bound(rows_.begin(), rows_.end(), at, [this](const Row& r, const Finding& g) { return RowBefore(r, g); });
    const auto first = static_cast<int>(it - rows_.begin());
    for (; it != rows_.end(); ++it) it->line += change.shift;
    if (first < rowCount()) emit dataChanged(index(first, 2), index(rowCount() - 1, 2), {Qt::DisplayRole, Qt::ToolTipRole});
  }
  for (const Finding& f : change.added) {
    if (!filter.Passes(f)) continue;
    added_.push_back(f);
    // This index follows Stored's mapping: it names the last entry of added_.
    const Row row{f.line, static_cast<std::uint32_t>(found_.size() + added_.size() - 1)};
    // upper_bound places the new row after any rows at the same place.
    const auto it = std::upper_bound(rows_.begin(), rows_.end(), f, [this](const Finding& g, const Row& r) { return RowAfter(r, g); });
    const auto at = static_cast<int>(it - rows_.begin());
    beginInsertRows({}, at, at);
    rows_.insert(it, row);
    endInsertRows();
  }
  return true;
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Row& r = rows_[static_cast<std::size_t>(index.row())];
  const Finding& f = Stored(r);
  if (role == Qt::DecorationRole && index.column() == 0) {
    const auto icon = f.severity == Severity::Error     ? QStyle::SP_MessageBoxCritical
                      : f.severity == Severity::Warning ? QStyle::SP_MessageBoxWarning
                                                        : QStyle::SP_MessageBoxInformation;
    return QApplication::style()->standardIcon(icon);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case 0: return severities_[static_cast<int>(f.severity)];
    case 1: return tralvo::qt::FromBytes(*page_, f.textId);
    // Original findings use the "(original)" wording with %1 replaced by the line; translation
    // findings show the bare number.
    case 2: return f.inOriginal ? QString(inOriginal_).replace(QLatin1String("%1"), QString::number(r.line)) : QString::number(r.line);
    case 3:
      // The check's name follows the message in brackets, for example "… [missing-id]".
      return QString::fromStdString(tralvo::FindingMessageUtf8(*page_, f)) + QStringLiteral(" [") +
             QString::fromLatin1(f.check.data(), static_cast<qsizetype>(f.check.size())) + QStringLiteral("]");
  }
  return {};
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section >= 0 && section < 4 ? titles_[section] : QVariant();
}

void FindingsModel::SetTexts(const ModuleTextSource& text) {
  const auto get = [&](const char* id) { return text(id); };
  titles_[1] = get("CHK_COL_ID");
  titles_[2] = get("CHK_COL_LINE");
  titles_[3] = get("CHK_COL_MESSAGE");
  severities_[static_cast<int>(Severity::Error)] = get("CHK_SEV_ERROR");
  severities_[static_cast<int>(Severity::Warning)] = get("CHK_SEV_WARNING");
  severities_[static_cast<int>(Severity::Note)] = get("CHK_SEV_NOTE");
  inOriginal_ = get("CHK_IN_ORIGINAL");
  emit headerDataChanged(Qt::Horizontal, 0, 3);
  // Column 3 is built from the finding alone, so only the first three columns are redrawn.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 2));
}

ChecksPane::ChecksPane(ModuleTextSource text, std::shared_ptr<BackgroundWork> work, QWidget* parent)
    : QDockWidget(parent), text_(std::move(text)) {
  setObjectName(QStringLiteral("Checks"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* filters = new QHBoxLayout();
  checkFilter_ = new QComboBox(body);
  checkFilter_->setObjectName(QStringLiteral("ChecksCheckFilter"));
  // The first item, with empty data, stands for every check; Relabel sets its label.
  checkFilter_->addItem(QString(), QString());
  for (const auto& c : tralvo::kChecks) {
    const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
    checkFilter_->addItem(name, name);
  }
  severityFilter_ = new QComboBox(body);
  severityFilter_->setObjectName(QStringLiteral("ChecksSeverityFilter"));
  // There is one item per SeverityFilter value, in enum order, so the item index and the enum
  // convert into each other in Filter and SetFilter.
  for (int i = 0; i <= static_cast<int>(SeverityFilter::All); ++i) severityFilter_->addItem(QString());
  // The spelling check stays off until a dictionary is chosen; Debian's
  // hunspell-* packages put theirs in /usr/share/hunspell.
  dictionary_ = new QComboBox(body);
  dictionary_->setObjectName(QStringLiteral("ChecksDictionary"));
  dictionary_->addItem(QString(), QString());
  for (const QString& aff : QDir(QStringLiteral("/usr/share/hunspell")).entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name)) {
    // chopped(4) strips ".aff". The name is kept as item data, which Relabel reads back to build
    // the label.
    const QString name = aff.chopped(4);
    dictionary_->addItem(name, name);
  }
  filters->addWidget(checkFilter_);
  filters->addWidget(severityFilter_);
  filters->addStretch(1);
  filters->addWidget(dictionary_);
  connect(dictionary_, &QComboBox::currentIndexChanged, this,
          [this] { emit dictionaryChosen(dictionary_->currentData().toString()); });
  layout->addLayout(filters);
  model_ = new FindingsModel(std::move(work), this);
  view_ = new QTableView(body);
  view_->setObjectName(QStringLiteral("ChecksList"));
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->setColumnWidth(0, 80);
  view_->setColumnWidth(1, 140);
  view_->setColumnWidth(2, 90);
  view_->setShowGrid(false);
  layout->addWidget(view_, 1);
  setWidget(body);
  // The pane can be made as small as its title: the translation pane is the
  // work area, and a pane that cannot give way takes it from there.
  body->setMinimumHeight(1);
  // Each filter as wide as its longest item in the module in force.
  for (QComboBox* box : {checkFilter_, severityFilter_, dictionary_})
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit findingChosen(model_->At(index.row()));
  });
  // Activation leads to the same place as a click.
  connect(view_, &QTableView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit findingChosen(model_->At(index.row()));
  });
  Relabel();
  for (QComboBox* box : {checkFilter_, severityFilter_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      // Any filter change by hand ends the missing view.
      missingView_ = false;
      emit filterChanged();
    });
}

void ChecksPane::Relabel() {
  const auto get = [this](const char* id) { return text_(id); };
  setWindowTitle(get("CHK_TITLE"));
  checkFilter_->setItemText(0, get("CHK_ALL_CHECKS"));
  const char* const severities[] = {"CHK_FILTER_ERRWARN", "CHK_FILTER_ERRORS", "CHK_FILTER_WARNINGS",
                                    "CHK_FILTER_NOTES", "CHK_FILTER_ALL"};
  // This assumes five items in enum order, matching the array.
  for (int i = 0; i < severityFilter_->count(); ++i) severityFilter_->setItemText(i, get(severities[i]));
  dictionary_->setItemText(0, get("CHK_NO_SPELLING"));
  const QString spelling = get("CHK_SPELLING_DICT");
  for (int i = 1; i < dictionary_->count(); ++i)
    dictionary_->setItemText(i, QString(spelling).replace(QLatin1String("%1"), dictionary_->itemData(i).toString()));
  model_->SetTexts(text_);
}

void ChecksPane::SetFilter(const QString& check, SeverityFilter severity) {
  // The blockers stop each box from emitting filterChanged on its own, so only one is emitted at
  // the end. An unknown check (findData gives -1) falls back to every check.
  const QSignalBlocker a(checkFilter_), b(severityFilter_);
  checkFilter_->setCurrentIndex(std::max(0, checkFilter_->findData(check)));
  severityFilter_->setCurrentIndex(static_cast<int>(severity));
  missingView_ = false;
  emit filterChanged();
}

QString ChecksPane::Dictionary() const { return dictionary_->currentData().toString(); }

void ChecksPane::SetDictionary(const QString& name) {
  // Signals are not blocked here, so dictionaryChosen fires only when the index actually changes.
  dictionary_->setCurrentIndex(std::max(0, dictionary_->findData(name)));
}

FindingsFilter ChecksPane::Filter() const {
  FindingsFilter filter;
  filter.check = checkFilter_->currentData().toString().toStdString();
  filter.severities = static_cast<SeverityFilter>(severityFilter_->currentIndex());
  filter.missingView = missingView_;
  return filter;
}

void ChecksPane::Show(const tralvo::TranslationChecks& checks) {
  ShowList(Filter().ListOf(checks), checks.Options().Page());
}

void ChecksPane::ShowList(std::vector<Finding> listed, const tralvo::CodePage& page) {
  model_->SetFindings(std::move(listed), page);
}

void ChecksPane::Follow(const tralvo::TranslationChecks& checks, const std::vector<tralvo::FindingsChange>& changes) {
  const FindingsFilter filter = Filter();
  for (const tralvo::FindingsChange& change : changes)
    if (change.all || !model_->Follow(change, filter)) {
      Show(checks);
      return;
    }
}

void ChecksPane::ShowMissingIds(const tralvo::TranslationChecks& checks) {
  // The view lists what F8 reports whatever the filters say; they stay as
  // the translator set them, for when the view ends.
  missingView_ = true;
  // Show reads Filter(), which now carries missingView.
  Show(checks);
  show();
  raise();
}
