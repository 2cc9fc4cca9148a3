// Save, Save As and the save question over a document whose desktop steps
// are scripted: the save dialog's answers, a real write, the Reopen list.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"
#include "document/document_saving.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "document/document_rules.h"

namespace {

using tralvo::Answer;
using tralvo::FileResult;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;

// The saving hooks are plain fields here. A test sets the name, the original and the flags and
// queues the dialog's answers. It then calls Save, SaveAs or QuerySaveChanges and reads back the
// proposals, the Reopen list and `ui.shown`. WriteFile does a real atomic write of `text` to
// whatever `name` holds at that moment, so file contents on disk show what was saved where.
class ScriptedDocument : public tralvo::DocumentSaving {
 public:
  std::string name, original, text = "edited";
  bool stillOriginal = false, modified = true, reopenThrows = false;
  std::deque<std::string> saveAnswers;  // the save dialog: "" cancels
  // `proposals` records each name offered to the save dialog, in order. `reopen` records each name
  // handed to the Reopen list. Tests compare both with exact vectors.
  std::vector<std::string> proposals, reopen;
  ScriptedPrompter ui;

  std::string TranslationName() const override { return name; }
  bool IsModified() const override { return modified; }
  std::string OriginalName() const override { return original; }
  bool StillTheOriginal() const override { return stillOriginal; }
  void SetName(const std::string& n, bool still) override {
    name = n;
    stillOriginal = still;
  }
  void MarkSaved() override { modified = false; }
  std::string ShownName(const std::string& n) const override { return n; }
  // Each call records the proposal, then takes the next scripted answer. Once the queue is empty
  // it returns "", which the saving code treats as a cancel. So a test that scripts no answer sees
  // the dialog cancelled.
  std::string AskSaveName(const std::string& proposal) override {
    proposals.push_back(proposal);
    if (saveAnswers.empty()) return "";
    std::string a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  // The failed-save test expects the reason to name the new target while `doc.name` ends as the
  // old name. So the saving code sets the name before this call and restores it on failure. The
  // error box shown here is the only message that test expects.
  tralvo::SaveOutcome WriteFile() override {
    int error = 0;
    if (tralvo::WriteFileAtomic(name, text, error)) return tralvo::SaveOutcome::Done();
    tralvo::ShowLastError(ui, tralvo::TranslationSaveError(name), error);
    return tralvo::SaveOutcome::Refused(tralvo::TranslationSaveError(name));
  }
  // The throw lets a test check that a failing Reopen list still leaves the save Done and turns
  // into an error box instead.
  void AddToReopenList(const std::string& n) override {
    if (reopenThrows) throw std::runtime_error("menu gone");
    reopen.push_back(n);
  }
  tralvo::Prompter& Ui() override { return ui; }
  // The caption, the tail of the save question and the tail of the overwrite question. The tests
  // compare shown messages against texts built from these, such as "\"*New Translation\"\nnot
  // saved. Save Changes?".
  tralvo::DocumentTexts Texts() const override {
    return {"Please confirm", "not saved. Save Changes?", "already exists.\nDo you want to overwrite it?"};
  }
};

// Save asks for a name exactly when the translation has none of its own,
// and never writes over the original.
TEST(DocumentSaving, SaveAsksForANameWhenTheTranslationHasNone) {
  struct Case {
    const char* what;
    std::string name;
    bool stillOriginal;
  };
  // Three ways a translation has no name of its own: empty, a name starting with '*', or a name
  // that is still the original.
  for (const Case& c : {Case{"unnamed", "", false}, Case{"new", "*New Translation", false},
                        Case{"still the original", "english.txt", true}}) {
    TempFolder tmp;
    const std::string original = tmp.Write("english.txt", "original");
    ScriptedDocument doc;
    // Empty and '*' names are kept as they are; only a real name becomes a path in the temporary
    // folder.
    doc.name = c.name.empty() || c.name[0] == '*' ? c.name : tmp.Path(c.name);
    doc.original = original;
    doc.stillOriginal = c.stillOriginal;
    // The dialog's answer has no extension, so the check below expects ".txt" to be appended.
    doc.saveAnswers = {tmp.Path("de")};
    EXPECT_EQ(doc.Save().result, FileResult::Done) << c.what;
    // In every case the dialog is offered "mylanguage.txt" in the original's folder, whatever the
    // current name is.
    EXPECT_EQ(doc.proposals, std::vector<std::string>{tmp.Path("mylanguage.txt")}) << c.what;
    EXPECT_EQ(doc.name, tmp.Path("de.txt")) << c.what;
    EXPECT_FALSE(doc.stillOriginal) << c.what;
    EXPECT_FALSE(doc.modified) << c.what;
    EXPECT_EQ(TempFolder::Read(tmp.Path("de.txt")), "edited") << c.what;
    // The original keeps its bytes even when the translation was still named after it.
    EXPECT_EQ(TempFolder::Read(original), "original") << c.what;
    EXPECT_EQ(doc.reopen, std::vector<std::string>{tmp.Path("de.txt")}) << c.what;
    EXPECT_TRUE(doc.ui.shown.empty()) << c.what;
  }
}

// A real name that is not the original: Save writes there directly, with no dialog and no Reopen
// entry.
TEST(DocumentSaving, NamedTranslationIsWrittenInPlace) {
  TempFolder tmp;
  ScriptedDocument doc;
  doc.name = tmp.Write("de.txt", "old");
  EXPECT_EQ(doc.Save().result, FileResult::Done);
  EXPECT_TRUE(doc.proposals.empty());
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(TempFolder::Read(doc.name), "edited");
  EXPECT_TRUE(doc.reopen.empty());  // only Save As adds to the list
}

// No scripted answer, so the dialog cancels. The name and the modified flag stay, and the folder
// stays empty because the original was only named, never written.
TEST(DocumentSaving, CancelledDialogWritesNothing) {
  TempFolder tmp;
  ScriptedDocument doc;
  doc.name = "*New Translation";
  doc.original = tmp.Path("english.txt");
  EXPECT_EQ(doc.Save().result, FileResult::Cancelled);
  EXPECT_EQ(doc.name, "*New Translation");
  EXPECT_TRUE(doc.modified);
  EXPECT_TRUE(doc.reopen.empty());
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Folder()));
}

