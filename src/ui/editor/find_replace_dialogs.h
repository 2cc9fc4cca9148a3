// Find and replace: the two modeless dialogs and the commands behind them.
//
// FindDialog1 and ReplaceDialog1 are small QDialogs with the usual
// controls; they keep their texts and options for as long as they live.
// FindReplace binds them to the core's search routine over the translation
// pane: Find1Click and Replace1Click show a dialog, FindNext1Click is the
// routine (menu item, F3 and both Find Next buttons), ReplaceDialog1Replace
// the Replace and Replace All buttons.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "search/text_search.h"

class QCheckBox;
class QLabel;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QsciScintilla;
class QsciSearchPane;

// Fi&nd what, Match &whole word only, Match &case; Find Next, Cancel.
class FindDialog1 : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog1(QWidget* parent = nullptr);

  QString FindText() const;
  void SetFindText(const QString& text);
  bool MatchCase() const;
  bool WholeWord() const;
  // Shows the dialog (modeless) or brings it forward, with the search text
  // selected for typing over.
  void Open();
  // Every caption from the module in force (code-page bytes by Text-ID).
  virtual void Relabel(const std::function<QString(std::string_view)>& text);

 signals:
  void findNextClicked();

 protected:
  QGridLayout* fields_;
  QLabel* findLabel_;
  QVBoxLayout* buttons_;
  QLineEdit* findWhat_;
  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  QPushButton* findNext_;
  QPushButton* cancel_;
  // Nothing to search for: the buttons that search are disabled.
  virtual void UpdateButtons();
};

// The same, with Re&place with, and the Replace and Replace All buttons.
class ReplaceDialog1 : public FindDialog1 {
  Q_OBJECT

 public:
  enum class Button { None, FindNext, Replace, ReplaceAll };

  explicit ReplaceDialog1(QWidget* parent = nullptr);

  QString ReplaceText() const;
  void SetReplaceText(const QString& text);
  // The dialog's most recently pressed button (of Find Next, Replace and
  // Replace All); it decides replace-all mode until another is pressed.
  Button LastButton() const { return lastButton_; }
  void Relabel(const std::function<QString(std::string_view)>& text) override;

 signals:
  void replaceClicked();
  void replaceAllClicked();

 private:
  void UpdateButtons() override;

  QLineEdit* replaceWith_ = nullptr;
  QLabel* replaceLabel_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
  Button lastButton_ = Button::None;
};

// The dialogs as the search routine sees them. Texts cross over as
// code-page bytes; a character without a byte becomes "?".
class SearchDialogPair : public tralvo::SearchDialogs {
 public:
  // The texts typed convert in the pane's code page.
  SearchDialogPair(FindDialog1& find, ReplaceDialog1& replace, const tralvo::SearchPane& pane)
      : find_(find), replace_(replace), pane_(pane) {}

  std::string FindDialogText() const override;
  void SetFindDialogText(const std::string& text) override;
  bool FindDialogMatchCase() const override;
  bool FindDialogWholeWord() const override;
  std::string ReplaceDialogFindText() const override;
  std::string ReplaceDialogReplaceText() const override;
  bool ReplaceDialogMatchCase() const override;
  bool ReplaceDialogWholeWord() const override;
  bool ReplaceAllMode() const override;
  void ShowFindDialog() override;
  void CloseFindDialog() override;
  void CloseReplaceDialog() override;

 private:
  FindDialog1& find_;
  ReplaceDialog1& replace_;
  const tralvo::SearchPane& pane_;
};

class FindReplace : public QObject {
  Q_OBJECT

 public:
  // translation: the translation pane. texts answers the module's current
  // "SRC_EndREACHED" and "SRC_NoMore". The dialogs are children of
  // dialogParent (the main window), so they stay above it.
  // page: the translation's code page, asked for when needed.
  FindReplace(QsciScintilla* translation, std::function<const tralvo::CodePage&()> page, tralvo::Prompter& ui,
              std::function<tralvo::SearchTexts()> texts, QWidget* dialogParent);
  ~FindReplace() override;

  void Find1Click();
  void Replace1Click();
  tralvo::SearchResult FindNext1Click();
  tralvo::SearchResult ReplaceDialog1Replace();
  // The dialogs' captions from the module in force, now and when made.
  void Relabel(std::function<QString(std::string_view)> text);

  FindDialog1* FindDialog() {
    Dialogs();
    return find_;
  }
  ReplaceDialog1* ReplaceDialog() {
    Dialogs();
    return replace_;
  }
  QsciSearchPane& SearchPane() const { return *pane_; }

 signals:
  // A Replace All ended, having replaced `count` occurrences.
  void replacedAll(std::size_t count);

 private:
  // The dialogs are made when a search first needs them, not at start-up.
  SearchDialogPair& Dialogs();

  std::unique_ptr<QsciSearchPane> pane_;
  tralvo::Prompter& ui_;
  std::function<tralvo::SearchTexts()> texts_;
  QPointer<QWidget> dialogParent_;
  QPointer<FindDialog1> find_;
  QPointer<ReplaceDialog1> replace_;
  std::unique_ptr<SearchDialogPair> dialogs_;
  std::function<QString(std::string_view)> labels_;  // the module's texts, converted
};
