#include "ui/editor/pane_markers.h"

#include <Qsci/qsciscintilla.h>

namespace {
using S = QsciScintillaBase;
}

namespace {

// The lines that hold any of the markers, in one walk over the lines: a
// walk per marker number costs ten walks of every line of a big text.
std::vector<long> MarkedLines(QsciScintilla* pane, unsigned markers) {
  std::vector<long> lines;
  for (long line = pane->SendScintilla(S::SCI_MARKERNEXT, 0UL, static_cast<long>(markers)); line >= 0;
       line = pane->SendScintilla(S::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(markers)))
    lines.push_back(line);
  return lines;
}

}  // namespace

MarkerLinesGuard::MarkerLinesGuard(QsciScintilla* pane, unsigned markers)
    : pane_(pane), markers_(markers), lineCount_(pane->SendScintilla(S::SCI_GETLINECOUNT)) {
  for (const long line : MarkedLines(pane_, markers_)) {
    const auto set = static_cast<unsigned>(pane_->SendScintilla(S::SCI_MARKERGET, static_cast<unsigned long>(line)));
    for (int n = 0; n < 32; ++n)
      if (set & markers_ & (1u << n)) saved_.emplace_back(n, line);
  }
}

MarkerLinesGuard::~MarkerLinesGuard() {
  if (saved_.empty() || pane_->SendScintilla(S::SCI_GETLINECOUNT) != lineCount_) return;
  // Only lines that hold a marker now lose it: the lines outside the edit,
  // and the line the edit's markers were moved to.
  for (const long line : MarkedLines(pane_, markers_))
    for (int n = 0; n < 32; ++n)
      if (markers_ & (1u << n))
        while (pane_->SendScintilla(S::SCI_MARKERGET, static_cast<unsigned long>(line)) & (1u << n))
          pane_->SendScintilla(S::SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(n));
  for (const auto& [n, line] : saved_)
    pane_->SendScintilla(S::SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(n));
}
