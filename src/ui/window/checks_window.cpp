// The translation checks in the window: the live checks, the marks in the
// translation pane, the Checks pane, the progress in the status bar, the
// states of the Text-ID list and the keys to the next place to work on.
// The pane and the progress label are made with the first check result
// (after a file is open), so the window's first frame does not wait for them.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/language/language_engine.h"
#include "checks/spelling.h"
#include "ui/glossary/glossary_assist.h"
#include "ui/glossary/original_changes.h"
#include "ui/glossary/word_progress.h"
#include "ui/checks/checks_pane.h"
#include "ui/platform/code_page_qt.h"
#include "ui/editor/editor_pane.h"
#include "ui/checks/finding_marks.h"
#include "ui/checks/live_checks.h"
#include "ui/platform/click_watch.h"
#include "ui/platform/word_elided_label.h"
#include "ui/window/main_window.h"
#include "ui/editor/pane_text.h"
#include "ui/editor/remark_view.h"
#include "ui/editor/text_id_list_model.h"
#include "io/messages.h"
#include "language/plural_forms.h"

namespace {
using S = QsciScintillaBase;

// The Checks pane's list of a full check, made on the check's worker.
LiveChecks::Lister ListerOf(FindingsFilter filter) {
  return [filter = std::move(filter)](const tralvo::TranslationChecks& checks) { return filter.ListOf(checks); };
}
}  // namespace

void TForm1::CreateChecks() {
  liveChecks_ = new LiveChecks(*original_, *document_, work_, this);
  liveChecks_->SetCodePage(document_->Page());
  // The pane's list of a full check is made with it, with the pane's
  // filters as they will first stand.
  liveChecks_->SetLister(ListerOf(FindingsFilter()));
  findingMarks_ = new FindingMarks(Memo2, this);
  findingMarks_->SetBehind([this] { return liveChecks_->Pending(); });
  connect(liveChecks_, &LiveChecks::checked, this,
          [this](const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all) { ChecksUpdated(spans, all); });
  connect(Memo2, &QsciScintilla::cursorPositionChanged, this, [this] { ShowCaretFinding(); });
  // The glossary in the panes and its checks (Preferences > Glossary...).
  const WindowPanes panes{this, Memo1, Memo2, liveChecks_, &dialogs_, [this](std::string_view id) { return GetText(id); }};
  glossary_ = new GlossaryAssist({panes, programFolder_, Preferences1});
  // What changed in a reworded original, and LNG > Accept Cosmetic Changes.
  new OriginalChanges(panes, Test1);
  // The words of the progress, counted on a worker after the checks.
  wordProgress_ = new WordProgress(Memo1, Memo2, liveChecks_, work_, this);
  connect(wordProgress_, &WordProgress::counted, this, [this] { ShowProgress(); });
  listModel_->SetStateProvider([this](const std::string& id) -> std::optional<tralvo::IdState> {
    if (!liveChecks_->HasResult()) return std::nullopt;
    return liveChecks_->Checks().StateOf(id);
  });
  // Keys without menu items: the menu bar's walk of module lines stays as it is.
  const struct {
    const char* name;
    QKeySequence keys;
    void (TForm1::*run)();
  } keys[] = {
      {"NextFinding1", QKeySequence(Qt::Key_F4), &TForm1::NextFinding1Click},
      {"PreviousFinding1", QKeySequence(Qt::SHIFT | Qt::Key_F4), &TForm1::PreviousFinding1Click},
      {"NextUntranslated1", QKeySequence(Qt::Key_F7), &TForm1::NextUntranslated1Click},
      {"PreviousUntranslated1", QKeySequence(Qt::SHIFT | Qt::Key_F7), &TForm1::PreviousUntranslated1Click},
  };
  for (const auto& k : keys) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(k.name));
    action->setShortcut(k.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, run = k.run] { RunCommand([this, run] { (this->*run)(); }); });
    addAction(action);
  }
}

