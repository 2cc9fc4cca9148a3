// The search routine behind Find Next, Replace and Replace All.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "text/letter_case.h"
#include "test_support.h"
#include "search/text_search.h"
#include "text/code_page.h"

namespace {

using tralvo::Answer;
using tralvo::SearchOutcome;
using tralvo::SearchRequest;
using tralvo::StringSearchPane;

// The end-of-document question and the prefix of the no-more message; NaiveRoutine closes that
// message with the search text and a quote, so a search for zz shows There are no more "zz".
const tralvo::SearchTexts kTexts{
    "End of document reached. Do you want\nto continue through the remaining part?",
    "There are no more \""};

// One log for dialogs, questions and messages, so their order can be checked.
// Each question also records the pane as the user sees it behind the box.
struct Log {
  // Every prompter and dialog call appends here in call order, so one vector comparison checks
  // both which calls happened and their sequence.
  std::vector<std::string> events;
};

// Logs each question with the pane's text and selection at that moment, then takes the answer from
// the inherited script, which gives Yes once it runs out; plain messages go only to the log, and
// boxes are still recorded in the inherited shown list.
class LoggingPrompter : public tralvo::test::ScriptedPrompter {
 public:
  // Keeps references only, so the log and the pane must outlive the prompter.
  LoggingPrompter(Log& log, const tralvo::SearchPane& pane) : log_(log), pane_(pane) {}
  Answer Ask(const std::string& caption, const std::string& question, bool withCancel) override {
    log_.events.push_back("ask [" + caption + "] " + question + " | pane " +
                          std::string(pane_.Text()) + " @" +
                          std::to_string(pane_.SelectionStart()) + "-" +
                          std::to_string(pane_.SelectionEnd()));
    return ScriptedPrompter::Ask(caption, question, withCancel);
  }
  void ShowPlain(const std::string& text) override { log_.events.push_back("plain " + text); }

 private:
  Log& log_;
  const tralvo::SearchPane& pane_;
};

// The public fields stand in for the two dialogs' controls; only SetFindDialogText writes back,
// and showing or closing a dialog just logs an event.
class FakeDialogs : public tralvo::SearchDialogs {
 public:
  explicit FakeDialogs(Log& log) : log_(log) {}
  std::string findText, replaceFindText, replaceText;
  bool matchCase = false, wholeWord = false;                // the Find dialog's
  bool replaceMatchCase = false, replaceWholeWord = false;  // the Replace dialog's
  bool replaceAll = false;

  std::string FindDialogText() const override { return findText; }
  void SetFindDialogText(const std::string& text) override { findText = text; }
  bool FindDialogMatchCase() const override { return matchCase; }
  bool FindDialogWholeWord() const override { return wholeWord; }
  std::string ReplaceDialogFindText() const override { return replaceFindText; }
  std::string ReplaceDialogReplaceText() const override { return replaceText; }
  bool ReplaceDialogMatchCase() const override { return replaceMatchCase; }
  bool ReplaceDialogWholeWord() const override { return replaceWholeWord; }
  bool ReplaceAllMode() const override { return replaceAll; }
  void ShowFindDialog() override { log_.events.push_back("show find"); }
  void CloseFindDialog() override { log_.events.push_back("close find"); }
  void CloseReplaceDialog() override { log_.events.push_back("close replace"); }

 private:
  Log& log_;
};

struct Fixture {
  // Members are built in declaration order, so log and pane exist before ui and dialogs take
  // references to them; moving ui or dialogs above log or pane would bind them to unbuilt objects.
  explicit Fixture(std::string text) : pane(std::move(text)), ui(log, pane), dialogs(log) {}
  Log log;
  StringSearchPane pane;
  LoggingPrompter ui;
  FakeDialogs dialogs;

