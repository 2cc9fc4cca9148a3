// The translation memory's pane beside the text panes: the best matches
// for the entry under the caret, each with its percentage and the key that
// inserts it (Ctrl+1 ... Ctrl+5); a 100 % match filed under the entry's own
// Text-ID is marked.
#pragma once

#include <QDockWidget>
#include <functional>
#include <vector>

#include "text/code_page.h"
#include "tm/tm_index.h"
#include "ui/document/text_lookup.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class SuggestionPane : public QDockWidget {
  Q_OBJECT

 public:
  // text gives the module's texts, in the code page page() answers.
  SuggestionPane(TextLookup text, std::function<const tralvo::CodePage&()> page, QWidget* parent = nullptr);

  // The suggestions for the entry now under the caret (none: a note).
  void Show(const std::vector<tralvo::tm::Suggestion>& suggestions);
  // A line in place of the list: why there are no suggestions.
  void ShowNote(const std::string& noteBytes, bool askLanguage = false);
  void Relabel();
  int Count() const;

 signals:
  void insertRequested(int number);  // 1-based
  void languageRequested();

 private:
  TextLookup text_;
  std::function<const tralvo::CodePage&()> page_;
  QTreeWidget* list_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* language_ = nullptr;
};
