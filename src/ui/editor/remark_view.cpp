/*
 * Finds a Text-ID's ID line and the "[>" remark lines above it by reading each line's first two
 * characters through Scintilla, and scrolls the pane so those remarks show. IdLineAtOrAbove walks
 * up to the ID line, RemarkTop walks from there over the remarks, and ShowRemarksAbove scrolls to
 * RemarkTop's line; each walk stops after kLongestWalk lines.
 */
#include "ui/editor/remark_view.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace remark_view {

namespace {

using S = QsciScintillaBase;
// Entries and remark blocks are short; a walk never costs a key its time.
constexpr int kLongestWalk = 200;

// The line's first two characters (ASCII in every code page's UTF-8).
std::pair<char, char> Start(QsciScintilla* pane, int line) {
  const long at = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  // A line shorter than two characters gives '\0' for what it lacks, so an empty line is neither a
  // remark nor an ID line.
  const char a = end > at ? static_cast<char>(pane->SendScintilla(S::SCI_GETCHARAT, static_cast<unsigned long>(at))) : '\0';
  const char b = end > at + 1 ? static_cast<char>(pane->SendScintilla(S::SCI_GETCHARAT, static_cast<unsigned long>(at + 1))) : '\0';
  return {a, b};
}

bool IsRemark(QsciScintilla* pane, int line) { return Start(pane, line) == std::pair<char, char>('[', '>'); }
bool IsIdLine(QsciScintilla* pane, int line) {
  const auto [a, b] = Start(pane, line);
  return a == '[' && b != '>' && b != '\0';
}

}  // namespace

int IdLineAtOrAbove(QsciScintilla* pane, int line) {
  for (int l = line; l >= 0 && line - l < kLongestWalk; --l) {
    if (IsIdLine(pane, l)) return l;
    if (IsRemark(pane, l)) return -1;  // before the entry's ID line: not in an entry
  }
  return -1;
}

int RemarkTop(QsciScintilla* pane, int idLine) {
  int top = idLine;
  while (top > 0 && idLine - top < kLongestWalk && IsRemark(pane, top - 1)) --top;
  return top;
}

void ShowRemarksAbove(QsciScintilla* pane, int idLine, int keep) {
  if (idLine < 0) return;
  const int top = RemarkTop(pane, idLine);
  // Document lines and visible lines differ where lines wrap or fold, so both directions are
  // converted.
  const long first = pane->SendScintilla(S::SCI_DOCLINEFROMVISIBLE, pane->SendScintilla(S::SCI_GETFIRSTVISIBLELINE));
  if (top >= first) return;
  const long onScreen = std::max(1L, pane->SendScintilla(S::SCI_LINESONSCREEN));
  // Scrolling to top would push keep off the screen; e.g. top 10, keep 40 and 30 lines on screen:
  // 30 >= 30, the view is left as it is.
  if (keep - top >= onScreen) return;
  pane->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, pane->SendScintilla(S::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(top)));
}

}  // namespace remark_view
