// Find and replace in the translation pane: the search routine behind Find
// Next (F3), Replace and Replace All, free of widgets. The window binds two
// small interfaces, the pane's text (SearchPane) and the two dialogs
// (SearchDialogs); questions and messages go through the Prompter.
//
// Positions are byte offsets into the pane's text as SearchPane::Text()
// hands it over, counted from 0. Texts are code-page bytes, one byte per
// character; when the pane's text uses CR LF line breaks a line break
// therefore counts as two characters.
//
// The routine, one run:
//  - The search starts one after the selection start (the caret when nothing
//    is selected) and goes forward to the end of the text.
//  - An occurrence is selected; in replace-all mode it is replaced and the
//    search goes on one after the caret, which stands after the inserted text.
//  - At the end the user is asked whether to continue from the top
//    (SRC_EndREACHED); Yes puts the caret at 0 and searches the whole text
//    once more, No stops with the selection as it is.
//  - When nothing is found after that wrap, the no-more message is shown and
//    the Replace dialog closed.
// With the case option off both sides are upper-cased in the pane's code page.
// With the whole-word option on, an occurrence counts only when the
// characters just before and just after it are not word characters.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/prompter.h"
#include "text/code_page.h"
#include "text/text_range.h"

namespace tralvo {

// The translation pane as the search sees it.
class SearchPane {
 public:
  virtual ~SearchPane() = default;
  // The whole text. The view may be invalidated by any edit below; the
  // routine fetches it again after every edit.
  virtual std::string_view Text() const = 0;
  // The lower and upper end of the selection; equal (the caret) when nothing
  // is selected.
  virtual std::size_t SelectionStart() const = 0;
  virtual std::size_t SelectionEnd() const = 0;
  // Selects [start, end) with the caret at end; start == end places the caret.
  virtual void Select(std::size_t start, std::size_t end) = 0;
  // Replaces the selection (or inserts at the caret) as one undo step; the
  // caret ends after the inserted text with nothing selected.
  virtual void ReplaceSelection(std::string_view text) = 0;
  // Replaces each range with the same text. The ranges are in ascending
  // order, do not overlap and are given in the current text's offsets. Used by
  // Replace All for a whole stretch at once; the selection afterwards is set
  // by the caller. The default edits range by range from the last to the
  // first through Select and ReplaceSelection, which is cheap in a gap-buffer
  // editor; override it to make the stretch one undo step, to replace one
  // stretch by ReplacementSpan, or to rebuild a plain string in one pass
  // (ApplyReplacements).
  virtual void ReplaceRanges(std::span<const TextRange> ranges, std::string_view text);
  // Gives the pane the keyboard focus.
  virtual void Focus() = 0;
  // A pane that keeps its text in other bytes than Text() (wider
  // characters) may let one search run over its own bytes, which spares
  // making Text(). The routine asks only when every occurrence and every
  // offset it works out is the same in both: a search text, and in
  // replace-all mode a replacement, of ASCII characters that match only
  // themselves, without the whole-word test. While on, Text(), the offsets and
  // the selection are the pane's own bytes. Answers whether it is on.
  virtual bool SearchOwnBytes(bool /*on*/) { return false; }
  // The code page Text()'s bytes are in: letter case and word characters
  // are its.
  virtual const CodePage& Page() const = 0;
};

// The two modeless dialogs, as far as the search needs them.
class SearchDialogs {
 public:
  virtual ~SearchDialogs() = default;
  virtual std::string FindDialogText() const = 0;
  virtual void SetFindDialogText(const std::string& text) = 0;
  virtual bool FindDialogMatchCase() const = 0;
  virtual bool FindDialogWholeWord() const = 0;
  // The Replace dialog's "Find what", "Replace with" and its own options.
  virtual std::string ReplaceDialogFindText() const = 0;
  virtual std::string ReplaceDialogReplaceText() const = 0;
  virtual bool ReplaceDialogMatchCase() const = 0;
  virtual bool ReplaceDialogWholeWord() const = 0;
  // True while the Replace dialog's most recently pressed button is Replace All.
  virtual bool ReplaceAllMode() const = 0;
  virtual void ShowFindDialog() = 0;
  // Both do nothing when the dialog is not open.
  virtual void CloseFindDialog() = 0;
  virtual void CloseReplaceDialog() = 0;
};

// The module texts the routine shows: GetText("SRC_EndREACHED") and
// GetText("SRC_NoMore").
struct SearchTexts {
  std::string endReached;
  std::string noMore;
};

// One run of the routine, with the search text and options already chosen.
struct SearchRequest {
  std::string findText;  // must not be empty
  bool matchCase = false;
  bool wholeWord = false;
  bool replaceAll = false;
  std::string replaceText;  // used in replace-all mode
};

enum class SearchOutcome {
  FindDialogShown,  // the search text was empty: nothing searched
  Found,            // an occurrence is selected and the pane has the focus
  Declined,         // the user answered No at the end of the text
  NoMore,           // nothing (more) found after the wrap; message shown
};

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::Declined;
  std::size_t replacements = 0;  // made by this run (Replace's own included)
};

