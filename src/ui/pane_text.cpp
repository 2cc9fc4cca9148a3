#include "pane_text.h"

#include <Qsci/qsciscintilla.h>

#include <cstring>

namespace {

using S = QsciScintillaBase;

// Replaces the whole text, unrecorded, with the pane's buffers sized for it
// first, so that they do not grow (and fault in fresh pages) step by step.
void ReplacePaneText(QsciScintilla* pane, const char* text, long length) {
  const bool readOnly = pane->isReadOnly();
  pane->setReadOnly(false);
  const long collecting = pane->SendScintilla(S::SCI_GETUNDOCOLLECTION);
  pane->SendScintilla(S::SCI_SETUNDOCOLLECTION, 0L);
  pane->SendScintilla(S::SCI_SETTEXT, 0UL, "");
  // An editable pane also gets room to type in: Scintilla would make its
  // buffer just as big as the text and grow it (a copy of the whole text) a
  // few keys later, a pause of a quarter of a second in a 46 MB translation.
  const long room = readOnly ? length + 1 : length + length / 6 + 4096;
  pane->SendScintilla(S::SCI_ALLOCATE, static_cast<unsigned long>(room));
  pane->SendScintilla(S::SCI_APPENDTEXT, static_cast<unsigned long>(length), text);
  pane->SendScintilla(S::SCI_EMPTYUNDOBUFFER);
  pane->SendScintilla(S::SCI_SETUNDOCOLLECTION, collecting);
  pane->setReadOnly(readOnly);
}

}  // namespace

void SetPaneText(QsciScintilla* pane, const QByteArray& utf8) { ReplacePaneText(pane, utf8.constData(), utf8.size()); }

void CopyPaneText(QsciScintilla* from, QsciScintilla* to) {
  const long length = from->SendScintilla(S::SCI_GETLENGTH);
  ReplacePaneText(to, reinterpret_cast<const char*>(from->SendScintilla(S::SCI_GETCHARACTERPOINTER)), length);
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
