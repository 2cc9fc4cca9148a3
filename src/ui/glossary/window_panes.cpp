/*
 * Helpers shared by the window's pane code: reading one pane line without its line end, as UTF-8
 * or as code-page bytes; the two code pages; and the search upward from the translation's caret
 * for the nearest Text-ID line.
 */
#include "ui/glossary/window_panes.h"

#include <Qsci/qsciscintilla.h>

#include "checks/lng_entries.h"
#include "text/lng_lines.h"
#include "ui/checks/live_checks.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"

QByteArray PaneLineUtf8(QsciScintilla* pane, long line) {
  QByteArray text = pane->text(static_cast<int>(line)).toUtf8();
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  return text;
}

std::string PaneLineBytes(const tralvo::CodePage& page, QsciScintilla* pane, long line) {
  return tralvo::qt::Utf8ToBytesForDisplay(page, PaneLineUtf8(pane, line));
}

const tralvo::CodePage& WindowPanes::TextPage() const { return checks->Checks().Options().Page(); }
const tralvo::CodePage& WindowPanes::UiPage() const { return dialogs->Page(); }

long CaretTextIdLine(const tralvo::CodePage& page, QsciScintilla* translation, std::string& id) {
  using S = QsciScintillaBase;
  const long caret = translation->SendScintilla(
      S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(translation->SendScintilla(S::SCI_GETCURRENTPOS)));
  for (long l = caret; l >= 0 && caret - l < 200; --l) {
    const std::string line = PaneLineBytes(page, translation, l);
    if (tralvo::IsTextIdLine(line)) {
      id = std::string(tralvo::IdOfLine(line));
      return l;
    }
  }
  return -1;
}