// Steps 3 on of the routine (no dialog handling): searches, selects,
// replaces in replace-all mode, asks at the end (AskConfirm) and shows the
// no-more message (ui.ShowPlain(noMore + findText + "\"")). Replace All
// makes one ReplaceRanges call for the occurrences up to the end and, after a
// Yes, one for those from the top, and sets the caret after each; it leaves
// exactly the text, selection and questions of replacing one occurrence after
// another, and the pane shows the first stretch replaced while the question
// is open. Replace All with the caret at the top and nothing selected goes on
// from the top without the question (as if answered Yes).
SearchResult RunSearch(SearchPane& pane, Prompter& ui, const SearchRequest& request,
                       const SearchTexts& texts);

// Where a search was started: the menu item, F3 and the Find dialog's Find
// Next button, or one of the Replace dialog's buttons.
enum class SearchOrigin { FindDialog, ReplaceDialog };

// A search started from the Replace dialog, and every run in replace-all
// mode, looks for the Replace dialog's own text with its own options, so a
// replacement never takes another dialog's search text. Otherwise the text
// and options are the Find dialog's. An empty Find dialog first takes the
// Replace dialog's search text, so that F3 repeats it. The replace text
// always comes from the Replace dialog.
SearchRequest ChooseSearchRequest(SearchDialogs& dialogs, SearchOrigin origin);

// Find Next: the menu item, F3 and both dialogs' Find Next buttons.
// An empty search text shows the Find dialog; otherwise the Find dialog is
// closed, the routine runs, and a NoMore closes the Replace dialog.
SearchResult FindNext(SearchPane& pane, SearchDialogs& dialogs, Prompter& ui,
                      const SearchTexts& texts, SearchOrigin origin = SearchOrigin::FindDialog);

// ReplaceDialog1Replace: the Replace and Replace All buttons. A non-empty
// selection, whatever it holds, is replaced first (one undo step); then
// FindNext runs.
SearchResult ReplaceCommand(SearchPane& pane, SearchDialogs& dialogs, Prompter& ui,
                            const SearchTexts& texts);

// A word character of the code page: a letter, a digit or "_". Words are
// runs of them.
bool IsWordByte(const CodePage& page, unsigned char c);

// The first occurrence of needle in text at or after from, or npos. With
// matchCase false both sides compare upper-cased in the code page; with
// wholeWord true an occurrence with a word character right before or right
// after it in text is passed over.
std::size_t FindOccurrence(const CodePage& page, std::string_view text, std::string_view needle, std::size_t from,
                           bool matchCase, bool wholeWord = false);

// text with every range replaced by replacement, built in one pass (ranges
// ascending and not overlapping).
std::string ApplyReplacements(std::string_view text, std::span<const TextRange> ranges,
                              std::string_view replacement);

// The smallest stretch of text that the replacements change, and the bytes
// it becomes: for an editor that makes a Replace All stretch one edit of one
// range (everything outside the stretch keeps its offsets).
struct SpanEdit {
  TextRange span;
  std::string bytes;
  bool operator==(const SpanEdit&) const = default;
};
SpanEdit ReplacementSpan(std::string_view text, std::span<const TextRange> ranges,
                         std::string_view replacement);

// A SearchPane over a plain string: for tests, benchmarks and tools.
class StringSearchPane : public SearchPane {
 public:
  explicit StringSearchPane(std::string text = {}, const CodePage& page = DefaultCodePage())
      : text_(std::move(text)), page_(&page) {}

  std::string_view Text() const override { return text_; }
  std::size_t SelectionStart() const override { return selStart_; }
  std::size_t SelectionEnd() const override { return selEnd_; }
  void Select(std::size_t start, std::size_t end) override;
  void ReplaceSelection(std::string_view text) override;
  void ReplaceRanges(std::span<const TextRange> ranges, std::string_view text) override;
  void Focus() override { ++focusCount_; }
  const CodePage& Page() const override { return *page_; }

  const std::string& str() const { return text_; }
  int FocusCount() const { return focusCount_; }
  // Each ReplaceSelection and ReplaceRanges call counts as one.
  int EditCount() const { return editCount_; }

 private:
  std::string text_;
  const CodePage* page_;
  std::size_t selStart_ = 0, selEnd_ = 0;
  int focusCount_ = 0;
  int editCount_ = 0;
};

}  // namespace tralvo
