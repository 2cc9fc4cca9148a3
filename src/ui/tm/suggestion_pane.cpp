/*
 * Builds the memory pane's widgets, a note row with a language button above a four-column list,
 * and either fills the list from suggestions or clears it for a note line. Every caption is read
 * from the module's texts through page_() at the moment it is used, so Relabel picks up a newly
 * loaded module and its code page. Activating a row emits its 1-based number, the same number its
 * first column shows as Ctrl+n.
 */
#include "ui/tm/suggestion_pane.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "language/item_line.h"
#include "ui/platform/code_page_qt.h"

namespace {

// Keeps only the caption part of the module's item line, converted from the module's code page.
QString Caption(const TextLookup& text, const tralvo::CodePage& page, const char* id) {
  std::string caption = tralvo::SplitItemLine(text(id)).caption;
  return tralvo::qt::FromBytes(page, caption);
}

// A unit's text on one row: its line breaks shown as such.
QString OneRow(const std::string& utf8) {
  QString s = QString::fromUtf8(utf8);
  // Each line break becomes an arrow between spaces, so "a\nb" shows as "a ↵ b" on one row; the
  // tooltips keep the real breaks.
  s.replace(QLatin1Char('\n'), QStringLiteral(" \u21B5 "));
  return s;
}

}  // namespace

SuggestionPane::SuggestionPane(TextLookup text, std::function<const tralvo::CodePage&()> page, QWidget* parent)
    : QDockWidget(parent), text_(std::move(text)), page_(std::move(page)) {
  setObjectName(QStringLiteral("SuggestionPane"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* noteRow = new QHBoxLayout;
  note_ = new QLabel(body);
  note_->setObjectName(QStringLiteral("SuggestionNote"));
  note_->setWordWrap(true);
  language_ = new QPushButton(body);
  language_->setObjectName(QStringLiteral("SuggestionLanguage"));
  language_->setFocusPolicy(Qt::NoFocus);
  language_->hide();
  noteRow->addWidget(note_, 1);
  noteRow->addWidget(language_);
  layout->addLayout(noteRow);
  list_ = new QTreeWidget(body);
  list_->setObjectName(QStringLiteral("SuggestionList"));
  list_->setRootIsDecorated(false);
  list_->setFocusPolicy(Qt::NoFocus);  // the keys belong to the translation pane
  list_->setColumnCount(4);
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(list_, 1);
  setWidget(body);
  connect(list_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { emit insertRequested(list_->indexOfTopLevelItem(item) + 1); });
  connect(language_, &QPushButton::clicked, this, [this] { emit languageRequested(); });
  Relabel();
  // An empty note hides both the label and the button until the first Show.
  ShowNote(std::string());
}

void SuggestionPane::Relabel() {
  setWindowTitle(Caption(text_, page_(), "TM_PANE"));
  list_->setHeaderLabels({QStringLiteral("#"), QStringLiteral("%"), Caption(text_, page_(), "TM_TRANSLATION"),
                          Caption(text_, page_(), "TM_ORIGINAL")});
  language_->setText(Caption(text_, page_(), "TM_LANGUAGE_BUTTON"));
}

int SuggestionPane::Count() const { return list_->topLevelItemCount(); }

void SuggestionPane::Show(const std::vector<tralvo::tm::Suggestion>& suggestions) {
  list_->clear();
  language_->hide();
  // No suggestions gives a "no match" line instead of an empty list, and the language button stays
  // hidden.
  if (suggestions.empty()) {
    note_->setText(Caption(text_, page_(), "TM_NO_MATCH"));
    note_->show();
    return;
  }
  note_->hide();
  const QString sameId = Caption(text_, page_(), "TM_SAME_ID");
  int n = 0;
  for (const auto& s : suggestions) {
    // Counting from 1 makes the first row read "Ctrl+1".
    ++n;
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QStringLiteral("Ctrl+%1").arg(n));
    // A match under the same Text-ID reads like "87 % ★ " plus the module's caption, with the
    // percentage column set in bold below.
    item->setText(1, s.sameTextId ? QStringLiteral("%1 % \u2605 %2").arg(s.percent).arg(sameId)
                                  : QStringLiteral("%1 %").arg(s.percent));
    item->setText(2, OneRow(s.translation));
    item->setText(3, OneRow(s.original));
    item->setToolTip(2, QString::fromUtf8(s.translation));
    item->setToolTip(3, QString::fromUtf8(s.original) + QStringLiteral("\n[") + QString::fromUtf8(s.textId) +
                            QLatin1Char(']'));
    if (s.sameTextId) {
      QFont bold = item->font(1);
      bold.setBold(true);
      item->setFont(1, bold);
    }
  }
  // Only the first three columns fit their contents; the original's column stretches over what is
  // left.
  for (int c = 0; c < 3; ++c) list_->resizeColumnToContents(c);
}

void SuggestionPane::ShowNote(const std::string& noteBytes, bool askLanguage) {
  list_->clear();
  note_->setText(tralvo::qt::FromBytes(page_(), noteBytes));
  // An empty note hides the label, so the pane shows nothing at all.
  note_->setVisible(!noteBytes.empty());
  language_->setVisible(askLanguage);
}
