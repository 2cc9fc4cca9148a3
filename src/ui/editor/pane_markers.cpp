#include "ui/editor/pane_markers.h"

#include <Qsci/qsciscintilla.h>

namespace {
using S = QsciScintillaBase;
}

MarkerLinesGuard::MarkerLinesGuard(QsciScintilla* pane, unsigned markers)
    : pane_(pane), markers_(markers), lineCount_(pane->SendScintilla(S::SCI_GETLINECOUNT)) {
  for (int n = 0; n < 32; ++n) {
    if (!(markers_ & (1u << n))) continue;
    for (long line = pane_->SendScintilla(S::SCI_MARKERNEXT, 0UL, static_cast<long>(1u << n)); line >= 0;
         line = pane_->SendScintilla(S::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(1u << n)))
      saved_.emplace_back(n, line);
  }
}

MarkerLinesGuard::~MarkerLinesGuard() {
  if (!saved_.empty() && pane_->SendScintilla(S::SCI_GETLINECOUNT) == lineCount_) {
    for (int n = 0; n < 32; ++n)
      if (markers_ & (1u << n)) pane_->SendScintilla(S::SCI_MARKERDELETEALL, static_cast<unsigned long>(n));
    for (const auto& [n, line] : saved_)
      pane_->SendScintilla(S::SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(n));
  }
}
