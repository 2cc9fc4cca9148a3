#include "ui/editor/pane_text.h"

#include <Qsci/qsciscintilla.h>

#include <cstring>

namespace {

using S = QsciScintillaBase;

void ReplacePaneText(QsciScintilla* pane, const char* text, long length) {
  PaneFiller fill(pane, length);
  fill.Append(text, length);
}

}  // namespace

// The pane's buffers are sized for the whole text first, so that they do not
// grow (and fault in fresh pages, or copy the text) step by step.
PaneFiller::PaneFiller(QsciScintilla* pane, long length)
    : pane_(pane), readOnly_(pane->isReadOnly()), collecting_(pane->SendScintilla(S::SCI_GETUNDOCOLLECTION)) {
  pane->setReadOnly(false);
  pane->SendScintilla(S::SCI_SETUNDOCOLLECTION, 0L);
  pane->SendScintilla(S::SCI_SETTEXT, 0UL, "");
  // An editable pane also gets room to type in: Scintilla would make its
  // buffer just as big as the text and grow it (a copy of the whole text) a
  // few keys later, a pause of a quarter of a second in a 46 MB translation.
  // A sixteenth of the text (megabytes of typing in a big one) is room
  // enough; the room is memory held, once for the text and once for its
  // styles.
  const long room = readOnly_ ? length + 1 : length + length / 16 + 65536;
  pane->SendScintilla(S::SCI_ALLOCATE, static_cast<unsigned long>(room));
}

void PaneFiller::Append(const char* text, long length) {
  if (length > 0) pane_->SendScintilla(S::SCI_APPENDTEXT, static_cast<unsigned long>(length), text);
}

PaneFiller::~PaneFiller() {
  pane_->SendScintilla(S::SCI_EMPTYUNDOBUFFER);
  pane_->SendScintilla(S::SCI_SETUNDOCOLLECTION, collecting_);
  pane_->setReadOnly(readOnly_);
}

void SetPaneText(QsciScintilla* pane, const QByteArray& utf8) { ReplacePaneText(pane, utf8.constData(), utf8.size()); }

void CopyPaneText(QsciScintilla* from, QsciScintilla* to) {
  const QByteArrayView text = PaneView(from);
  ReplacePaneText(to, text.data(), text.size());
}

void UseUnstyledDocument(QsciScintilla* pane) {
  // A pane that is never coloured keeps no style byte per character: a
  // document of its own without them (half the memory of a big original).
  auto* document = reinterpret_cast<void*>(
      pane->SendScintilla(S::SCI_CREATEDOCUMENT, 0UL, static_cast<long>(S::SC_DOCUMENTOPTION_STYLES_NONE)));
  pane->SendScintilla(S::SCI_SETDOCPOINTER, 0UL, document);
  pane->SendScintilla(S::SCI_RELEASEDOCUMENT, 0UL, document);  // the pane holds it now
}

QByteArrayView PaneView(QsciScintilla* pane) {
  const long length = pane->SendScintilla(S::SCI_GETLENGTH);
  return QByteArrayView(reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETCHARACTERPOINTER)), length);
}

QByteArray PaneUtf8(QsciScintilla* pane) { return PaneView(pane).toByteArray(); }

long FindInPane(QsciScintilla* pane, const QByteArray& utf8) {
  // A plain byte search: Scintilla's own search walks the text a character
  // at a time, some tens of milliseconds in a text of a few megabytes. An
  // exact match of valid UTF-8 starts on a character, as Scintilla's does.
  if (utf8.isEmpty()) return -1;
  const QByteArrayView text = PaneView(pane);
  const void* at =
      memmem(text.data(), static_cast<std::size_t>(text.size()), utf8.constData(), static_cast<std::size_t>(utf8.size()));
  return at ? static_cast<long>(static_cast<const char*>(at) - text.data()) : -1;
}
