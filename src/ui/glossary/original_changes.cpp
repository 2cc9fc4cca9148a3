/*
 * Shows, in the original pane, how the entry at the translation's caret differs from the text its
 * review mark kept, and deletes such marks when the change is cosmetic. CaretEntry finds the
 * Text-ID line above the caret, the mark among the "[>" lines just above it, and the entry's
 * current text in the original pane. Refresh clears what was drawn, then walks a word diff of the
 * two texts, filling indicator 13 over added words and annotating the last line the walk reaches
 * with the previous text. Refresh runs on every caret move and every finished check. AcceptAtCaret
 * and AcceptAll delete whole mark lines in the translation and then call Refresh. added_,
 * previous_ and annotatedLine_ describe what is on screen, so Clear has to run before anything new
 * is drawn.
 */
#include "ui/glossary/original_changes.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "checks/line_table.h"
#include "checks/lng_entries.h"
#include "glossary/cosmetic_change.h"
#include "io/messages.h"
#include "language/item_line.h"
#include "text/lng_lines.h"
#include "ui/checks/live_checks.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"

namespace {

using S = QsciScintillaBase;

// Scintilla positions count UTF-8 bytes, so code-page bytes are converted to text and then to
// UTF-8 before they are measured; a one-byte character that becomes a two-byte UTF-8 sequence
// counts 2.
long Utf8Length(const tralvo::CodePage& page, std::string_view bytes) {
  return static_cast<long>(tralvo::qt::FromBytes(page, bytes).toUtf8().size());
}

// The previous text as shown: dropped words struck through (a combining
// stroke after each character), so the annotation reads as one text.
QString Struck(const QString& text) {
  QString out;
  for (const QChar c : text) {
    out += c;
    // U+0336 is the combining long stroke overlay; it is not added after a line break, so no
    // stroke starts the next line.
    if (c != QLatin1Char('\n')) out += QChar(0x0336);
  }
  return out;
}

}  // namespace

// The window is the QObject parent, so this object is destroyed along with the window.
OriginalChanges::OriginalChanges(Parts parts, QMenu* lngMenu) : QObject(parts.window), parts_(std::move(parts)) {
  QsciScintilla* original = parts_.original;
  // The added words get a translucent full box drawn under the text, so the letters stay readable.
  original->SendScintilla(S::SCI_INDICSETSTYLE, static_cast<unsigned long>(kAddedIndicator), static_cast<long>(S::INDIC_FULLBOX));
  original->SendScintilla(S::SCI_INDICSETFORE, static_cast<unsigned long>(kAddedIndicator), 0x40C040L);  // BGR: green
  original->SendScintilla(S::SCI_INDICSETALPHA, static_cast<unsigned long>(kAddedIndicator), 90L);
  original->SendScintilla(S::SCI_INDICSETUNDER, static_cast<unsigned long>(kAddedIndicator), 1L);
  original->SendScintilla(S::SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(S::ANNOTATION_BOXED));
  // The diff follows the caret and each finished check, since either one can change which entry
  // and mark apply.
  connect(parts_.translation, &QsciScintilla::cursorPositionChanged, this, [this] { Refresh(); });
  connect(parts_.checks, &LiveChecks::checked, this, [this] { Refresh(); });

  auto* key = new QAction(parts_.window);
  key->setObjectName(QStringLiteral("AcceptCosmeticAtCaret"));
  key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  // A window-wide context lets Ctrl+Shift+A work whichever pane has the focus.
  key->setShortcutContext(Qt::WindowShortcut);
  connect(key, &QAction::triggered, this, [this] { AcceptAtCaret(); });
  parts_.window->addAction(key);

  // LNG > Accept Cosmetic Changes, labelled from its Text-ID.
  if (QMenu* lng = lngMenu) {
    QAction* item = lng->addAction(QString());
    item->setObjectName(QStringLiteral("AcceptCosmetic1"));
    item->setProperty("tralvoOutsideWalk", true);
    connect(item, &QAction::triggered, this, [this] { AcceptAll(); });
    // The caption and hint are read again in the module's UI code page each time the menu opens,
    // so a change of language module shows the next time.
    connect(lng, &QMenu::aboutToShow, item, [this, item] {
      const tralvo::ItemLine line = tralvo::SplitItemLine(parts_.text("ACCEPT_COSMETIC"));
      item->setText(tralvo::qt::FromBytes(parts_.UiPage(), line.caption));
      item->setStatusTip(tralvo::qt::FromBytes(parts_.UiPage(), line.hint));
    });
  }
}