// A save that fails is reported by the write, keeps the old name and
// modified flag, and puts nothing on the Reopen list.
TEST(DocumentSaving, FailedSaveStopsAndReports) {
  TempFolder tmp;
  const std::string original = tmp.Write("english.txt", "original");
  ScriptedDocument doc;
  doc.name = original;
  doc.original = original;
  doc.stillOriginal = true;
  // The folder does not exist, so WriteFileAtomic fails and the scripted WriteFile reports it.
  const std::string target = tmp.Path("no such folder/de.txt");
  doc.saveAnswers = {target};
  const tralvo::SaveOutcome outcome = doc.SaveAs();
  EXPECT_EQ(outcome.result, FileResult::Refused);
  EXPECT_EQ(outcome.reason, tralvo::TranslationSaveError(target));
  EXPECT_EQ(doc.name, original);
  EXPECT_TRUE(doc.stillOriginal);
  EXPECT_TRUE(doc.modified);
  EXPECT_TRUE(doc.reopen.empty());
  ASSERT_EQ(doc.ui.shown.size(), 1u);
  EXPECT_EQ(doc.ui.shown[0].caption, "Error");
  // A prefix check (rfind at 0), because the system's error text follows the quoted name.
  EXPECT_EQ(doc.ui.shown[0].text.rfind("E03: Cannot save the file\n\"" + target + "\"", 0), 0u)
      << doc.ui.shown[0].text;
  EXPECT_EQ(TempFolder::Read(original), "original");
}

