// The findings shown in the translation pane: a squiggle under each finding
// at error or warning level (red or orange) and a mark in the gutter, and
// the message of the caret's line in the status bar. Notes (an untranslated
// text, mostly) are not marked: the Text-ID list and the keys show them.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "checks/translation_checks.h"

class QsciScintilla;

class FindingMarks : public QObject {
  Q_OBJECT

 public:
  static constexpr int kErrorIndicator = 20;
  static constexpr int kWarningIndicator = 21;
  static constexpr int kErrorMarker = 20;
  static constexpr int kWarningMarker = 21;

  FindingMarks(QsciScintilla* pane, QObject* parent = nullptr);

  // Marks the findings of the given lines anew (all lines when all is set).
  void Update(const tralvo::TranslationChecks& checks,
              const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all);
  // The message of the first finding on a line (1-based), or "".
  QString MessageAt(const tralvo::TranslationChecks& checks, int line) const;

 private:
  void Clear(int firstLine, int lastLine);
  void Mark(const tralvo::Finding& f);

  QsciScintilla* pane_;
};
