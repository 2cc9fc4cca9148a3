// The help preview's page, the test module and the row display.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"
#include "document/module_commands.h"

namespace {

using Lines = std::vector<std::string>;
using tralvo::Answer;
using tralvo::TestModuleOutcome;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;

// Each case pairs the lines of a help file with the page expected from them. Read together, the
// cases show what the page holds. It starts after the first line that is exactly "[HH:TEXT]", with
// matching case and no blanks around it. Each following line is added with CRLF. Empty lines are
// left out, but lines of blanks are kept. The page stops at the first line with "[" in its first
// column. With no such entry line the result is empty rather than an empty string.
TEST(HelpPreview, PageOfTheHelpEntry) {
  // An empty optional: the expected result where no line matches "[HH:TEXT]" exactly.
  const std::optional<std::string> notFound;
  const struct {
    Lines lines;
    std::optional<std::string> page;
  } cases[] = {
      {{"[HH:TITLE]", "t", "[HH:TEXT]", "<p>a</p>", "", "  ", "<b>", "[NEXT]", "after"},
       "<p>a</p>\r\n  \r\n<b>\r\n"},
      {{"[HH:TEXT]", "x", "[>remark]", "y"}, "x\r\n"},
      {{"[HH:TEXT]", "a", "[b] is html", "d"}, "a\r\n"},  // a "[" in the first column ends it
      {{"[HH:TEXT]", " [b]", "c"}, " [b]\r\nc\r\n"},
      {{"[HH:TEXT]", "a", "[HH:TEXT]", "b"}, "a\r\n"},    // the first entry only
      {{"x", "[HH:TEXT]"}, ""},                           // last line: an empty page
      {{"[HH:TEXT]", "", ""}, ""},
      {{"[hh:text]", "a"}, notFound},
      {{" [HH:TEXT]", "a"}, notFound},
      {{"[HH:TEXT] ", "a"}, notFound},
      {{}, notFound},
  };
  // Both entry points must agree on every case: the one taking lines, and the one taking the same
  // lines as one text.
  for (const auto& c : cases) {
    EXPECT_EQ(tralvo::HelpPreviewPage(c.lines), c.page) << ::testing::PrintToString(c.lines);
    std::string text;
    // CRLF is added after every line, the last one too, so {"x", "[HH:TEXT]"} becomes
    // "x\r\n[HH:TEXT]\r\n" and still yields an empty page.
    for (const auto& l : c.lines) text += l + "\r\n";
    EXPECT_EQ(tralvo::HelpPreviewPageOfText(text), c.page) << ::testing::PrintToString(c.lines);
  }
  // The message text passes through unchanged into a Plain notice with an empty caption.
  EXPECT_EQ(tralvo::HelpPreviewNotFound("Text-ID not found!"),
            (tralvo::Notice{tralvo::Notice::Kind::Plain, "", "Text-ID not found!", 0}));
}

// Going by the cases, the extension of the last path part becomes ".lng", or ".lng" is appended
// when that part has none. Only the last dot counts, so "de.tar.txt" gives "de.tar.lng". A name
// already ending in ".lng" stays as it is. Both '/' and '\\' separate folders.
TEST(TestModule, NameAndQuestions) {
  const struct {
    std::string name, module;
  } names[] = {
      {"C:\\work\\de.txt", "C:\\work\\de.lng"},
      {"/home/t/de.txt", "/home/t/de.lng"},
      {"/home/t/de", "/home/t/de.lng"},
      {"/home/t.v/de", "/home/t.v/de.lng"},  // the only dot is in a folder name
      {"de.tar.txt", "de.tar.lng"},
      {"/home/t/de.lng", "/home/t/de.lng"},
  };
  for (const auto& n : names) EXPECT_EQ(tralvo::TestModuleName(n.name), n.module) << n.name;

  // The question names only the file, without its folder, followed by a space and the given text.
  const std::string already = "already exists.\nDo you want to overwrite it?";
  EXPECT_EQ(tralvo::OverwriteQuestion("/home/t/mylanguage.lng", already),
            "mylanguage.lng " + already);
  EXPECT_EQ(tralvo::OverwriteQuestion("C:\\work\\mylanguage.lng", already),
            "mylanguage.lng " + already);
}

// The window's document: Save As picks a prepared name and writes the
// translation there (or is cancelled); Save writes it under the current name.
class FakeDocument : public tralvo::TranslationSaver {
 public:
  // The default content is a minimal translation: a begin line and an end line in single bytes
  // with CRLF. Save writes it in binary mode, so a module copied from it can be compared byte for
  // byte.
  std::string name, content = "\xA7" "BEGIN\r\n\xA7" "END\r\n", saveAsName;
  bool modified = false;
  // With this set, Save records the call but writes nothing and leaves the document modified.
  bool refuseSave = false;  // as a save refused for a character without a byte
  // Records "save as" and "save" in call order, so tests can check which saves ran.
  std::vector<std::string> calls;

