/*
 * Builds the concordance dialog, sends a search to the memory service and lists what comes back.
 * Search packs the field and options into a query, numbers it, and passes the original snapshot
 * and a copy of the translation to the service. The callback shows the result only if no later
 * search has started. Show lists pair hits before memory hits, drawing each original and
 * translation as a highlighted rich text label. Insert and Go to act on the current row: Insert
 * uses the translation bytes kept under a user role, and Go to uses the Text-ID in brackets.
 */
#include "ui/tm/concordance_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "language/item_line.h"
#include "ui/platform/code_page_qt.h"
#include "ui/document/original_document.h"
#include "ui/document/translation_document_qt.h"
#include "ui/tm/memory_feature.h"

namespace {

// The tree's column order; the header labels in Relabel follow it.
enum Column { kFrom, kId, kOriginal, kTranslation };
// The translation's raw bytes are kept here, apart from its label widget, for insertion.
constexpr int kTranslationRole = Qt::UserRole;

// The text with its hits in bold, as rich text for a label.
QString Highlighted(const std::string& utf8, const std::vector<tralvo::tm::Highlight>& hits, bool inTranslation) {
  QString out;
  std::size_t at = 0;
  // Each piece is decoded and HTML-escaped before any tag is added, so a "<b>" inside a unit stays
  // literal. Line breaks are drawn as a return arrow.
  const auto plain = [&utf8](std::size_t from, std::size_t to) {
    QString s = QString::fromUtf8(utf8.data() + from, static_cast<qsizetype>(to - from)).toHtmlEscaped();
    s.replace(QLatin1Char('\n'), QStringLiteral(" \u21B5 "));
    return s;
  };
  for (const auto& h : hits) {
    // Hits are skipped when they belong to the other text, start before the end of one already
    // taken, or reach past the text. Only hits in ascending order show: for [2,5) then [4,7), the
    // second starts before at=5 and is dropped.
    if (h.inTranslation != inTranslation || h.begin < at || h.end > utf8.size()) continue;
    out += plain(at, h.begin);
    out += QStringLiteral("<b style=\"background:#ffe680\">") + plain(h.begin, h.end) + QStringLiteral("</b>");
    at = h.end;
  }
  // The rest after the last hit is appended plain; with no hits, the whole text is escaped.
  return out + plain(at, utf8.size());
}


}  // namespace