OriginalChanges::Entry OriginalChanges::CaretEntry() const {
  Entry entry;
  // Without a check result there is nothing to compare, and markLine stays -1.
  if (!parts_.checks->HasResult()) return entry;
  QsciScintilla* t = parts_.translation;
  std::string id;
  const long idLine = CaretTextIdLine(parts_.TextPage(), t, id);
  if (idLine < 0) return entry;
  for (long l = idLine - 1; l >= 0 && idLine - l < 20; --l) {
    const std::string line = PaneLineBytes(parts_.TextPage(), t, l);
    if (line.rfind("[>", 0) != 0) break;
    if (auto was = tralvo::ReviewChangedWas(line)) {
      entry.markLine = static_cast<int>(l);
      entry.was = std::move(*was);
      break;
    }
  }
  // Nothing below runs without a mark.
  if (entry.markLine < 0) return entry;
  entry.originalLine = parts_.checks->Checks().OriginalLineOf(id);
  if (entry.originalLine < 0) {
    // markLine is reset because callers only test markLine; an ID missing from the original must
    // read as no entry.
    entry.markLine = -1;
    return entry;
  }
  // The entry's text by the lookup's rule, its lines joined as the mark keeps them.
  QsciScintilla* o = parts_.original;
  const long lines = o->SendScintilla(S::SCI_GETLINECOUNT);
  std::vector<std::string> text;
  // The first line after the original's Text-ID is always taken. Each later line ends the text if
  // it starts with '[' and has at least two bytes, or if it equals the end line.
  for (long l = entry.originalLine + 1; l < lines; ++l) {
    std::string line = PaneLineBytes(parts_.TextPage(), o, l);
    if (l > entry.originalLine + 1 && ((line.size() >= 2 && line.front() == '[') || line == tralvo::kEndLine)) break;
    text.push_back(std::move(line));
  }
  while (text.size() > 1 && text.back().empty()) text.pop_back();
  // For example, the lines "a", "b" and "" join to "a\nb", with no line end after the last line.
  for (std::size_t i = 0; i < text.size(); ++i) entry.now += (i ? "\n" : "") + text[i];
  return entry;
}

void OriginalChanges::Clear() {
  QsciScintilla* o = parts_.original;
  if (!added_.empty()) {
    o->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kAddedIndicator));
    // The indicator is cleared over the whole document, and only when spans were recorded.
    o->SendScintilla(S::SCI_INDICATORCLEARRANGE, 0UL, o->SendScintilla(S::SCI_GETLENGTH));
    added_.clear();
  }
  // A null text removes the annotation from the line it was set on.
  if (annotatedLine_ >= 0) o->SendScintilla(S::SCI_ANNOTATIONSETTEXT, static_cast<unsigned long>(annotatedLine_), static_cast<const char*>(nullptr));
  annotatedLine_ = -1;
  previous_.clear();
}