  tralvo::SearchResult FindNext() { return tralvo::FindNext(pane, dialogs, ui, kTexts); }
  tralvo::SearchResult Replace() { return tralvo::ReplaceCommand(pane, dialogs, ui, kTexts); }
  std::pair<std::size_t, std::size_t> Sel() const {
    return {pane.SelectionStart(), pane.SelectionEnd()};
  }
  // The log line expected when the end question comes with an empty selection at caret; the
  // overload below is for a selected range.
  std::string Ask(const std::string& paneText, std::size_t caret) const {
    return "ask [Please confirm] " + kTexts.endReached + " | pane " + paneText + " @" +
           std::to_string(caret) + "-" + std::to_string(caret);
  }
  std::string Ask(const std::string& paneText, std::size_t a, std::size_t b) const {
    return "ask [Please confirm] " + kTexts.endReached + " | pane " + paneText + " @" +
           std::to_string(a) + "-" + std::to_string(b);
  }
};

using Sel = std::pair<std::size_t, std::size_t>;

// The search begins one byte past the selection start: from 0-0 the first "aa" found is at 1, then
// from 2 at 2-4. From 3 nothing fits, so the end question comes while 2-4 is still selected, the
// default Yes wraps, and offset 0 is found. Focus is counted once per Found, three in all.
TEST(TextSearch, FindNextStepsThroughOverlappingOccurrencesAndWraps) {
  Fixture f("aaaa");
  f.dialogs.findText = "aa";
  EXPECT_EQ(f.FindNext().outcome, SearchOutcome::Found);
  EXPECT_EQ(f.Sel(), Sel(1, 3));
  EXPECT_EQ(f.FindNext().outcome, SearchOutcome::Found);
  EXPECT_EQ(f.Sel(), Sel(2, 4));
  EXPECT_TRUE(f.log.events.size() == 2 && f.log.events[1] == "close find");

  f.log.events.clear();
  EXPECT_EQ(f.FindNext().outcome, SearchOutcome::Found);
  EXPECT_EQ(f.Sel(), Sel(0, 2));  // the occurrence at the old caret, only after the wrap
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"close find", f.Ask("aaaa", 2, 4)}));
  EXPECT_EQ(f.pane.FocusCount(), 3);
  EXPECT_EQ(f.pane.str(), "aaaa");
}

// Answering No to the end question ends the search as Declined without moving the caret to the
// top.
TEST(TextSearch, NoAtTheEndLeavesTheSelection) {
  Fixture f("aaaa");
  f.dialogs.findText = "aa";
  f.pane.Select(2, 4);
  f.ui.answers = {Answer::No};
  EXPECT_EQ(f.FindNext().outcome, SearchOutcome::Declined);
  EXPECT_EQ(f.Sel(), Sel(2, 4));
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"close find", f.Ask("aaaa", 2, 4)}));
}

// From 1-1 the first pass misses, the scripted Yes wraps to 0-0, the second pass misses too, and
// only then comes the no-more message and the Replace dialog closing; nothing was found, so the
// pane never gets focus.
TEST(TextSearch, MissingTextAsksOnceThenSaysNoMoreAndClosesReplace) {
  Fixture f("aaaa");
  f.dialogs.findText = "zz";
  f.pane.Select(1, 1);
  EXPECT_EQ(f.FindNext().outcome, SearchOutcome::NoMore);
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"close find", f.Ask("aaaa", 1),
                                                    "plain There are no more \"zz\"",
                                                    "close replace"}));
  EXPECT_EQ(f.Sel(), Sel(0, 0));  // the wrap put the caret at the top
  EXPECT_EQ(f.pane.FocusCount(), 0);
}

