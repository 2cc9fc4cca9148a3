#include "ui/glossary/window_panes.h"

#include <Qsci/qsciscintilla.h>

#include "checks/lng_entries.h"
#include "text/lng_lines.h"
#include "ui/platform/code_page_qt.h"

QByteArray PaneLineUtf8(QsciScintilla* pane, long line) {
  QByteArray text = pane->text(static_cast<int>(line)).toUtf8();
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  return text;
}

std::string PaneLineBytes(QsciScintilla* pane, long line) { return tralvo::qt::Utf8ToBytesForDisplay(PaneLineUtf8(pane, line)); }

long CaretTextIdLine(QsciScintilla* translation, std::string& id) {
  using S = QsciScintillaBase;
  const long caret = translation->SendScintilla(
      S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(translation->SendScintilla(S::SCI_GETCURRENTPOS)));
  for (long l = caret; l >= 0 && caret - l < 200; --l) {
    const std::string line = PaneLineBytes(translation, l);
    if (tralvo::IsTextIdLine(line)) {
      id = std::string(tralvo::IdOfLine(line));
      return l;
    }
  }
  return -1;
}
