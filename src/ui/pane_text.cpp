#include "pane_text.h"

#include <Qsci/qsciscintilla.h>

#include <cstring>

void SetPaneText(QsciScintilla* pane, const QByteArray& utf8) {
  const bool readOnly = pane->isReadOnly();
  pane->setReadOnly(false);
  const long collecting = pane->SendScintilla(QsciScintillaBase::SCI_GETUNDOCOLLECTION);
  pane->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  pane->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, utf8.constData());
  pane->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  pane->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, collecting);
  pane->setReadOnly(readOnly);
}

QByteArray PaneUtf8(QsciScintilla* pane) {
  const long length = pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const auto* text = reinterpret_cast<const char*>(
      pane->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  return QByteArray(text, length);
}

long FindInPane(QsciScintilla* pane, const QByteArray& utf8) {
  // A plain byte search: Scintilla's own search walks the text a character
  // at a time, some tens of milliseconds in a text of a few megabytes. An
  // exact match of valid UTF-8 starts on a character, as Scintilla's does.
  if (utf8.isEmpty()) return -1;
  const auto length = static_cast<std::size_t>(pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  const void* at = memmem(text, length, utf8.constData(), static_cast<std::size_t>(utf8.size()));
  return at ? static_cast<long>(static_cast<const char*>(at) - text) : -1;
}
