// Search > Concordance...: the translation memory's units and the open
// pair's entries whose original or translation holds a text, with the
// hits highlighted. Searching never moves the editing position; a row's
// translation can be inserted into the entry under the caret, or its
// Text-ID gone to.
#pragma once

#include <QDialog>
#include <cstdint>

#include "ui/tm/memory_service.h"

class MemoryFeature;
struct MemoryParts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class ConcordanceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ConcordanceDialog(MemoryFeature& feature);
  // Shows the dialog, with text to search for when given.
  void Start(const QString& text);
  // Runs the search as the fields stand (tests call it).
  void Search();
  QTreeWidget* Results() const { return results_; }

 signals:
  void searched();  // the results are listed

 private:
  void Relabel();
  void Show(tralvo::ui_tm::MemoryService::ConcordanceResult result);
  void AddRow(const tralvo::tm::ConcordanceHit& hit, bool fromPair);
  void InsertChosen();
  void JumpToChosen();

  MemoryFeature& feature_;
  const MemoryParts& parts_;
  QLineEdit* text_ = nullptr;
  QCheckBox *wholeWord_ = nullptr, *matchCase_ = nullptr, *regularExpression_ = nullptr;
  QPushButton *search_ = nullptr, *insert_ = nullptr, *jump_ = nullptr;
  QLabel* status_ = nullptr;
  QTreeWidget* results_ = nullptr;
  std::uint64_t asked_ = 0;  // the last search's number: earlier answers are dropped
};
