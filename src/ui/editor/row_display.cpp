#include "ui/editor/row_display.h"

#include <Qsci/qsciscintilla.h>

namespace {
using S = QsciScintillaBase;
}

RowDisplay::RowDisplay(QsciScintilla* original, QObject* parent) : QObject(parent), original_(original) {}

bool RowDisplay::Show(int row) {
  // Scintilla's own line index splits lines at CR LF, CR and LF as the
  // loaders do; only a final line break makes an empty last line there and
  // none for the loaders. (A table of the original's lines of its own,
  // built on the first key after an open, cost that key a quarter of a
  // second in a 3,000,000-line original.)
  const long length = original_->SendScintilla(S::SCI_GETLENGTH);
  long lines = length > 0 ? original_->SendScintilla(S::SCI_GETLINECOUNT) : 0;
  if (length > 0) {
    const long last = original_->SendScintilla(S::SCI_GETCHARAT, static_cast<unsigned long>(length - 1));
    if (last == '\n' || last == '\r') --lines;
  }
  if (row < 1 || row > lines) {
    original_->SendScintilla(S::SCI_GOTOPOS, length);
    return false;
  }
  const long start = original_->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row - 1));
  const long end = original_->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(row - 1));
  original_->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(start), end);
  return true;
}