// The dialog asked about the name as typed: a different file under the name
// with ".txt" appended is only replaced after a Yes.
TEST(DocumentSaving, AppendedExtensionAsksBeforeReplacing) {
  // The dialog was answered "fr.lng" and ".txt" is appended, so the write would hit the existing
  // "fr.lng.txt". The dialog never saw that name, so the saving code asks itself, and `ui.answers`
  // scripts that reply.
  for (Answer answer : {Answer::No, Answer::Yes}) {
    TempFolder tmp;
    const std::string existing = tmp.Write("fr.lng.txt", "keep me");
    ScriptedDocument doc;
    doc.name = "*New Translation";
    doc.saveAnswers = {tmp.Path("fr.lng")};
    doc.ui.answers = {answer};
    const FileResult result = doc.SaveAs().result;
    ASSERT_EQ(doc.ui.shown.size(), 1u);
    EXPECT_EQ(doc.ui.shown[0].caption, "Please confirm");
    EXPECT_EQ(doc.ui.shown[0].text, "\"" + existing + "\" already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(result, answer == Answer::Yes ? FileResult::Done : FileResult::Cancelled);
    EXPECT_EQ(TempFolder::Read(existing), answer == Answer::Yes ? "edited" : "keep me");
    EXPECT_EQ(doc.name, answer == Answer::Yes ? existing : "*New Translation");
  }
}

TEST(DocumentSaving, ReopenListFailureIsReportedAfterTheSave) {
  TempFolder tmp;
  ScriptedDocument doc;
  doc.name = "*New Translation";
  doc.saveAnswers = {tmp.Path("de.txt")};
  doc.reopenThrows = true;
  EXPECT_EQ(doc.SaveAs().result, FileResult::Done);
  EXPECT_EQ(TempFolder::Read(tmp.Path("de.txt")), "edited");
  ASSERT_EQ(doc.ui.shown.size(), 1u);
  // The "$E" prefix chose an error box and is not shown in the caption.
  EXPECT_EQ(doc.ui.shown[0].caption, "E7: Reopen menu");  // "$E": an error box
  EXPECT_EQ(doc.ui.shown[0].text, "Failed to add this file");
}

// The question before changes are lost: what each answer lets the caller do.
TEST(DocumentSaving, SaveQuestion) {
  struct Case {
    const char* what;
    Answer answer;
    std::string saveAnswer;  // the save dialog after Yes ("" cancels)
    // `mayGoOn` is what QuerySaveChanges returns: true means the caller may go on and lose or keep
    // the changes as answered.
    bool mayGoOn, written;
  };
  const Case cases[] = {
      {"No discards", Answer::No, "", true, false},
      {"Cancel keeps", Answer::Cancel, "", false, false},
      {"Yes saves", Answer::Yes, "de.txt", true, true},
      {"Yes, then the dialog cancelled", Answer::Yes, "", false, false},
      {"Yes, then the save failed", Answer::Yes, "missing/de.txt", false, false},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    ScriptedDocument doc;
    doc.name = "*New Translation";
    doc.ui.answers = {c.answer};
    // An empty answer cancels the dialog; the "missing/de.txt" case points into a folder that does
    // not exist, so the write fails.
    doc.saveAnswers = {c.saveAnswer.empty() ? "" : tmp.Path(c.saveAnswer)};
    EXPECT_EQ(doc.QuerySaveChanges(), c.mayGoOn) << c.what;
    ASSERT_FALSE(doc.ui.shown.empty()) << c.what;
    EXPECT_EQ(doc.ui.shown[0].kind, "ask") << c.what;
    EXPECT_EQ(doc.ui.shown[0].caption, "Please confirm") << c.what;
    EXPECT_EQ(doc.ui.shown[0].text, "\"*New Translation\"\nnot saved. Save Changes?") << c.what;
    EXPECT_EQ(doc.modified, !c.written) << c.what;
    EXPECT_EQ(std::filesystem::exists(tmp.Path("de.txt")), c.written) << c.what;
    // The dialog is reached only after Yes, and then exactly once.
    EXPECT_EQ(doc.proposals.size(), c.answer == Answer::Yes ? 1u : 0u) << c.what;
  }
}

// An unmodified document lets the caller go on without any question or dialog.
TEST(DocumentSaving, UnmodifiedTranslationAsksNothing) {
  ScriptedDocument doc;
  doc.name = "*New Translation";
  doc.modified = false;
  EXPECT_TRUE(doc.QuerySaveChanges());
  EXPECT_TRUE(doc.ui.shown.empty());
  EXPECT_TRUE(doc.proposals.empty());
}

}  // namespace
