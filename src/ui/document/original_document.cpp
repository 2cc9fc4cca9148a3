/*
 * Makes the original's document read-only without undo collection; setting its name always emits
 * stateChanged.
 */
#include "ui/document/original_document.h"

#include <Qsci/qsciscintilla.h>

OriginalDocument::OriginalDocument(QObject* parent)
    : TextDocument(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE, parent) {
  Text()->setReadOnly(true);
  Text()->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
}

void OriginalDocument::SetName(const QString& name) {
  SetNameOnly(name);
  emit stateChanged();
}
