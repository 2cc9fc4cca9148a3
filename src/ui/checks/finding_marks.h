// The findings shown in the translation pane: a squiggle under each finding
// at error or warning level (red or orange) and a mark in the gutter, and
// the message of the caret's line in the status bar. Notes (an untranslated
// text, mostly) are not marked: the Text-ID list and the keys show them.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "checks/translation_checks.h"

class QsciScintilla;

class FindingMarks : public QObject {
  Q_OBJECT

 public:
  static constexpr int kErrorIndicator = 20;
  static constexpr int kWarningIndicator = 21;
  // A word the spelling check does not know: a squiggle under the word only.
  static constexpr int kSpellingIndicator = 22;
  static constexpr int kErrorMarker = 20;
  static constexpr int kWarningMarker = 21;

  FindingMarks(QsciScintilla* pane, QObject* parent = nullptr);

  // Marks the findings of the given lines anew. All lines (when all is set)
  // are marked a stretch at a time between the window's other events: a
  // million lines with findings take seconds. changes: the re-checks that
  // led to spans, whose moved lines the lines still to mark follow.
  void Update(const tralvo::TranslationChecks& checks,
              const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all,
              const std::vector<tralvo::FindingsChange>& changes = {});
  // True while lines wait to be marked.
  bool Busy() const { return next_ > 0; }
  // Marks them now (unless the checks are behind the pane).
  void Finish();
  // Tells when the checks are behind the pane's text (edits they have not
  // seen): lines marked then would take the findings of other lines.
  void SetBehind(std::function<bool()> behind) { behind_ = std::move(behind); }
  // The message of the first finding on a line (1-based), or "".
  QString MessageAt(const tralvo::TranslationChecks& checks, int line) const;

 private:
  void Clear(int firstLine, int lastLine);
  void Mark(const tralvo::Finding& f);
  void MarkLines(int first, int last);
  void MarkSome(long budgetNs);

  QsciScintilla* pane_;
  const tralvo::TranslationChecks* checks_ = nullptr;
  int next_ = 0;  // the first line (1-based) still to mark after a full check; 0: none
  QTimer more_;
  std::function<bool()> behind_;
};