// Every text starts with "x " because the first pass begins at offset 1, so an occurrence at 0
// would only be reached after a wrap; a miss answers No and so shows as Declined.
TEST(TextSearch, CaseOptionOverWindows1252) {
  const struct {
    std::string text, find;
    bool matchCase;
    std::size_t found;  // npos: not found before the end
  } cases[] = {
      {"x OK", "ok", false, 2},
      {"x OK", "ok", true, std::string::npos},
      {"x ok OK", "OK", true, 5},
      {"x \xC9T\xC9", "\xE9t\xE9", false, 2},  // accented letters fold
      {"x \xC9T\xC9", "\xE9t\xE9", true, std::string::npos},
      {"x \x9F", "\xFF", false, 2},             // Y with diaeresis
      {"x \x8A\x8C\x8E", "\x9A\x9C\x9E", false, 2},
      {"x \xD7", "\xF7", false, std::string::npos},  // multiplication and division signs
      {"x SS", "\xDF", false, std::string::npos},    // sharp s stays one letter
      {"x [", "{", false, std::string::npos},
  };
  for (const auto& c : cases) {
    Fixture f(c.text);
    f.dialogs.findText = c.find;
    f.dialogs.matchCase = c.matchCase;
    // No ends a miss at the end question instead of wrapping back to offset 0.
    f.ui.answers = {Answer::No};
    const auto r = f.FindNext();
    if (c.found == std::string::npos) {
      EXPECT_EQ(r.outcome, SearchOutcome::Declined) << c.text << " / " << c.find;
    } else {
      EXPECT_EQ(r.outcome, SearchOutcome::Found) << c.text << " / " << c.find;
      EXPECT_EQ(f.Sel(), Sel(c.found, c.found + c.find.size())) << c.text << " / " << c.find;
    }
  }
}

TEST(TextSearch, WhichDialogGivesTheSearchText) {
  {  // An empty Find dialog takes the Replace dialog's text, and keeps it.
    Fixture f("xab");
    f.dialogs.replaceFindText = "b";
    EXPECT_EQ(f.FindNext().outcome, SearchOutcome::Found);
    EXPECT_EQ(f.Sel(), Sel(2, 3));
    EXPECT_EQ(f.dialogs.findText, "b");
  }
  {  // The Find dialog's own text wins over the Replace dialog's.
    Fixture f("xab");
    f.dialogs.findText = "a";
    f.dialogs.replaceFindText = "b";
    EXPECT_EQ(f.FindNext().outcome, SearchOutcome::Found);
    EXPECT_EQ(f.Sel(), Sel(1, 2));
    EXPECT_EQ(f.dialogs.findText, "a");
  }
  {  // Both empty: the Find dialog is shown and nothing else happens.
    // With no search text from either dialog, only the Find dialog is shown: no close event, no
    // question, and the selection stays.
    Fixture f("xab");
    f.pane.Select(1, 2);
    EXPECT_EQ(f.FindNext().outcome, SearchOutcome::FindDialogShown);
    EXPECT_EQ(f.log.events, std::vector<std::string>{"show find"});
    EXPECT_EQ(f.Sel(), Sel(1, 2));
  }
}

// Replacing looks for the Replace dialog's own text with its own options,
// whatever the Find dialog holds; F3 and the Find dialog keep theirs.
TEST(TextSearch, ReplaceUsesTheReplaceDialogsOwnTextAndOptions) {
  {  // The Find dialog's "ok" must not be replaced by a Replace All of "Cancel".
    Fixture f("[OK]\r\nok\r\n[Cancel]\r\nCancel");
    f.dialogs.findText = "ok";
    f.dialogs.replaceFindText = "Cancel";
    f.dialogs.replaceText = "Annuler";
    f.dialogs.replaceAll = true;
    f.Replace();
    EXPECT_EQ(f.pane.str(), "[OK]\r\nok\r\n[Annuler]\r\nAnnuler");
    EXPECT_EQ(f.dialogs.findText, "ok");
  }
  {  // The Replace dialog's Match case, not the Find dialog's.
    Fixture f("OK ok Ok [OK]");
    f.dialogs.replaceFindText = "ok";
    f.dialogs.replaceMatchCase = true;
    f.dialogs.replaceText = "xx";
    f.dialogs.replaceAll = true;
    f.Replace();
    EXPECT_EQ(f.pane.str(), "OK xx Ok [OK]");
  }
  {  // Its Find Next button too; the menu's Find Next keeps the Find dialog's.
    // The Replace dialog's Find Next looks for a case-sensitive "b" from offset 1 and stops at 2;
    // the menu's Find Next then looks for "a" from 3 and stops at 4.
    Fixture f("a b a B");
    f.dialogs.findText = "a";
    f.dialogs.replaceFindText = "b";
    f.dialogs.replaceMatchCase = true;
    tralvo::FindNext(f.pane, f.dialogs, f.ui, kTexts, tralvo::SearchOrigin::ReplaceDialog);
    EXPECT_EQ(f.Sel(), Sel(2, 3));
    f.FindNext();
    EXPECT_EQ(f.Sel(), Sel(4, 5));
  }
}

