#include "row_display.h"

#include <Qsci/qsciscintilla.h>

#include <string_view>

namespace {
using S = QsciScintillaBase;
}

RowDisplay::RowDisplay(QsciScintilla* original, QObject* parent) : QObject(parent), original_(original) {
  connect(original_, &QsciScintilla::textChanged, this, [this] { stale_ = true; });
}

bool RowDisplay::Show(int row) {
  if (stale_) {
    // The table counts the original's lines by the loaders' rule (a final
    // line break makes no empty last line) and measures them in the pane's
    // own bytes.
    const auto* text = reinterpret_cast<const char*>(original_->SendScintilla(S::SCI_GETCHARACTERPOINTER));
    const std::string_view utf8(text, static_cast<std::size_t>(original_->SendScintilla(S::SCI_GETLENGTH)));
    rows_ = tralvo::OriginalRows::OfText(utf8);
    stale_ = false;
  }
  const std::optional<tralvo::TextRange> range = rows_.Row(row);
  if (!range) {
    original_->SendScintilla(S::SCI_GOTOPOS, original_->SendScintilla(S::SCI_GETLENGTH));
    return false;
  }
  // Scintilla splits lines at CR LF, CR and LF as the loaders do, so its
  // line start is the row's start whatever line breaks the file uses.
  const long start = original_->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row - 1));
  original_->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(start), start + static_cast<long>(range->length));
  return true;
}
