#include "ui/checks/finding_marks.h"

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <algorithm>

#include "ui/platform/code_page_qt.h"
#include "checks/unheld_characters.h"

namespace {
using S = QsciScintillaBase;

// Lines marked in one go between other events, and the time those goes may
// take together before the window's events get their turn.
constexpr int kLinesAtOnce = 512;
constexpr long kBudgetNs = 4'000'000;

// Marks change no text: nobody is told of each one (the pane's listeners
// would cost each mark more than the mark itself).
class QuietMarks {
 public:
  explicit QuietMarks(QsciScintilla* pane) : pane_(pane), mask_(pane->SendScintilla(S::SCI_GETMODEVENTMASK)) {
    pane_->SendScintilla(S::SCI_SETMODEVENTMASK,
                         static_cast<unsigned long>(mask_ & ~(S::SC_MOD_CHANGEINDICATOR | S::SC_MOD_CHANGEMARKER)));
  }
  ~QuietMarks() { pane_->SendScintilla(S::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask_)); }
  QuietMarks(const QuietMarks&) = delete;
  QuietMarks& operator=(const QuietMarks&) = delete;

 private:
  QsciScintilla* pane_;
  long mask_;
};
}  // namespace

FindingMarks::FindingMarks(QsciScintilla* pane, QObject* parent) : QObject(parent), pane_(pane) {
  for (auto [indicator, colour] : {std::pair{kErrorIndicator, 0x0000D0L}, std::pair{kWarningIndicator, 0x0090E0L},
                                   std::pair{kSpellingIndicator, 0x2020F0L}}) {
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
  pane_->SendScintilla(S::SCI_SETMARGINMASKN, 0UL, mask | (1L << kErrorMarker) | (1L << kWarningMarker));
  more_.setSingleShot(true);
  more_.setInterval(0);
  connect(&more_, &QTimer::timeout, this, [this] { MarkSome(kBudgetNs); });
}

void FindingMarks::Clear(int firstLine, int lastLine) {
  const long lines = pane_->SendScintilla(S::SCI_GETLINECOUNT);
  if (lines <= 0) return;
  const long first = std::clamp<long>(firstLine - 1, 0, lines - 1);
  const long last = std::clamp<long>(lastLine - 1, first, lines - 1);
  const long start = pane_->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
  const long end = pane_->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
  for (int indicator : {kErrorIndicator, kWarningIndicator, kSpellingIndicator}) {
    pane_->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    pane_->SendScintilla(S::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), end - start);
  }
  if (first == 0 && last == lines - 1) {
    for (int marker : {kErrorMarker, kWarningMarker}) pane_->SendScintilla(S::SCI_MARKERDELETEALL, static_cast<unsigned long>(marker));
    return;
  }
  // Only the lines that hold a mark.
  const long mask = (1L << kErrorMarker) | (1L << kWarningMarker);
  for (long line = pane_->SendScintilla(S::SCI_MARKERNEXT, static_cast<unsigned long>(first), mask);
       line >= 0 && line <= last; line = pane_->SendScintilla(S::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), mask))
    // A line may hold a marker more than once (lines joined by an edit
    // bring theirs along); one delete takes one.
    for (int marker : {kErrorMarker, kWarningMarker})
      while (pane_->SendScintilla(S::SCI_MARKERGET, static_cast<unsigned long>(line)) & (1L << marker))
        pane_->SendScintilla(S::SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(marker));
}

void FindingMarks::Mark(const tralvo::Finding& f) {
  const long lines = pane_->SendScintilla(S::SCI_GETLINECOUNT);
  const long line = f.line - 1;
  if (line < 0 || line >= lines) return;
  const bool error = f.severity == tralvo::Severity::Error;
  const long lineStart = pane_->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long lineEnd = pane_->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  // The column counts characters; the pane counts UTF-8 bytes.
  long at = pane_->SendScintilla(S::SCI_POSITIONRELATIVE, static_cast<unsigned long>(lineStart), static_cast<long>(f.column - 1));
  if (at <= 0 && f.column > 1) at = lineEnd;
  at = std::clamp(at, lineStart, lineEnd);
  if (f.severity == tralvo::Severity::Note) {
    // Only the spelling check's notes are marked, under their word.
    const long wordEnd = pane_->SendScintilla(S::SCI_WORDENDPOSITION, static_cast<unsigned long>(at), 1L);
    pane_->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kSpellingIndicator));
    if (wordEnd > at) pane_->SendScintilla(S::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at), wordEnd - at);
    return;
  }
  long start = at, end = lineEnd;
  if (start >= end) start = std::max(lineStart, end - 1);  // a place at the line end: its last character
  pane_->SendScintilla(S::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(error ? kErrorIndicator : kWarningIndicator));
  if (end > start) pane_->SendScintilla(S::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
  // Once per line: a second finding on it would make the mark outlast the
  // first delete.
  const int marker = error ? kErrorMarker : kWarningMarker;
  if (!(pane_->SendScintilla(S::SCI_MARKERGET, static_cast<unsigned long>(line)) & (1L << marker)))
    pane_->SendScintilla(S::SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(marker));
}

void FindingMarks::MarkLines(int first, int last) {
  Clear(first, last);
  for (const auto& f : checks_->FindingsInLines(first, last, tralvo::Severity::Note))
    if (f.severity != tralvo::Severity::Note || f.check == "spelling") Mark(f);
}

void FindingMarks::Update(const tralvo::TranslationChecks& checks,
                          const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all,
                          const std::vector<tralvo::FindingsChange>& changes) {
  checks_ = &checks;
  if (all) {
    // From the next turn of the events: edits the full check did not see
    // are worked in first.
    next_ = 1;
    more_.start();
    return;
  }
  // The lines still to mark move with the edits above them.
  for (const tralvo::FindingsChange& c : changes)
    if (next_ >= c.shiftFrom) next_ += c.shift;
    else if (next_ > 0) next_ = std::max(1, std::min(next_, c.shiftFrom + c.shift));
  const QuietMarks quiet(pane_);
  for (const auto& span : spans) MarkLines(span.first, span.last);
  if (next_ > 0) more_.start();
}

void FindingMarks::MarkSome(long budgetNs) {
  // Behind: the re-check that catches up starts the marking again.
  if (next_ <= 0 || !checks_ || (behind_ && behind_())) return;
  const QuietMarks quiet(pane_);
  QElapsedTimer clock;
  clock.start();
  const int lines = static_cast<int>(pane_->SendScintilla(S::SCI_GETLINECOUNT));
  while (next_ <= lines && (budgetNs < 0 || clock.nsecsElapsed() < budgetNs)) {
    const int last = std::min(lines, next_ + kLinesAtOnce - 1);
    MarkLines(next_, last);
    next_ = last + 1;
  }
  if (next_ > lines) {
    next_ = 0;
    return;
  }
  more_.start();
}

void FindingMarks::Finish() { MarkSome(-1); }

QString FindingMarks::MessageAt(const tralvo::TranslationChecks& checks, int line) const {
  for (const auto& f : checks.FindingsInLines(line, line, tralvo::Severity::Warning))
    return QString::fromStdString(tralvo::FindingMessageUtf8(checks.Options().Page(), f));
  return {};
}