// In "xaxb x" the search from offset 1 skips the x at 2, which follows the word byte a, and stops
// at 5, bounded by a space and the text end. In "a-b a-bc" the one at 0 lies before the first pass
// and the one at 4 is followed by c.
TEST(TextSearch, WholeWordOnlyInEitherDialog) {
  const struct {
    std::string text, find;
    std::size_t found;  // npos: not found before the end
  } cases[] = {
      {"xaxb x", "x", 5},
      {"x_x x", "x", 4},               // "_" is a word character
      {"x1 x", "x", 3},                // so are digits
      {"x\xE9x x", "x", 4},           // and the code page's letters
      {"x \x9Fx x\xFF x", "x", 8},   // Y with diaeresis, both cases
      {"\xB5x x", "x", 3},            // micro sign
      {"x \xD7x\xF7", "x", 3},       // multiplication and division signs are not
      {"ok[OK]", "ok", 3},             // brackets end words
      {"ok\r\nOK", "ok", 4},         // line breaks too
      {"-ab ab", "ab", 1},
      {"a-b a-bc", "a-b", std::string::npos},  // the first one starts the text
      {"xx a-b", "a-b", 3},
  };
  for (const auto& c : cases) {
    // Each case runs once per dialog, with the search text and the Whole word option set only in
    // that dialog.
    for (bool fromReplace : {false, true}) {
      Fixture f(c.text);
      (fromReplace ? f.dialogs.replaceFindText : f.dialogs.findText) = c.find;
      (fromReplace ? f.dialogs.replaceWholeWord : f.dialogs.wholeWord) = true;
      f.ui.answers = {Answer::No};
      const auto r = tralvo::FindNext(f.pane, f.dialogs, f.ui, kTexts,
                                      fromReplace ? tralvo::SearchOrigin::ReplaceDialog
                                                  : tralvo::SearchOrigin::FindDialog);
      const std::string what = c.text + " / " + c.find + (fromReplace ? " (Replace)" : " (Find)");
      if (c.found == std::string::npos) {
        EXPECT_EQ(r.outcome, SearchOutcome::Declined) << what;
      } else {
        EXPECT_EQ(r.outcome, SearchOutcome::Found) << what;
        EXPECT_EQ(f.Sel(), Sel(c.found, c.found + c.find.size())) << what;
      }
    }
  }
  // Replace All of whole words only.
  Fixture f("cat catalog cat_1 (cat) cat");
  f.dialogs.replaceFindText = "cat";
  f.dialogs.replaceWholeWord = true;
  f.dialogs.replaceText = "dog";
  f.dialogs.replaceAll = true;
  f.ui.answers = {Answer::Yes};
  EXPECT_EQ(f.Replace().replacements, 3u);
  EXPECT_EQ(f.pane.str(), "dog catalog cat_1 (dog) dog");
}