void OriginalChanges::Refresh() {
  const Entry entry = CaretEntry();
  if (entry.markLine < 0) {
    // shownMark_ starts at -2, so the first refresh without an entry still clears. After that it
    // is -1, and further refreshes without an entry skip Clear.
    if (shownMark_ != -1) Clear();
    shownMark_ = -1;
    return;
  }
  // The pane is cleared even when the mark is the same, because the entry's text may have changed
  // since it was drawn.
  Clear();
  shownMark_ = entry.markLine;
  const tralvo::CodePage& page = parts_.checks->Checks().Options().Page();
  QsciScintilla* o = parts_.original;
  o->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kAddedIndicator));
  // Walks the new text through the pane: line by line, a column in bytes.
  long line = entry.originalLine + 1;
  std::string lineText = PaneLineBytes(parts_.TextPage(), o, line);
  std::size_t column = 0;
  // advance walks a part through the pane one line segment at a time. A segment starts at the
  // line's position plus the UTF-8 length of the bytes before column: on the line "ab cd" with
  // column 3, it starts 3 past the line start. A '\n' moves to the next line, reads it again and
  // resets column.
  const auto advance = [&](std::string_view part, bool mark) {
    std::size_t i = 0;
    while (i < part.size()) {
      const std::size_t end = std::min(part.find('\n', i), part.size());
      const long at = o->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) +
                      Utf8Length(page, std::string_view(lineText).substr(0, column));
      const long length = Utf8Length(page, part.substr(i, end - i));
      // Empty segments, such as a part that starts with '\n', are not recorded as spans.
      if (mark && length > 0) {
        added_.push_back({at, at + length});
        o->SendScintilla(S::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at), length);
      }
      column += end - i;
      i = end;
      if (i < part.size()) {  // a line break
        ++i;
        lineText = PaneLineBytes(parts_.TextPage(), o, ++line);
        column = 0;
      }
    }
  };
  QString previous;
  for (const tralvo::WordDiffPart& part : tralvo::WordDiff(page, entry.was, entry.now)) {
    const QString text = tralvo::qt::FromBytes(page, part.text);
    switch (part.kind) {
      // Same parts move through the pane and go into the previous text. Added parts move and are
      // marked but are left out of the previous text. Deleted parts are not in the pane, so they
      // only appear struck through.
      case tralvo::WordDiffPart::Kind::Same: advance(part.text, false), previous += text; break;
      case tralvo::WordDiffPart::Kind::Added: advance(part.text, true); break;
      case tralvo::WordDiffPart::Kind::Deleted: previous += Struck(text); break;
    }
  }
  previous_ = previous;
  // The annotation hangs under the line where the walk of the new text ended.
  annotatedLine_ = static_cast<int>(line);
  const QByteArray utf8 = previous.toUtf8();
  o->SendScintilla(S::SCI_ANNOTATIONSETTEXT, static_cast<unsigned long>(annotatedLine_), utf8.constData());
  o->SendScintilla(S::SCI_ANNOTATIONSETSTYLE, static_cast<unsigned long>(annotatedLine_), static_cast<long>(S::STYLE_DEFAULT));
}

bool OriginalChanges::AcceptAtCaret() {
  const Entry entry = CaretEntry();
  // A mark that is not cosmetic is left in place, and the shortcut does nothing.
  if (entry.markLine < 0 || !tralvo::IsCosmeticChange(parts_.checks->Checks().Options().Page(), entry.was, entry.now))
    return false;
  QsciScintilla* t = parts_.translation;
  // The range runs from the start of the mark line to the start of the next line, so the line end
  // goes too.
  const long from = t->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(entry.markLine));
  const long to = t->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(entry.markLine + 1));
  t->SendScintilla(S::SCI_BEGINUNDOACTION);
  t->SendScintilla(S::SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
  t->SendScintilla(S::SCI_ENDUNDOACTION);
  // Refresh redraws the diff for whatever entry the caret now sits in.
  Refresh();
  return true;
}

int OriginalChanges::AcceptAll() {
  std::string original, translation;
  // Characters without a byte only stand in the marks' neighbourhood here, never in what is removed.
  original = tralvo::qt::ToBytesForDisplay(parts_.TextPage(), parts_.original->text());
  translation = tralvo::qt::ToBytesForDisplay(parts_.TextPage(), parts_.translation->text());
  const tralvo::CodePage& page = parts_.checks->Checks().Options().Page();
  // CosmeticReviewMarks answers the translation's line numbers of the marks to delete, computed on
  // byte copies of both whole texts.
  const std::vector<int> marks =
      tralvo::CosmeticReviewMarks(page, tralvo::LineTable(std::move(original)), tralvo::LineTable(std::move(translation)));
  const std::string caption = tralvo::SplitItemLine(parts_.text("ACCEPT_COSMETIC")).caption;
  if (marks.empty()) {
    tralvo::ShowMessageBox(*parts_.dialogs, caption, parts_.text("ACCEPT_COSMETIC_NONE"));
    return 0;
  }
  std::string question = parts_.text("ACCEPT_COSMETIC_ASK");
  // Only the first "%d" in the question is replaced by the count.
  if (const auto at = question.find("%d"); at != std::string::npos) question.replace(at, 2, std::to_string(marks.size()));
  // Any answer other than Yes leaves the text unchanged and answers 0.
  if (parts_.dialogs->Ask(caption, question, false) != tralvo::Answer::Yes) return 0;
  QsciScintilla* t = parts_.translation;
  // One undo action wraps every deletion, so a single undo brings back all the marks.
  t->SendScintilla(S::SCI_BEGINUNDOACTION);
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) {  // from the end: the lines above keep their numbers
    const long from = t->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(*it));
    const long to = t->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(*it + 1));
    t->SendScintilla(S::SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
  }
  t->SendScintilla(S::SCI_ENDUNDOACTION);
  Refresh();
  return static_cast<int>(marks.size());
}