void TForm1::CreateChecksPane() {
  checksPane_ = new ChecksPane([this](std::string_view id) { return tralvo::qt::FromBytes(UiPage(), GetText(id)); }, work_, this);
  addDockWidget(Qt::BottomDockWidgetArea, checksPane_);
  connect(checksPane_, &ChecksPane::findingChosen, this, [this](const tralvo::Finding& f) { ShowFinding(f); });
  connect(checksPane_, &ChecksPane::filterChanged, this, [this] {
    liveChecks_->SetLister(ListerOf(checksPane_->Filter()));
    checksPane_->Show(liveChecks_->Checks());
  });
  // The glossary chosen before: read once a document is checked (never before the first frame).
  glossary_->LoadChoice();
  connect(checksPane_, &ChecksPane::dictionaryChosen, this, [this](const QString& name) { UseDictionary(name); });
  progressLabel_ = new WordElidedLabel(this);
  progressLabel_->setObjectName(QStringLiteral("ProgressPanel"));
  // The counts share the bar with the hint panel (which takes three parts
  // to their two), each cut at whole words, so a message still shows.
  progressLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addPermanentWidget(progressLabel_, 2);
  // The counts open the pane that lists them.
  new ClickWatch(progressLabel_, [this] { RunCommand([this] { OpenChecksPane(); }); });
  toDoOnly_ = new QCheckBox(Panel1);
  toDoOnly_->setObjectName(QStringLiteral("ToDoOnly"));
  if (auto* layout = qobject_cast<QVBoxLayout*>(Panel1->layout()))
    layout->insertWidget(layout->indexOf(Label_TotTextID), toDoOnly_);
  connect(toDoOnly_, &QCheckBox::toggled, this, [this] { FilterTextIdList(); });
  RelabelChecks();
  RestoreChecksPane();
}

void TForm1::RelabelChecks() {
  if (!checksPane_) return;  // made later, with the texts then in force
  checksPane_->Relabel();
  // "caption|hint", as the module's other items.
  const QString toDo = tralvo::qt::FromBytes(UiPage(), GetText("CHK_TODO_ONLY"));
  const qsizetype bar = toDo.indexOf(QLatin1Char('|'));
  toDoOnly_->setText(bar < 0 ? toDo : toDo.left(bar));
  toDoOnly_->setToolTip(bar < 0 ? QString() : toDo.mid(bar + 1));
  ShowProgress();
}

void TForm1::ShowProgress() {
  if (!liveChecks_->HasResult()) {
    progressLabel_->clear();
    return;
  }
  tralvo::ProgressWording words;
  words.translated = GetText("CHK_PROGRESS");
  words.error = GetText("CHK_ERROR");
  words.errors = GetText("CHK_ERRORS");
  words.warning = GetText("CHK_WARNING");
  words.warnings = GetText("CHK_WARNINGS");
  words.pluralRule = GetText(tralvo::kPluralRuleId);
  // The words are the module's: the line is made and shown in its code page.
  QString text =
      tralvo::qt::FromBytes(UiPage(), tralvo::ProgressText(UiPage(), liveChecks_->Checks().GetProgress(), words));
  if (wordProgress_ && wordProgress_->Stats()) {
    const tralvo::WordStats& w = *wordProgress_->Stats();
    const QString translated = QString::fromStdString(tralvo::GroupedNumber(w.translated.words));
    const QString total = QString::fromStdString(tralvo::GroupedNumber(w.total.words));
    text += QStringLiteral(" \u00B7 ") + tralvo::qt::FromBytes(UiPage(), GetText("CHK_PROGRESS_WORDS")).arg(translated, total);
  }
  progressLabel_->setText(text);
}

void TForm1::ChecksUpdated(const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all) {
  const tralvo::TranslationChecks& checks = liveChecks_->Checks();
  findingMarks_->Update(checks, spans, all, liveChecks_->Changes());
  const bool document = liveChecks_->HasResult();
  if (!checksPane_) {
    if (!document) return;
    CreateChecksPane();
  }
  // A re-check of changed lines moves only the rows it changed; a full
  // check comes with its list made.
  if (!all) {
    checksPane_->Follow(checks, liveChecks_->Changes());
  } else if (auto listed = liveChecks_->TakeListed()) {
    checksPane_->ShowList(std::move(*listed), checks.Options().Page());
  } else {
    checksPane_->Show(checks);
  }
  // The message of a finding that an edit fixed goes with it.
  if (findingNote_.Showing()) ShowCaretFinding();
  ShowProgress();
  listModel_->StatesChanged();
  // Rows vanishing under the caret while one types would be odd: the
  // filter follows whole checks and its own switch.
  if (all) FilterTextIdList();
}

