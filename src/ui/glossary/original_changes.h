// What changed in a reworded original, in the window: for the entry at the
// translation's caret under a "review changed" mark that kept the previous
// text, the original pane shows the words that came highlighted and the
// previous text, its dropped words struck through, in an annotation under
// the entry (the document's text stays as it is). A change that is only
// cosmetic is accepted with Ctrl+Shift+A at the caret, or all at once with
// LNG > Accept Cosmetic Changes; each removes the review marks as one undo step.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "ui/glossary/window_panes.h"

class QMenu;

class OriginalChanges : public QObject {
  Q_OBJECT
 public:
  using Parts = WindowPanes;
  // lngMenu gets Accept Cosmetic Changes.
  OriginalChanges(Parts parts, QMenu* lngMenu);

  // The diff of the caret's entry shown again (cleared when it has none).
  void Refresh();
  // Removes the caret entry's review mark when its change is cosmetic; false otherwise.
  bool AcceptAtCaret();
  // Asks with the count, then removes every cosmetic change's mark; answers how many went.
  int AcceptAll();

  // The shown diff: the added words' places in the original pane, the annotation's text.
  struct Span {
    long start = 0, end = 0;
  };
  const std::vector<Span>& Added() const { return added_; }
  QString Previous() const { return previous_; }

  static constexpr int kAddedIndicator = 13;

 private:
  struct Entry {
    int markLine = -1;      // the translation's review mark (0-based)
    int originalLine = -1;  // the original's Text-ID line
    std::string was, now;   // code-page bytes
  };
  Entry CaretEntry() const;
  void Clear();
  Parts parts_;
  std::vector<Span> added_;
  QString previous_;
  int annotatedLine_ = -1;
  int shownMark_ = -2;
};