TEST(TextSearch, ReplaceAllWrapsOnceAndEndsWithNoMore) {
  Fixture f("aaaa");
  f.dialogs.replaceFindText = "a";
  f.dialogs.replaceText = "b";
  f.dialogs.replaceAll = true;
  const auto r = f.Replace();
  EXPECT_EQ(r.outcome, SearchOutcome::NoMore);
  EXPECT_EQ(r.replacements, 4u);
  EXPECT_EQ(f.pane.str(), "bbbb");
  // Offsets 1 and 3 first, then 0 and 2; started at the top, without the
  // question about the end.
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"close find", "plain There are no more \"a\"", "close replace"}));
  // After the wrap the replacement at 2 leaves the caret at 3; the search from 4 misses, and the
  // caret is not sent back to the top.
  EXPECT_EQ(f.Sel(), Sel(3, 3));
  EXPECT_EQ(f.pane.FocusCount(), 0);
}

TEST(TextSearch, ReplaceAllDeclinedAtTheEnd) {
  Fixture f("a1a2a3");
  f.dialogs.replaceFindText = "A";
  f.dialogs.replaceText = "xy";
  f.dialogs.replaceAll = true;
  // ReplaceCommand replaces the selection itself first, giving a1xy2a3; the search then starts at
  // 5 and replaces the a there, leaving the caret at 7, just past that xy. The end question comes
  // next, and No leaves the a at offset 0 untouched.
  f.pane.Select(2, 3);  // "a2"'s a is selected: replaced first, then the rest
  f.ui.answers = {Answer::No};
  const auto r = f.Replace();
  EXPECT_EQ(r.outcome, SearchOutcome::Declined);
  EXPECT_EQ(r.replacements, 2u);
  EXPECT_EQ(f.pane.str(), "a1xy2xy3");
  EXPECT_EQ(f.Sel(), Sel(7, 7));
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"close find", f.Ask("a1xy2xy3", 7)}));
}

// A plain Replace overwrites whatever is selected, one edit, then searches from one past the new
// caret: after Z at 1 the caret is at 2, so the a at 5 is selected.
TEST(TextSearch, ReplaceReplacesAnySelectionThenSelectsTheNext) {
  Fixture f("hello a world a");
  f.dialogs.replaceFindText = "a";
  f.dialogs.replaceText = "Z";
  f.pane.Select(1, 3);  // "el", not an occurrence at all
  const auto r = f.Replace();
  EXPECT_EQ(r.outcome, SearchOutcome::Found);
  EXPECT_EQ(r.replacements, 1u);
  EXPECT_EQ(f.pane.str(), "hZlo a world a");
  EXPECT_EQ(f.Sel(), Sel(5, 6));
  EXPECT_EQ(f.pane.EditCount(), 1);
}

// An empty selection at 0-0 has nothing to replace; the search from 1 skips the a at 0 and selects
// the one at 2.
TEST(TextSearch, ReplaceWithoutSelectionOnlySearches) {
  Fixture f("a-a");
  f.dialogs.replaceFindText = "a";
  f.dialogs.replaceText = "Z";
  const auto r = f.Replace();
  EXPECT_EQ(r.outcome, SearchOutcome::Found);
  EXPECT_EQ(r.replacements, 0u);
  EXPECT_EQ(f.pane.str(), "a-a");
  EXPECT_EQ(f.Sel(), Sel(2, 3));
}