  std::string TranslationName() const override { return name; }
  bool IsModified() const override { return modified; }
  // An empty saveAsName stands for a cancelled dialog and leaves the name unchanged. Otherwise the
  // new name is taken and Save runs, so calls reads {"save as", "save"}.
  tralvo::SaveOutcome SaveAs() override {
    calls.push_back("save as");
    if (saveAsName.empty()) return tralvo::SaveOutcome::Cancelled();
    name = saveAsName;
    return Save();
  }
  tralvo::SaveOutcome Save() override {
    calls.push_back("save");
    if (refuseSave) return tralvo::SaveOutcome::Refused("no byte for a character");
    std::ofstream(name, std::ios::binary) << content;
    modified = false;
    return tralvo::SaveOutcome::Done();
  }
};

// In order: the confirmation caption, the not-saved question and the overwrite question. The tests
// below match the shown texts against these.
const tralvo::TestModuleTexts kTexts{"Please confirm", "not saved. Save Changes?",
                                     "already exists.\nDo you want to overwrite it?"};

TEST(TestModule, NewTranslationIsSavedFirst) {
  TempFolder tmp;
  {
    FakeDocument doc;
    doc.name = "*New Translation";
    ScriptedPrompter ui;
    EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts), TestModuleOutcome::NoName);
    EXPECT_EQ(doc.calls, std::vector<std::string>{"save as"});
    EXPECT_TRUE(ui.shown.empty());
  }
  {
    // An unnamed, modified document also goes straight to Save As without the save question. The
    // module de.lng then holds the same bytes the save wrote.
    FakeDocument doc;
    doc.modified = true;
    doc.saveAsName = tmp.Path("de.txt");
    ScriptedPrompter ui;
    EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts), TestModuleOutcome::Copied);
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"save as", "save"}));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(TempFolder::Read(tmp.Path("de.lng")), doc.content);
  }
}

TEST(TestModule, ModifiedTranslationAsksBeforeSaving) {
  // Only Yes saves and copies the edited content. No and Cancel both end in NotSaved, with no save
  // call and no module.
  for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
    TempFolder tmp;
    FakeDocument doc;
    doc.name = tmp.Write("de.txt", "on disk");
    doc.modified = true;
    doc.content = "edited";
    ScriptedPrompter ui;
    ui.answers = {answer};
    const auto outcome = tralvo::MakeTestModule(doc, ui, kTexts);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, "ask");
    EXPECT_EQ(ui.shown[0].caption, "Please confirm");
    // The question quotes the full path, then a line break, then the not-saved text from kTexts.
    EXPECT_EQ(ui.shown[0].text, "\"" + doc.name + "\"\nnot saved. Save Changes?");
    if (answer == Answer::Yes) {
      EXPECT_EQ(outcome, TestModuleOutcome::Copied);
      EXPECT_EQ(TempFolder::Read(tmp.Path("de.lng")), "edited");
    } else {
      EXPECT_EQ(outcome, TestModuleOutcome::NotSaved);
      EXPECT_TRUE(doc.calls.empty());
      EXPECT_FALSE(std::filesystem::exists(tmp.Path("de.lng")));
    }
  }
}

