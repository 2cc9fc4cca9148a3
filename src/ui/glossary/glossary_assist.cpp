/*
 * Links a glossary and a rules file to the editor window. The constructor sets up a dotted
 * indicator and dwell tooltips in the original pane, the Alt+1 to Alt+9 actions and the two
 * Preferences items. Each caret move in the translation calls Refresh, which takes the Text-ID at
 * the caret, finds its line in the original through the checks, and underlines glossary matches in
 * the lines after it, recording them in terms_ for InsertTerm and TooltipAt. A chosen glossary or
 * rules file reaches the live checks through ApplyToChecks.
 */
#include "ui/glossary/glossary_assist.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QFile>
#include <QKeySequence>
#include <QToolTip>
#include <QWidget>

#include "glossary/glossary.h"
#include "glossary/glossary_choice.h"
#include "glossary/rules_file.h"
#include "io/messages.h"
#include "language/item_line.h"
#include "text/lng_lines.h"
#include "checks/lng_entries.h"
#include "ui/checks/live_checks.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"

namespace {

using S = QsciScintillaBase;

}  // namespace

GlossaryAssist::GlossaryAssist(Parts parts) : QObject(parts.window), parts_(std::move(parts)) {
  QsciScintilla* original = parts_.original;
  original->SendScintilla(S::SCI_INDICSETSTYLE, static_cast<unsigned long>(kTermIndicator), static_cast<long>(S::INDIC_DOTS));
  original->SendScintilla(S::SCI_INDICSETFORE, static_cast<unsigned long>(kTermIndicator), 0xB06000L);  // BGR: blue
  // After 400 ms over the original, SCN_DWELLSTART hands its position to TooltipAt.
  original->SendScintilla(S::SCI_SETMOUSEDWELLTIME, 400L);
  connect(original, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
    const QString tip = TooltipAt(position);
    // An empty tip means no term under the mouse, and no tooltip shows.
    if (!tip.isEmpty()) QToolTip::showText(parts_.original->viewport()->mapToGlobal(QPoint(x, y)), tip, parts_.original);
  });
  connect(original, &QsciScintillaBase::SCN_DWELLEND, this, [](int, int, int) { QToolTip::hideText(); });
  // Each caret move runs Refresh; it returns early while the caret's entry stays the same.
  connect(parts_.translation, &QsciScintilla::cursorPositionChanged, this, [this] { Refresh(); });
  // Alt+1 ... Alt+9: keys without menu items, like the other keys of the checks.
  for (int n = 1; n <= 9; ++n) {
    auto* action = new QAction(parts_.window);
    action->setObjectName(QStringLiteral("InsertTerm%1").arg(n));
    // Key_0 + n gives the digit keys 1 to 9; the window context lets them work wherever the focus
    // is in the window.
    action->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + n)));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, n] { InsertTerm(n); });
    parts_.window->addAction(action);
  }
  // Preferences > Glossary... and Rules File..., labelled from their Text-IDs.
  if (QMenu* preferences = parts_.preferences) {
    const auto add = [&](const char* name, const char* textId, void (GlossaryAssist::*run)()) {
      QAction* item = preferences->addAction(QString());
      item->setObjectName(QString::fromLatin1(name));
      item->setProperty("tralvoOutsideWalk", true);
      connect(item, &QAction::triggered, this, [this, run] { (this->*run)(); });
      // Caption and hint are read from their Text-IDs each time the menu opens, so they follow the
      // current UI texts.
      connect(preferences, &QMenu::aboutToShow, item, [this, item, textId] {
        const tralvo::ItemLine line = tralvo::SplitItemLine(parts_.text(textId));
        item->setText(tralvo::qt::FromBytes(parts_.UiPage(), line.caption));
        item->setStatusTip(tralvo::qt::FromBytes(parts_.UiPage(), line.hint));
      });
    };
    add("Glossary1", "GLOSSARY_MENU", &GlossaryAssist::ChooseGlossary);
    add("RulesFile1", "RULES_MENU", &GlossaryAssist::ChooseRules);
  }
}

GlossaryAssist::~GlossaryAssist() = default;

void GlossaryAssist::LoadChoice() {
  const tralvo::GlossaryChoice choice = tralvo::GlossaryChoice::Read(parts_.choiceFolder);
  std::string error;
  // The error text is not shown; a glossary that fails to load leaves glossary_ empty.
  if (!choice.glossary.empty()) glossary_ = tralvo::Glossary::Load(choice.glossary, error, choice.language);
  if (!choice.rules.empty()) rules_ = tralvo::RulesFile::Load(choice.rules, error);
  // The checks are told only when at least one of the two is loaded.
  if (glossary_ || rules_) ApplyToChecks();
}

void GlossaryAssist::ChooseGlossary() {
  const QString path = parts_.dialogs->OpenFileName({QStringLiteral("Glossaries (*.csv *.tbx);;All files (*)"), QString(), QString()});
  // The choice is read for the language the glossary load needs, and kept to be written back with
  // the new path.
  tralvo::GlossaryChoice choice = tralvo::GlossaryChoice::Read(parts_.choiceFolder);
  if (path.isEmpty()) return;
  std::string error;
  const std::string file = QFile::encodeName(path).toStdString();
  auto glossary = tralvo::Glossary::Load(file, error, choice.language);
  if (!glossary) {
    tralvo::ShowMessageBox(*parts_.dialogs, "$W" + parts_.text("GLOSSARY_MENU"), error);
    return;
  }
  choice.glossary = file;
  int writeError = 0;
  // The choice is written only when a folder is known; the outcome of the write does not stop the
  // glossary from being used.
  if (!parts_.choiceFolder.empty()) choice.Write(parts_.choiceFolder, writeError);
  SetGlossary(std::move(glossary));
}

