// The Make command: the save question, the module check, the writer's
// limits, and a module that decodes to the saved translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "language/acmp.h"
#include "language/builtin_module.h"
#include "test_support.h"
#include "language/make_module.h"
#include "version.h"
#include "text/code_page.h"

namespace {

using tralvo::Answer;
using tralvo::MakeOutcome;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;

class SavedDocument : public tralvo::TranslationSaver {
 public:
  std::string name, content;
  bool modified = false;
  std::string TranslationName() const override { return name; }
  bool IsModified() const override { return modified; }
  tralvo::SaveOutcome SaveAs() override { return tralvo::SaveOutcome::Cancelled(); }
  tralvo::SaveOutcome Save() override {
    // Save writes content to the file at name in binary mode, and the stream's state after the
    // write decides the result; modified is cleared only when that write succeeded, otherwise
    // Refused is returned. SaveAs always reports Cancelled, so only Save can succeed here.
    const bool saved = static_cast<bool>(std::ofstream(name, std::ios::binary) << content);
    modified = !saved;
    return saved ? tralvo::SaveOutcome::Done() : tralvo::SaveOutcome::Refused("not written");
  }
};

// These are the texts MakeCompiledModule shows. First come a question caption and its two question
// texts, then a warning caption with the too-large and cannot-compile messages. For example, the
// save question is the quoted name, a newline, and then the second text.
const tralvo::MakeModuleTexts kTexts{
    {"Please confirm", "not saved. Save Changes?", "already exists.\nDo you want to overwrite it?"},
    "Warning", "too large", "cannot be compiled"};

// Decodes a written module with TACmp and returns its text. A failed decode is recorded as a test
// failure naming the path, but whatever output exists is still returned for the comparison.
std::string Decoded(const std::string& path) {
  tralvo::TACmp codec;
  EXPECT_TRUE(codec.DecodeFile(path)) << path;
  return codec.Output();
}

TEST(MakeModule, WritesACompiledModuleThatDecodesToTheSavedFile) {
  TempFolder tmp;
  SavedDocument doc;
  doc.name = tmp.Path("de.txt");
  doc.content = std::string(tralvo::BuiltInModuleSource());
  doc.modified = true;
  ScriptedPrompter ui;
  // One Yes answers the save question. Because de.lng does not exist yet, no overwrite question
  // follows, so exactly one box is shown.
  ui.answers = {Answer::Yes};
  EXPECT_EQ(tralvo::MakeCompiledModule(doc, ui, kTexts, {}, tralvo::DefaultCodePage()), MakeOutcome::Written);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "\"" + doc.name + "\"\nnot saved. Save Changes?");
  // The module is written next to the translation, with .lng in place of .txt. It must decode byte
  // for byte to the saved source and be smaller than it.
  EXPECT_EQ(Decoded(tmp.Path("de.lng")), doc.content);
  EXPECT_LT(std::filesystem::file_size(tmp.Path("de.lng")), doc.content.size());
}

TEST(MakeModule, RefusalsWriteNothing) {
  const std::string good(tralvo::BuiltInModuleSource());
  std::string oldVersion = good;
  // Replaces the 20 characters of the version entry (15 for the header, 2 for CRLF and 3 for 0.5)
  // with the same entry holding 0.4, so only the version check fails.
  oldVersion.replace(oldVersion.find("[TargetVersion]\r\n0.5"), 20, "[TargetVersion]\r\n0.4");
  // Random bytes in the readme compress badly: the container passes 64 KB.
  std::string huge = good;
  std::mt19937 rng(7);
  std::string noise;
  // Each byte lies in 1..250, so none is NUL. The 60,000 bytes go just before the closing END
  // line, which keeps them inside the readme.
  for (int i = 0; i < 60000; ++i) noise += static_cast<char>(1 + rng() % 250);
  huge.insert(huge.find("\xA7" "END"), noise + "\r\n");
  // The loader cuts a text at a NUL byte, so after "§END" it passes the
  // check, but the writer cannot take it.
  const std::string nul = good + std::string(1, '\0') + "tail";

  const struct {
    const char* name;
    std::string content;
    MakeOutcome outcome;
    std::string caption, text;
  } cases[] = {
      {"wrong version", oldVersion, MakeOutcome::Refused, "Language file debugger",
       "ERRORS FOUND!\n-(Error) This LNG file is for Tralvo v0.4 (must be: v" TRALVO_VERSION ")"},
      {"too large", huge, MakeOutcome::TooLarge, "Warning", "too large"},
      {"NUL byte", nul, MakeOutcome::CannotEncode, "Warning", "cannot be compiled\nthe text holds a NUL byte"},
  };
  // Each case gets a fresh folder and an unmodified document, so no save question comes first and
  // the one box shown is the refusal. No de.lng may exist afterwards.
  for (const auto& c : cases) {
    TempFolder tmp;
    SavedDocument doc;
    doc.name = tmp.Write("de.txt", c.content);
    ScriptedPrompter ui;
    EXPECT_EQ(tralvo::MakeCompiledModule(doc, ui, kTexts, {}, tralvo::DefaultCodePage()), c.outcome) << c.name;
    ASSERT_EQ(ui.shown.size(), 1u) << c.name;
    EXPECT_EQ(ui.shown[0].caption, c.caption) << c.name;
    // Only containment is checked, so extra detail around the expected text, such as the NUL
    // reason after the warning, does not fail the case.
    EXPECT_NE(ui.shown[0].text.find(c.text), std::string::npos) << c.name << ": " << ui.shown[0].text;
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("de.lng"))) << c.name;
  }
}

TEST(MakeModule, QuestionsCanStopIt) {
  TempFolder tmp;
  SavedDocument doc;
  doc.name = tmp.Write("de.txt", std::string(tralvo::BuiltInModuleSource()));
  {
    doc.modified = true;
    ScriptedPrompter ui;
    ui.answers = {Answer::No};
    // No to the save question stops everything: the outcome is NotSaved and no module is written.
    EXPECT_EQ(tralvo::MakeCompiledModule(doc, ui, kTexts, {}, tralvo::DefaultCodePage()), MakeOutcome::NotSaved);
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("de.lng")));
  }
  {
    doc.modified = false;
    // The document is now saved and de.lng already exists. No to the overwrite question keeps the
    // old bytes, and that question names the module by its file name alone, unlike the save
    // question's quoted full name.
    tmp.Write("de.lng", "old");
    ScriptedPrompter ui;
    ui.answers = {Answer::No};
    EXPECT_EQ(tralvo::MakeCompiledModule(doc, ui, kTexts, {}, tralvo::DefaultCodePage()), MakeOutcome::KeptExisting);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "de.lng already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(TempFolder::Read(tmp.Path("de.lng")), "old");
  }
  {
    SavedDocument unnamed;
    unnamed.name = "*New Translation";
    ScriptedPrompter ui;
    // With no answers scripted, this name yields NoName.
    EXPECT_EQ(tralvo::MakeCompiledModule(unnamed, ui, kTexts, {}, tralvo::DefaultCodePage()), MakeOutcome::NoName);
  }
}

}  // namespace
