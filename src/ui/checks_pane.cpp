/*
 * Shows check findings in a docked table and lets the translator narrow them down. FindingsModel
 * holds the findings on show and the translated labels. ChecksPane owns the filter and dictionary
 * boxes and labels everything through Relabel. Show takes findings from TranslationChecks, keeps
 * those Passes accepts and hands them to the model. Choosing a row emits findingChosen, and
 * changing a filter emits filterChanged. The missing-ID view that ShowMissingIds starts lasts
 * until a filter changes.
 */
#include "checks_pane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "code_page_qt.h"

using tralvo::Finding;
using tralvo::Severity;

void FindingsModel::SetFindings(std::vector<Finding> findings) {
  beginResetModel();
  findings_ = std::move(findings);
  endResetModel();
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows, so no item has children.
  return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Finding& f = At(index.row());
  if (role == Qt::DecorationRole && index.column() == 0) {
    // Column 0 also carries a standard icon by severity; anything other than Error or Warning gets
    // the information icon.
    const auto icon = f.severity == Severity::Error     ? QStyle::SP_MessageBoxCritical
                      : f.severity == Severity::Warning ? QStyle::SP_MessageBoxWarning
                                                        : QStyle::SP_MessageBoxInformation;
    return QApplication::style()->standardIcon(icon);
  }
  // Tooltips give the same text as the cell, so a cut-off message can be read in full.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    // severities_ is indexed by the enum's value, as SetTexts fills it.
    case 0: return severities_[static_cast<int>(f.severity)];
    case 1: return tralvo::qt::FromBytes(f.textId);
    case 2: return f.inOriginal ? QString(inOriginal_).replace(QLatin1String("%1"), QString::number(f.line)) : QString::number(f.line);
    case 3:
      // The check's name follows the message in brackets, read as Latin-1 as the filter's item
      // names are.
      return tralvo::qt::FromBytes(f.message) + QStringLiteral(" [") +
             QString::fromLatin1(f.check.data(), static_cast<qsizetype>(f.check.size())) + QStringLiteral("]");
  }
  return {};
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // SetTexts fills titles 1 to 3 only.
  return section >= 0 && section < 4 ? titles_[section] : QVariant();
}

void FindingsModel::SetTexts(const ModuleTextSource& text) {
  const auto get = [&](const char* id) { return tralvo::qt::FromBytes(text(id)); };
  titles_[1] = get("CHK_COL_ID");
  titles_[2] = get("CHK_COL_LINE");
  titles_[3] = get("CHK_COL_MESSAGE");
  severities_[static_cast<int>(Severity::Error)] = get("CHK_SEV_ERROR");
  severities_[static_cast<int>(Severity::Warning)] = get("CHK_SEV_WARNING");
  severities_[static_cast<int>(Severity::Note)] = get("CHK_SEV_NOTE");
  inOriginal_ = get("CHK_IN_ORIGINAL");
  emit headerDataChanged(Qt::Horizontal, 0, 3);
  // Only columns 0 to 2 are redrawn. The severity name and the in-original line text come from
  // these texts, and column 1 lies between them.
  if (!findings_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 2));
}

ChecksPane::ChecksPane(ModuleTextSource text, QWidget* parent) : QDockWidget(parent), text_(std::move(text)) {
  setObjectName(QStringLiteral("Checks"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* filters = new QHBoxLayout();
  checkFilter_ = new QComboBox(body);
  checkFilter_->setObjectName(QStringLiteral("ChecksCheckFilter"));
  // Item 0 carries empty data, which Passes reads as every check; Relabel gives it its label.
  checkFilter_->addItem(QString(), QString());
  for (const auto& c : tralvo::kChecks) {
    const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
    checkFilter_->addItem(name, name);
  }
  severityFilter_ = new QComboBox(body);
  severityFilter_->setObjectName(QStringLiteral("ChecksSeverityFilter"));
  // One item for each SeverityFilter value up to All, so an item's index is the enum's value, as
  // Passes and SetFilter use it; Relabel names them from a list of five in enum order, so the two
  // must stay in step.
  for (int i = 0; i <= static_cast<int>(SeverityFilter::All); ++i) severityFilter_->addItem(QString());
  // The spelling check stays off until a dictionary is chosen; Debian's
  // hunspell-* packages put theirs in /usr/share/hunspell.
  dictionary_ = new QComboBox(body);
  dictionary_->setObjectName(QStringLiteral("ChecksDictionary"));
  dictionary_->addItem(QString(), QString());
  // Each .aff file there stands for a dictionary, and its name without the extension is the item's
  // data and what dictionaryChosen sends: de_DE.aff gives de_DE.
  for (const QString& aff : QDir(QStringLiteral("/usr/share/hunspell")).entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name)) {
    const QString name = aff.chopped(4);
    dictionary_->addItem(name, name);
  }
  filters->addWidget(checkFilter_);
  filters->addWidget(severityFilter_);
  filters->addStretch(1);
  filters->addWidget(dictionary_);
  // Connected only after the items are added, so filling the box sends nothing; choosing item 0
  // sends an empty name.
  connect(dictionary_, &QComboBox::currentIndexChanged, this,
          [this] { emit dictionaryChosen(dictionary_->currentData().toString()); });
  layout->addLayout(filters);
  model_ = new FindingsModel(this);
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
  // A click and an activation of a row both choose its finding.
  connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit findingChosen(model_->At(index.row()));
  });
  connect(view_, &QTableView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit findingChosen(model_->At(index.row()));
  });
  Relabel();
  for (QComboBox* box : {checkFilter_, severityFilter_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      // Any change the translator makes ends the missing-ID view before listeners filter again.
      missingView_ = false;
      emit filterChanged();
    });
}