TEST(TextSearch, FindOccurrenceAgreesWithUpperCasedCopies) {
  // A fixed seed keeps every run the same, so a failing case reproduces.
  std::mt19937 rng(3);
  // Letters of both cases, and bytes no other byte folds to (digits, "_",
  // the multiplication sign, sharp s), which some needles are made of only.
  const std::string alphabet = "aAbB\xE9\xC9\xFF\x9F\r\n_0\xD7\xDF";
  for (int i = 0; i < 4000; ++i) {
    std::string text, needle;
    for (int n = rng() % 30; n > 0; --n) text += alphabet[rng() % alphabet.size()];
    for (int n = 1 + rng() % 4; n > 0; --n) needle += alphabet[rng() % alphabet.size()];
    const bool matchCase = rng() % 2;
    // UpperCase maps each byte to one byte, so offsets in the upper-cased copies line up with
    // those in the original text and std::string::find can be the reference.
    const std::string t = matchCase ? text : tralvo::UpperCase(tralvo::DefaultCodePage(), text);
    const std::string p = matchCase ? needle : tralvo::UpperCase(tralvo::DefaultCodePage(), needle);
    // from reaches size + 1 to cover a start past the end, where the reference is npos without
    // calling find.
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      const std::size_t want = from > t.size() ? std::string::npos : t.find(p, from);
      ASSERT_EQ(tralvo::FindOccurrence(tralvo::DefaultCodePage(), text, needle, from, matchCase), want)
          << text << " / " << needle << " from " << from;
    }
  }
}

// The routine exactly as the user meets it: one occurrence after another, a
// copy of the search area for every search.
class NaivePane : public StringSearchPane {
 public:
  using StringSearchPane::StringSearchPane;
  // Fails the test if anything here tries the batched edit, so the reference only replaces one
  // selection at a time.
  void ReplaceRanges(std::span<const tralvo::TextRange>, std::string_view) override {
    ADD_FAILURE() << "the reference replaces one selection at a time";
  }
};

// The reference for RunSearch: each pass copies the text from the search start, folds case if
// asked, and takes the first occurrence. Replace All replaces and searches again; otherwise the
// first hit is selected and focused. A first miss asks about the end, a miss after the wrap
// reports no more.
tralvo::SearchResult NaiveRoutine(tralvo::SearchPane& pane, tralvo::Prompter& ui,
                                  const SearchRequest& request) {
  tralvo::SearchResult result;
  bool wrapped = false;
  bool firstPassAfterWrap = false;
  // Replace All from an empty selection at 0-0 still starts its first pass at 1; it only skips the
  // end question before wrapping.
  const bool fromTop = request.replaceAll && pane.SelectionStart() == 0 && pane.SelectionEnd() == 0;
  for (;;) {
    const std::string text(pane.Text());
    // One byte past the selection start, so the current occurrence is not found again; e.g. a
    // selection at 1-3 searches from 2. Right after a wrap the pass starts at 0.
    const std::size_t areaStart = firstPassAfterWrap ? 0 : pane.SelectionStart() + 1;
    firstPassAfterWrap = false;
    // With the caret at the end of "aaaa", areaStart is 5 and the area is empty, so the pass
    // misses.
    std::string area = areaStart <= text.size() ? text.substr(areaStart) : std::string();
    std::string needle = request.findText;
    if (!request.matchCase) {
      area = tralvo::UpperCase(tralvo::DefaultCodePage(), area);
      needle = tralvo::UpperCase(tralvo::DefaultCodePage(), needle);
    }
    std::size_t at = area.find(needle);
    // An index past the text counts as a non-word byte, so the text's end bounds a word.
    const auto word = [&text](std::size_t i) {
      return i < text.size() && tralvo::IsWordByte(tralvo::DefaultCodePage(), static_cast<unsigned char>(text[i]));
    };
    // Neighbours are checked in the full text, so a byte before the area still counts; the next
    // try starts one byte later, so overlapping occurrences are tried too.
    while (request.wholeWord && at != std::string::npos &&
           ((areaStart + at > 0 && word(areaStart + at - 1)) || word(areaStart + at + needle.size())))
      at = area.find(needle, at + 1);
    if (at != std::string::npos) {
      pane.Select(areaStart + at, areaStart + at + needle.size());
      if (request.replaceAll) {
        // The caret ends after the inserted text, and the next pass searches from one past its
        // start.
        pane.ReplaceSelection(request.replaceText);
        ++result.replacements;
        continue;
      }
      // Focus only when an occurrence stays selected; Replace All never focuses the pane.
      pane.Focus();
      result.outcome = SearchOutcome::Found;
      return result;
    }
    // A miss in the pass after the wrap ends the search, with the caret where the last replacement
    // left it.
    if (wrapped) {
      ui.ShowPlain(kTexts.noMore + request.findText + "\"");
      result.outcome = SearchOutcome::NoMore;
      return result;
    }
    // Any answer but Yes declines, with the selection left as it was.
    if (!fromTop && ui.Ask("Please confirm", kTexts.endReached, false) != Answer::Yes) {
      result.outcome = SearchOutcome::Declined;
      return result;
    }
    // Wrap: the caret goes to the top and the next pass searches from offset 0.
    pane.Select(0, 0);
    wrapped = true;
    firstPassAfterWrap = true;
  }
}

