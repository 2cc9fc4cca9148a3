/*
 * Draws the live checks' findings into the translation pane. The constructor sets up two squiggle
 * indicators and two circle markers and adds the markers to margin 0. Update clears each given
 * span of 1-based lines with Clear and then marks, through Mark, each finding that FindingsInLines
 * returns for that span at Severity::Warning; MessageAt gives the first such finding's message for
 * a line. Clear and Mark turn 1-based lines and columns into 0-based Scintilla lines and
 * positions.
 */
#include "finding_marks.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "code_page_qt.h"

namespace {
using S = QsciScintillaBase;
}

FindingMarks::FindingMarks(QsciScintilla* pane, QObject* parent) : QObject(parent), pane_(pane) {
  // Indicator colours go to Scintilla as BGR: 0x0000D0 is red 208 and 0x0090E0 is (224, 144, 0),
  // the same as the marker colours below.
  for (auto [indicator, colour] : {std::pair{kErrorIndicator, 0x0000D0L}, std::pair{kWarningIndicator, 0x0090E0L}}) {
    pane_->SendScintilla(S::SCI_INDICSETSTYLE, static_cast<unsigned long>(indicator), static_cast<long>(S::INDIC_SQUIGGLE));
    pane_->SendScintilla(S::SCI_INDICSETFORE, static_cast<unsigned long>(indicator), colour);  // BGR
  }
  for (auto [marker, colour] : {std::pair{kErrorMarker, QColor(208, 0, 0)}, std::pair{kWarningMarker, QColor(224, 144, 0)}}) {
    pane_->markerDefine(QsciScintilla::Circle, marker);
    pane_->setMarkerBackgroundColor(colour, marker);
    pane_->setMarkerForegroundColor(colour, marker);
  }
  // The bookmarks' gutter shows these marks too.
  const long mask = pane_->SendScintilla(S::SCI_GETMARGINMASKN, 0UL);
  // Margin 0 keeps the markers it already shows and gains bits 20 and 21.
  pane_->SendScintilla(S::SCI_SETMARGINMASKN, 0UL, mask | (1L << kErrorMarker) | (1L << kWarningMarker));
}

void FindingMarks::Clear(int firstLine, int lastLine) {
  const long lines = pane_->SendScintilla(S::SCI_GETLINECOUNT);
  if (lines <= 0) return;
  const long first = std::clamp<long>(firstLine - 1, 0, lines - 1);
  const long last = std::clamp<long>(lastLine - 1, first, lines - 1);
  const long start = pane_->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
  const long end = pane_->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
  for (int indicator : {kErrorIndicator, kWarningIndicator}) {
    pane_->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    // One range from the first line's start to the last line's end clears the indicators without a
    // loop over the lines.
    pane_->SendScintilla(S::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), end - start);
  }
  // A span over the whole pane drops each marker in one call instead of one call per line.
  if (first == 0 && last == lines - 1) {
    for (int marker : {kErrorMarker, kWarningMarker}) pane_->SendScintilla(S::SCI_MARKERDELETEALL, static_cast<unsigned long>(marker));
    return;
  }
  for (long line = first; line <= last; ++line)
    for (int marker : {kErrorMarker, kWarningMarker})
      pane_->SendScintilla(S::SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(marker));
}

void FindingMarks::Mark(const tralvo::Finding& f) {
  const long lines = pane_->SendScintilla(S::SCI_GETLINECOUNT);
  // A finding on a line the pane does not have is skipped.
  const long line = f.line - 1;
  if (line < 0 || line >= lines) return;
  const bool error = f.severity == tralvo::Severity::Error;
  const long lineStart = pane_->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long lineEnd = pane_->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  // The column counts characters; the pane counts UTF-8 bytes.
  long at = pane_->SendScintilla(S::SCI_POSITIONRELATIVE, static_cast<unsigned long>(lineStart), static_cast<long>(f.column - 1));
  // SCI_POSITIONRELATIVE answers 0 for a column past the document's end; such a column goes to the
  // line end, and one that only runs past the line is pulled back by the clamp.
  if (at <= 0 && f.column > 1) at = lineEnd;
  at = std::clamp(at, lineStart, lineEnd);
  // The squiggle runs from the column to the line end: column 3 on "abcdef" marks "cdef".
  long start = at, end = lineEnd;
  if (start >= end) start = std::max(lineStart, end - 1);  // a place at the line end: its last character
  pane_->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(error ? kErrorIndicator : kWarningIndicator));
  // An empty line gets no squiggle, only the gutter mark.
  if (end > start) pane_->SendScintilla(S::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
  pane_->markerAdd(static_cast<int>(line), error ? kErrorMarker : kWarningMarker);
}

void FindingMarks::Update(const tralvo::TranslationChecks& checks,
                          const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all) {
  std::vector<tralvo::TranslationChecks::LineSpan> todo = spans;
  // all replaces the spans with one span over every line the pane has.
  if (all) todo = {{1, static_cast<int>(pane_->SendScintilla(S::SCI_GETLINECOUNT))}};
  for (const auto& span : todo) {
    Clear(span.first, span.last);
    for (const auto& f : checks.FindingsInLines(span.first, span.last, tralvo::Severity::Warning)) Mark(f);
  }
}

QString FindingMarks::MessageAt(const tralvo::TranslationChecks& checks, int line) const {
  for (const auto& f : checks.FindingsInLines(line, line, tralvo::Severity::Warning))
    return tralvo::qt::FromBytes(f.message);
  return {};
}