void ChecksPane::Relabel() {
  const auto get = [this](const char* id) { return tralvo::qt::FromBytes(text_(id)); };
  setWindowTitle(get("CHK_TITLE"));
  checkFilter_->setItemText(0, get("CHK_ALL_CHECKS"));
  const char* const severities[] = {"CHK_FILTER_ERRWARN", "CHK_FILTER_ERRORS", "CHK_FILTER_WARNINGS",
                                    "CHK_FILTER_NOTES", "CHK_FILTER_ALL"};
  for (int i = 0; i < severityFilter_->count(); ++i) severityFilter_->setItemText(i, get(severities[i]));
  dictionary_->setItemText(0, get("CHK_NO_SPELLING"));
  const QString spelling = get("CHK_SPELLING_DICT");
  for (int i = 1; i < dictionary_->count(); ++i)
    dictionary_->setItemText(i, QString(spelling).replace(QLatin1String("%1"), dictionary_->itemData(i).toString()));
  model_->SetTexts(text_);
}

void ChecksPane::SetFilter(const QString& check, SeverityFilter severity) {
  // The blockers keep the two index changes from each emitting filterChanged; one emit follows
  // once both are set.
  const QSignalBlocker a(checkFilter_), b(severityFilter_);
  // A check name the box lacks makes findData give -1, which falls back to item 0, all checks.
  checkFilter_->setCurrentIndex(std::max(0, checkFilter_->findData(check)));
  severityFilter_->setCurrentIndex(static_cast<int>(severity));
  missingView_ = false;
  emit filterChanged();
}

bool ChecksPane::Passes(const Finding& f) const {
  // The missing-ID view ignores both boxes and keeps only the findings of these two checks.
  if (missingView_) return f.check == "missing-id" || f.check == "frame-lines";
  const QString check = checkFilter_->currentData().toString();
  if (!check.isEmpty() && check != QLatin1String(f.check.data(), static_cast<qsizetype>(f.check.size()))) return false;
  switch (static_cast<SeverityFilter>(severityFilter_->currentIndex())) {
    case SeverityFilter::ErrorsAndWarnings: return f.severity != Severity::Note;
    case SeverityFilter::Errors: return f.severity == Severity::Error;
    case SeverityFilter::Warnings: return f.severity == Severity::Warning;
    case SeverityFilter::Notes: return f.severity == Severity::Note;
    case SeverityFilter::All: return true;
  }
  // Reached only for an index outside the enum, which passes everything.
  return true;
}

void ChecksPane::Show(const tralvo::TranslationChecks& checks) {
  const auto sev = static_cast<SeverityFilter>(severityFilter_->currentIndex());
  // Notes are asked for only when the severity filter can show them and the missing-ID view is
  // off; Passes then narrows what comes back.
  const bool notes = !missingView_ && (sev == SeverityFilter::Notes || sev == SeverityFilter::All);
  std::vector<Finding> all = checks.Findings(notes ? Severity::Note : Severity::Warning);
  std::vector<Finding> shown;
  shown.reserve(all.size());
  for (auto& f : all)
    if (Passes(f)) shown.push_back(std::move(f));
  // The model is reset, so the view's rows and selection start over.
  model_->SetFindings(std::move(shown));
}

void ChecksPane::ShowMissingIds(const tralvo::TranslationChecks& checks) {
  // The view lists what F8 reports whatever the filters say; they stay as
  // the translator set them, for when the view ends.
  missingView_ = true;
  // missingView_ must be set before Show, which reads it both to choose the severity and through
  // Passes.
  Show(checks);
  show();
  raise();
}