// A pane that only knows the primitives, so Replace All goes through the
// default range-by-range edits.
class PrimitivePane : public tralvo::SearchPane {
 public:
  // Overrides only the primitives, so Replace All uses the base class's own ReplaceRanges built on
  // Select and ReplaceSelection.
  explicit PrimitivePane(std::string text) : text_(std::move(text)) {}
  std::string_view Text() const override { return text_; }
  std::size_t SelectionStart() const override { return a_; }
  std::size_t SelectionEnd() const override { return b_; }
  void Select(std::size_t start, std::size_t end) override { a_ = start, b_ = end; }
  const tralvo::CodePage& Page() const override { return tralvo::DefaultCodePage(); }
  // Leaves an empty selection after the inserted text: replacing 2-3 with "xy" puts the caret at
  // 4.
  void ReplaceSelection(std::string_view text) override {
    text_.replace(a_, b_ - a_, text);
    a_ = b_ = a_ + text.size();
  }
  // Focus is not counted here, so the loop below compares focus only for StringSearchPane.
  void Focus() override {}

 private:
  std::string text_;
  std::size_t a_ = 0, b_ = 0;
};

// A pane that replaces each stretch as one range, as an editor may.
class SpanPane : public PrimitivePane {
 public:
  using PrimitivePane::PrimitivePane;
  // ReplacementSpan turns all the ranges into one stretch of the text and the bytes to put there,
  // applied as one selection replacement.
  void ReplaceRanges(std::span<const tralvo::TextRange> ranges, std::string_view text) override {
    const tralvo::SpanEdit edit = tralvo::ReplacementSpan(Text(), ranges, text);
    Select(edit.span.start, edit.span.start + edit.span.length);
    ReplaceSelection(edit.bytes);
  }
};

// The length runs from 0 to maxLength inclusive, so empty texts occur.
std::string RandomText(std::mt19937& rng, const std::string& alphabet, int maxLength) {
  std::string s;
  for (int n = rng() % (maxLength + 1); n > 0; --n) s += alphabet[rng() % alphabet.size()];
  return s;
}