void TForm1::ShowCaretFinding() {
  if (!liveChecks_->HasResult()) return;
  int line = 0, index = 0;
  Memo2->getCursorPosition(&line, &index);
  const QString message = findingMarks_->MessageAt(liveChecks_->Checks(), line + 1);
  if (message.isEmpty()) findingNote_.Clear();
  else findingNote_.Show(message);
}

void TForm1::FilterTextIdList() {
  if (!toDoOnly_) return;
  const bool only = toDoOnly_->isChecked();
  // With nothing hidden, a million rows need no walk after every full check.
  if (!only && !idRowsHidden_) return;
  idRowsHidden_ = only;
  const auto& ids = listModel_->Ids();
  ListBox1->setUpdatesEnabled(false);
  for (int row = 0; row < static_cast<int>(ids.size()); ++row)
    ListBox1->setRowHidden(row, only && liveChecks_->HasResult() &&
                                    liveChecks_->Checks().StateOf(ids[static_cast<std::size_t>(row)]) ==
                                        tralvo::IdState::Done);
  ListBox1->setUpdatesEnabled(true);
}

void TForm1::GoToTranslationLine(int line, int column) {
  const long lines = Memo2->SendScintilla(S::SCI_GETLINECOUNT);
  if (line < 1 || line > lines) return;
  const long start = Memo2->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
  const long end = Memo2->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
  long at = Memo2->SendScintilla(S::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), static_cast<long>(column - 1));
  if (at < start || at > end) at = end;
  Memo2->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(at));
  Memo2->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0, line - 4)));
  remark_view::ShowRemarksAbove(Memo2, remark_view::IdLineAtOrAbove(Memo2, line - 1), line - 1);
  if (Memo2->isEnabled()) Memo2->setFocus();
  Memo2Click();
}

void TForm1::ShowFinding(const tralvo::Finding& f) {
  if (f.inOriginal) {
    // A Text-ID the translation lacks: its place in the original.
    const long start = Memo1->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(f.line - 1));
    const long end = Memo1->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(f.line - 1));
    Memo1->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(start), end);
    Memo1->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0, f.line - 2)));
    return;
  }
  GoToTranslationLine(f.line, f.column);
  // The original's entry of the same Text-ID, above.
  if (!f.textId.empty()) {
    const QByteArray target = tralvo::qt::ToPaneUtf8(original_->Page(), "[" + f.textId + "]");
    const long at = FindInPane(Memo1, target);
    if (at >= 0) {
      Memo1->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(at + 1), at + target.size() - 1);
      const long line = Memo1->SendScintilla(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at));
      Memo1->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, line - 1)));
    }
  }
}

void TForm1::GoToNext(bool untranslated, bool forward) {
  // From the caret as it is when the checks are current.
  liveChecks_->WhenCurrent([this, untranslated, forward] {
    RunCommand([this, untranslated, forward] {
      if (!liveChecks_->HasResult()) return;
      const int line = editor_->CaretLine();
      const tralvo::TranslationChecks& checks = liveChecks_->Checks();
      const int target = untranslated ? checks.NextUntranslated(line, forward) : checks.NextFinding(line, forward);
      if (!untranslated) OpenChecksPane();
      if (target) {
        GoToTranslationLine(target, 1);
        SelectIdOfLine(target);
      }
    });
  });
}

void TForm1::NextFinding1Click() { GoToNext(false, true); }
void TForm1::PreviousFinding1Click() { GoToNext(false, false); }
void TForm1::NextUntranslated1Click() { GoToNext(true, true); }
void TForm1::PreviousUntranslated1Click() { GoToNext(true, false); }

void TForm1::ShowMissingIdsInChecksPane() {
  liveChecks_->WhenCurrent([this] {
    RunCommand([this] {
      if (!liveChecks_->HasResult()) return;
      if (!checksPane_) CreateChecksPane();
      OpenChecksPane();
      checksPane_->ShowMissingIds(liveChecks_->Checks());
      liveChecks_->SetLister(ListerOf(checksPane_->Filter()));
    });
  });
}