// The document is unmodified, so the only question is the overwrite one. No keeps "old" and gives
// KeptExisting; Yes replaces it with "new".
TEST(TestModule, ExistingModuleIsOverwrittenOnlyAfterYes) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    TempFolder tmp;
    FakeDocument doc;
    doc.name = tmp.Write("mylanguage.txt", "new");
    tmp.Write("mylanguage.lng", "old");
    ScriptedPrompter ui;
    ui.answers = {answer};
    EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts),
              answer == Answer::Yes ? TestModuleOutcome::Copied : TestModuleOutcome::KeptExisting);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Please confirm");
    EXPECT_EQ(ui.shown[0].text, "mylanguage.lng already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(TempFolder::Read(tmp.Path("mylanguage.lng")), answer == Answer::Yes ? "new" : "old");
  }
}

// The document is unmodified but its file was never written. No save is tried; the copy reports
// the quoted path followed by " not found", and no module appears.
TEST(TestModule, MissingTranslationFileIsReportedByTheCopy) {
  TempFolder tmp;
  FakeDocument doc;
  doc.name = tmp.Path("gone.txt");
  ScriptedPrompter ui;
  EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts), TestModuleOutcome::CopyFailed);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Can not copy file");
  EXPECT_EQ(ui.shown[0].text, "\"" + doc.name + "\" not found");
  EXPECT_FALSE(std::filesystem::exists(tmp.Path("gone.lng")));
}

TEST(TestModule, NoModuleIsMadeFromTheStaleFileWhenTheSaveWritesNothing) {
  // Whether the name comes from an existing "stale" file or from Save As, a refused save gives
  // SaveFailed. No module is copied from whatever is on disk.
  for (bool named : {true, false}) {
    TempFolder tmp;
    FakeDocument doc;
    doc.refuseSave = true;
    doc.modified = true;
    if (named) doc.name = tmp.Write("de.txt", "stale");
    else doc.saveAsName = tmp.Path("de.txt");
    ScriptedPrompter ui;
    ui.answers = {Answer::Yes};
    EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts), TestModuleOutcome::SaveFailed) << named;
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("de.lng"))) << named;
  }
}

// Save of a translation that is still the original's file acts as Save As.
class StillTheOriginal : public FakeDocument {
 public:
  // Takes saveAsName before writing, as Save As would, so the document's name changes during Save.
  tralvo::SaveOutcome Save() override {
    name = saveAsName;
    return FakeDocument::Save();
  }
};

// The module's name is derived after the save. It is mylanguage.lng with the translated text,
// while orig.txt keeps its content and gets no orig.lng.
TEST(TestModule, TheModuleFollowsTheNameTheSaveGaveTheTranslation) {
  TempFolder tmp;
  StillTheOriginal doc;
  doc.name = tmp.Write("orig.txt", "original");
  doc.modified = true;
  doc.content = "translated";
  doc.saveAsName = tmp.Path("mylanguage.txt");
  ScriptedPrompter ui;
  ui.answers = {Answer::Yes};
  EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts), TestModuleOutcome::Copied);
  EXPECT_EQ(TempFolder::Read(tmp.Path("mylanguage.lng")), "translated");
  EXPECT_EQ(TempFolder::Read(tmp.Path("orig.txt")), "original");
  EXPECT_FALSE(std::filesystem::exists(tmp.Path("orig.lng")));
}

TEST(TestModule, AFailedCopyIsReported) {
  TempFolder tmp;
  FakeDocument doc;
  doc.name = tmp.Write("de.txt", "text");
  std::filesystem::create_directory(tmp.Path("de.lng"));  // the module's name is taken by a folder
  ScriptedPrompter ui;
  // The first question shown is the overwrite question. The copy then fails because the target is
  // a folder, and a second message is shown.
  ui.answers = {Answer::Yes};  // overwrite it
  EXPECT_EQ(tralvo::MakeTestModule(doc, ui, kTexts), TestModuleOutcome::CopyFailed);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].caption, "Error");
  // rfind with position 0 only checks that the text starts with "E05: Cannot save <path>.\n";
  // whatever follows is not checked.
  EXPECT_EQ(ui.shown[1].text.rfind("E05: Cannot save " + tmp.Path("de.lng") + ".\n", 0), 0u) << ui.shown[1].text;
}

TEST(RowDisplay, PanelNamesTheRow) {
  // The label and the row number are joined by one space.
  EXPECT_EQ(tralvo::RowPanelText("Row", 5), "Row 5");
}

}  // namespace