TEST(TextSearch, BatchedReplaceAllMatchesTheStepByStepRoutine) {
  std::mt19937 rng(2024);
  // Letters of both cases, line-break bytes, a space and a hyphen, so whole-word checks meet both
  // word and non-word neighbours.
  const std::string alphabet = "aAab\xE9\xC9\r\n -";
  for (int i = 0; i < 6000; ++i) {
    const std::string text = RandomText(rng, alphabet, 40);
    SearchRequest request;
    // Needles use only the first six bytes, all letters, and are retried until not empty.
    do request.findText = RandomText(rng, alphabet.substr(0, 6), 3);
    while (request.findText.empty());
    request.replaceText = RandomText(rng, alphabet, 4);
    request.matchCase = rng() % 2;
    request.wholeWord = rng() % 3 == 0;
    request.replaceAll = rng() % 4 != 0;
    // A random selection, put in order so start never exceeds end.
    std::size_t a = rng() % (text.size() + 1), b = rng() % (text.size() + 1);
    if (a > b) std::swap(a, b);
    std::deque<Answer> answers;
    // Each scripted answer is Yes two times in three; all four prompters get the same copy.
    for (int k = 0; k < 3; ++k) answers.push_back(rng() % 3 ? Answer::Yes : Answer::No);

    Log naiveLog, fastLog, primitiveLog, spanLog;
    NaivePane naive(text);
    StringSearchPane fast(text);
    PrimitivePane primitive(text);
    SpanPane span(text);
    LoggingPrompter naiveUi(naiveLog, naive), fastUi(fastLog, fast),
        primitiveUi(primitiveLog, primitive), spanUi(spanLog, span);
    naiveUi.answers = fastUi.answers = primitiveUi.answers = spanUi.answers = answers;
    naive.Select(a, b);
    fast.Select(a, b);
    primitive.Select(a, b);
    span.Select(a, b);

    // RunSearch is held to the naive routine, which never replaces the selection first, so this
    // compares the search step alone; outcome, replacements, text, selection, log and focus count
    // must all match.
    const auto want = NaiveRoutine(naive, naiveUi, request);
    const auto got = tralvo::RunSearch(fast, fastUi, request, kTexts);
    const auto gotPrimitive = tralvo::RunSearch(primitive, primitiveUi, request, kTexts);
    const auto gotSpan = tralvo::RunSearch(span, spanUi, request, kTexts);
    const std::string what = "text \"" + text + "\" find \"" + request.findText + "\" by \"" +
                             request.replaceText + "\" sel " + std::to_string(a) + "-" +
                             std::to_string(b) + (request.matchCase ? " case" : "") +
                             (request.replaceAll ? " all" : "");
    ASSERT_EQ(got.outcome, want.outcome) << what;
    ASSERT_EQ(got.replacements, want.replacements) << what;
    ASSERT_EQ(fast.str(), naive.str()) << what;
    ASSERT_EQ(fast.SelectionStart(), naive.SelectionStart()) << what;
    ASSERT_EQ(fast.SelectionEnd(), naive.SelectionEnd()) << what;
    ASSERT_EQ(fastLog.events, naiveLog.events) << what;
    ASSERT_EQ(fast.FocusCount(), naive.FocusCount()) << what;

    // The primitive and span panes are held to the same text, selection and log.
    ASSERT_EQ(gotPrimitive.outcome, want.outcome) << what;
    ASSERT_EQ(primitive.Text(), naive.str()) << what;
    ASSERT_EQ(primitive.SelectionStart(), naive.SelectionStart()) << what;
    ASSERT_EQ(primitive.SelectionEnd(), naive.SelectionEnd()) << what;
    ASSERT_EQ(primitiveLog.events, naiveLog.events) << what;

    ASSERT_EQ(gotSpan.outcome, want.outcome) << what;
    ASSERT_EQ(span.Text(), naive.str()) << what;
    ASSERT_EQ(span.SelectionStart(), naive.SelectionStart()) << what;
    ASSERT_EQ(span.SelectionEnd(), naive.SelectionEnd()) << what;
    ASSERT_EQ(spanLog.events, naiveLog.events) << what;
  }
}

TEST(TextSearch, ReplaceAllIsOneEditPerStretch) {
  std::string text;
  // Every "abc" lies at offset 6 or later, so the first pass from offset 1 reaches all of them.
  for (int i = 0; i < 1000; ++i) text += "[ID]\r\nabc\r\n";
  StringSearchPane pane(text);
  tralvo::test::ScriptedPrompter ui;
  SearchRequest request{"abc", true, true, "xyz"};
  const auto r = tralvo::RunSearch(pane, ui, request, kTexts);
  EXPECT_EQ(r.replacements, 1000u);
  EXPECT_EQ(pane.EditCount(), 1);  // the occurrences before the end; none left after the wrap
  EXPECT_EQ(pane.str().find("abc"), std::string::npos);
}

}  // namespace
