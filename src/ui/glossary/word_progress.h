// The words of the translation's progress (translated of total), counted on
// a worker once the checks have come in and the typing has paused: a
// million entries take longer to count than a key may wait. The original's
// text is copied only when the checks start over (a new original or a whole
// new text); the translation's at each count.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "glossary/word_stats.h"

class BackgroundWork;
class LiveChecks;
class QsciScintilla;

class WordProgress : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPauseMs = 500;
  // Counting copies both panes on the interface thread; beyond this size
  // (a file of some 200,000 entries) the copy would hold up keys, so the
  // progress shows entries only.
  static constexpr long kLargestCounted = 16L << 20;
  WordProgress(QsciScintilla* original, QsciScintilla* translation, LiveChecks* checks,
               std::shared_ptr<BackgroundWork> work, QObject* parent);
  // The last count (none before the first).
  const std::optional<tralvo::WordStats>& Stats() const { return stats_; }

 signals:
  void counted();

 private:
  void Count();
  QsciScintilla* original_;
  QsciScintilla* translation_;
  LiveChecks* checks_;
  std::shared_ptr<BackgroundWork> work_;
  QTimer pause_;
  std::shared_ptr<const QByteArray> originalText_;  // UTF-8, as the pane has it
  bool running_ = false, again_ = false;
  std::optional<tralvo::WordStats> stats_;
};