// The dialog's parent is the feature's main window. parts_ refers to the feature's parts for as
// long as the dialog lives.
ConcordanceDialog::ConcordanceDialog(MemoryFeature& feature)
    : QDialog(feature.Parts().window), feature_(feature), parts_(feature.Parts()) {
  setObjectName(QStringLiteral("ConcordanceDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("ConcordanceText"));
  search_ = new QPushButton(this);
  search_->setObjectName(QStringLiteral("ConcordanceSearch"));
  search_->setDefault(true);
  row->addWidget(text_, 1);
  row->addWidget(search_);
  layout->addLayout(row);
  auto* options = new QHBoxLayout;
  wholeWord_ = new QCheckBox(this);
  matchCase_ = new QCheckBox(this);
  regularExpression_ = new QCheckBox(this);
  wholeWord_->setObjectName(QStringLiteral("ConcordanceWholeWord"));
  matchCase_->setObjectName(QStringLiteral("ConcordanceMatchCase"));
  regularExpression_->setObjectName(QStringLiteral("ConcordanceRegularExpression"));
  options->addWidget(wholeWord_);
  options->addWidget(matchCase_);
  options->addWidget(regularExpression_);
  options->addStretch(1);
  layout->addLayout(options);
  results_ = new QTreeWidget(this);
  results_->setObjectName(QStringLiteral("ConcordanceResults"));
  results_->setRootIsDecorated(false);
  results_->setColumnCount(4);
  results_->header()->setStretchLastSection(true);
  layout->addWidget(results_, 1);
  auto* buttons = new QHBoxLayout;
  status_ = new QLabel(this);
  insert_ = new QPushButton(this);
  jump_ = new QPushButton(this);
  insert_->setObjectName(QStringLiteral("ConcordanceInsert"));
  jump_->setObjectName(QStringLiteral("ConcordanceJump"));
  buttons->addWidget(status_, 1);
  buttons->addWidget(insert_);
  buttons->addWidget(jump_);
  layout->addLayout(buttons);
  resize(720, 400);
  // Enter in the field and the default button both search, and activating a row jumps like the Go
  // to button.
  connect(search_, &QPushButton::clicked, this, &ConcordanceDialog::Search);
  connect(text_, &QLineEdit::returnPressed, this, &ConcordanceDialog::Search);
  connect(insert_, &QPushButton::clicked, this, &ConcordanceDialog::InsertChosen);
  connect(jump_, &QPushButton::clicked, this, &ConcordanceDialog::JumpToChosen);
  connect(results_, &QTreeWidget::itemActivated, this, &ConcordanceDialog::JumpToChosen);
  // Captions are set here and again on each Start, so a language change shows the next time the
  // dialog opens.
  Relabel();
}

void ConcordanceDialog::Relabel() {
  // The title goes through Title, which drops '&' and trailing dots, and is decoded with the UI
  // page.
  setWindowTitle(tralvo::qt::FromBytes(feature_.UiPage(), feature_.Title("TM_CONCORDANCE")));
  search_->setText(feature_.Caption("TM_SEARCH"));
  wholeWord_->setText(feature_.Caption("TM_WHOLE_WORD"));
  matchCase_->setText(feature_.Caption("TM_MATCH_CASE"));
  regularExpression_->setText(feature_.Caption("TM_REGULAR_EXPRESSION"));
  insert_->setText(feature_.Caption("TM_INSERT"));
  jump_->setText(feature_.Caption("TM_GO_TO"));
  // The Text-ID header is fixed text, and the first column has no header.
  results_->setHeaderLabels({QString(), QStringLiteral("Text-ID"), feature_.Caption("TM_ORIGINAL"),
                             feature_.Caption("TM_TRANSLATION")});
}

void ConcordanceDialog::Start(const QString& text) {
  Relabel();
  // An empty text keeps the field as it was, and the search reruns on that text when it is not
  // empty.
  if (!text.isEmpty()) text_->setText(text);
  show();
  raise();
  activateWindow();
  text_->setFocus();
  text_->selectAll();
  if (!text_->text().isEmpty()) Search();
}

void ConcordanceDialog::Search() {
  tralvo::tm::ConcordanceQuery query;
  query.text = text_->text().toStdString();
  query.wholeWord = wholeWord_->isChecked();
  query.matchCase = matchCase_->isChecked();
  query.regularExpression = regularExpression_->isChecked();
  // PairLanguage(false) never asks the user; a pair with no named language sends an empty string.
  query.language = feature_.PairLanguage(false);
  // Each search takes a new number. The callback compares it with asked_, so a slower earlier
  // answer that arrives after a later search is dropped.
  const std::uint64_t asked = ++asked_;
  status_->setText(QStringLiteral("\u2026"));
  // With no original open, no snapshot is passed.
  auto original = (*parts_.original).Name().isEmpty() ? nullptr : feature_.Original();
  // The translation is copied into a shared string, so the service gets the text as it stood at
  // this moment, whatever is typed afterwards.
  auto translation = std::make_shared<const std::string>((*parts_.document).Utf8());
  feature_.Service()->Concordance(query, original, translation, (*parts_.document).CodePage(),
                                  [this, asked](tralvo::ui_tm::MemoryService::ConcordanceResult result) {
                                    if (asked == asked_) Show(std::move(result));
                                  });
}

void ConcordanceDialog::Show(tralvo::ui_tm::MemoryService::ConcordanceResult result) {
  results_->clear();
  // On an error the list stays empty and the status shows the error text; searched is still
  // emitted.
  if (!result.error.empty()) {
    status_->setText(QString::fromUtf8(result.error));
    emit searched();
    return;
  }
  // Pair hits come first, then memory hits, and the status shows the total row count.
  for (const auto& hit : result.pair) AddRow(hit, true);
  for (const auto& hit : result.memory) AddRow(hit, false);
  status_->setText(QString::number(results_->topLevelItemCount()));
  // Only the first two columns fit their contents; the last column stretches.
  results_->resizeColumnToContents(kFrom);
  results_->resizeColumnToContents(kId);
  emit searched();
}

void ConcordanceDialog::AddRow(const tralvo::tm::ConcordanceHit& hit, bool fromPair) {
  auto* item = new QTreeWidgetItem(results_);
  item->setText(kFrom, fromPair ? feature_.Caption("TM_FROM_PAIR") : feature_.Caption("TM_FROM_MEMORY"));
  item->setText(kId, QString::fromUtf8(hit.unit.textId));
  // The UTF-8 bytes are stored as a QByteArray, so InsertChosen gets back exactly these bytes.
  item->setData(kTranslation, kTranslationRole, QByteArray::fromStdString(hit.unit.translation));
  item->setToolTip(kOriginal, QString::fromUtf8(hit.unit.original));
  item->setToolTip(kTranslation, QString::fromUtf8(hit.unit.translation));
  // The item itself holds no original or translation text: a rich text label is drawn over each of
  // these cells, and the tooltips carry the plain texts.
  for (const auto& [column, inTranslation] : {std::pair{kOriginal, false}, std::pair{kTranslation, true}}) {
    auto* label = new QLabel(Highlighted(inTranslation ? hit.unit.translation : hit.unit.original, hit.hits,
                                         inTranslation));
    label->setTextFormat(Qt::RichText);
    results_->setItemWidget(item, column, label);
  }
}

void ConcordanceDialog::InsertChosen() {
  QTreeWidgetItem* item = results_->currentItem();
  if (!item) return;
  // The feature puts the translation into the entry under the caret of the translation pane.
  feature_.InsertTranslation(item->data(kTranslation, kTranslationRole).toByteArray().toStdString());
}

void ConcordanceDialog::JumpToChosen() {
  QTreeWidgetItem* item = results_->currentItem();
  // A row with no Text-ID cannot be jumped to.
  if (!item || item->text(kId).isEmpty()) return;
  // The ID goes to jumpTo in brackets, so "ABC" becomes "[ABC]".
  parts_.jumpTo(QLatin1Char('[') + item->text(kId) + QLatin1Char(']'));
}
