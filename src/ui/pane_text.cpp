#include "pane_text.h"

#include <Qsci/qsciscintilla.h>

void SetPaneText(QsciScintilla* pane, const QByteArray& utf8) {
  const bool readOnly = pane->isReadOnly();
  pane->setReadOnly(false);
  const long collecting = pane->SendScintilla(QsciScintillaBase::SCI_GETUNDOCOLLECTION);
  pane->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  // Room to type in: Scintilla would make an editable pane's buffer just as
  // big as the text and grow it (a copy of the whole text) a few keys later,
  // a pause of a quarter of a second in a 46 MB translation.
  if (!readOnly)
    pane->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + utf8.size() / 6 + 4096));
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
  if (utf8.isEmpty()) return -1;
  pane->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
  pane->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, 0L);
  pane->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  return pane->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<unsigned long>(utf8.size()),
                             utf8.constData());
}