void GlossaryAssist::ChooseRules() {
  const QString path = parts_.dialogs->OpenFileName({QStringLiteral("Rules (*.txt);;All files (*)"), QString(), QString()});
  if (path.isEmpty()) return;
  std::string error;
  const std::string file = QFile::encodeName(path).toStdString();
  auto rules = tralvo::RulesFile::Load(file, error);
  if (!rules) {
    tralvo::ShowMessageBox(*parts_.dialogs, "$W" + parts_.text("RULES_MENU"), error);
    return;
  }
  // Read anew so that only the rules path changes and the stored glossary path stays.
  tralvo::GlossaryChoice choice = tralvo::GlossaryChoice::Read(parts_.choiceFolder);
  choice.rules = file;
  int writeError = 0;
  if (!parts_.choiceFolder.empty()) choice.Write(parts_.choiceFolder, writeError);
  rules_ = std::move(rules);
  ApplyToChecks();
}

void GlossaryAssist::SetGlossary(std::shared_ptr<const tralvo::Glossary> glossary) {
  glossary_ = std::move(glossary);
  // -1 makes the next Refresh underline again even when the caret's entry is unchanged.
  entryLine_ = -1;
  ApplyToChecks();
  Refresh();
}

void GlossaryAssist::AddTo(tralvo::CheckOptions& options) const {
  options.glossary = glossary_;
  options.rules = rules_;
}

void GlossaryAssist::ApplyToChecks() {
  // The live checks' current options are copied and only glossary and rules replaced, so the other
  // settings stay.
  tralvo::CheckOptions options = parts_.checks->Checks().Options();
  AddTo(options);
  parts_.checks->SetOptions(std::move(options));
}

void GlossaryAssist::Clear() {
  // No terms means no indicator was filled, so there is nothing to clear.
  if (terms_.empty()) return;
  const long length = parts_.original->SendScintilla(S::SCI_GETLENGTH);
  parts_.original->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kTermIndicator));
  parts_.original->SendScintilla(S::SCI_INDICATORCLEARRANGE, 0UL, length);
  terms_.clear();
}

void GlossaryAssist::Refresh() {
  // Without a glossary or a check result the caret's entry cannot be placed in the original.
  if (!glossary_ || !parts_.checks->HasResult()) {
    Clear();
    entryLine_ = -1;
    return;
  }
  // The Text-ID of the caret's entry.
  std::string id;
  CaretTextIdLine(parts_.TextPage(), parts_.translation, id);
  const int originalLine = id.empty() ? -1 : parts_.checks->Checks().OriginalLineOf(id);
  // Same entry as last time: the underlines already stand.
  if (originalLine == entryLine_) return;
  Clear();
  entryLine_ = originalLine;
  if (originalLine < 0) return;
  QsciScintilla* o = parts_.original;
  const long lines = o->SendScintilla(S::SCI_GETLINECOUNT);
  parts_.original->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kTermIndicator));
  // At most 49 lines after the ID line are searched; the ID line itself is not.
  for (long l = originalLine + 1; l < lines && l < originalLine + 50; ++l) {
    const QByteArray text = PaneLineUtf8(o, l);
    // The first line after the ID line is searched even when it starts with '['.
    if (l > originalLine + 1 && text.size() >= 2 && text.startsWith('[')) break;  // the next entry
    const long start = o->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
    for (const auto& m : glossary_->Find(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
      // Match offsets are bytes within the line's UTF-8, added to the line's start position;
      // m.term becomes the term's index into the glossary.
      terms_.push_back({start + static_cast<long>(m.begin), start + static_cast<long>(m.end), m.term});
      o->SendScintilla(S::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(terms_.back().start),
                       terms_.back().end - terms_.back().start);
    }
  }
}

bool GlossaryAssist::InsertTerm(int n) {
  Refresh();
  // The n-th distinct term, in the order they appear.
  std::vector<std::size_t> seen;
  for (const Term& term : terms_)
    if (std::find(seen.begin(), seen.end(), term.index) == seen.end()) seen.push_back(term.index);
  // An n outside 1 to the count changes nothing and answers false.
  if (n < 1 || static_cast<std::size_t>(n) > seen.size()) return false;
  const tralvo::GlossaryTerm& term = glossary_->Terms()[seen[static_cast<std::size_t>(n) - 1]];
  if (term.translations.empty()) return false;
  // The first translation replaces the translation pane's selection, or goes in at the caret when
  // nothing is selected.
  parts_.translation->SendScintilla(S::SCI_REPLACESEL, 0UL, term.translations.front().c_str());
  return true;
}

QString GlossaryAssist::TooltipAt(long position) const {
  if (!glossary_) return {};
  for (const Term& term : terms_) {
    // Ranges are half-open: a term at 10..14 covers positions 10 to 13, and 14 belongs to what
    // follows.
    if (position < term.start || position >= term.end) continue;
    const tralvo::GlossaryTerm& g = glossary_->Terms()[term.index];
    // The tip reads the term, an arrow, the translations joined by ", " and the note in
    // parentheses, e.g. "file → Datei, Akte (noun)".
    QString tip = QString::fromUtf8(g.term) + QStringLiteral(" \u2192 ");
    for (std::size_t i = 0; i < g.translations.size(); ++i)
      tip += (i ? QStringLiteral(", ") : QString()) + QString::fromUtf8(g.translations[i]);
    if (!g.note.empty()) tip += QStringLiteral(" (") + QString::fromUtf8(g.note) + QLatin1Char(')');
    return tip;
  }
  return {};
}
