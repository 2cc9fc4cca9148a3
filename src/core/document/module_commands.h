// The "&LNG" menu's help preview and test module, the parts that need no
// window: the preview's page, the test module's name and questions; and the
// status bar's row panel. The
// missing-ID check is CheckMissingIds (missing_ids.h), shown by the window
// with ShowMessageBox(ui, "Debug", report.text).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "io/prompter.h"

namespace tralvo {

// --- Help preview ---

inline constexpr std::string_view kHelpPreviewFileName = "prehelp.htm";
inline constexpr std::string_view kHelpTextLine = "[HH:TEXT]";

// The lines of the translation's help entry: those after the first line that
// is exactly "[HH:TEXT]" (letter case counts, no trimming), empty lines left
// out, up to the first line whose first character is "[" or the end.
// nullopt when no line is "[HH:TEXT]".
std::optional<std::vector<std::string>> HelpPreviewLines(
    const std::vector<std::string_view>& lines);
std::optional<std::vector<std::string>> HelpPreviewLines(const std::vector<std::string>& lines);

// The page's bytes: each kept line followed by CR LF (empty when none are
// kept); nullopt when the translation has no "[HH:TEXT]" line, in which case
// the window shows HelpPreviewNotFound and the command ends there.
// The window writes the page as kHelpPreviewFileName in the current folder
// (WriteFileAtomic) and opens it with the desktop's browser.
std::optional<std::string> HelpPreviewPage(const std::vector<std::string_view>& lines);
std::optional<std::string> HelpPreviewPage(const std::vector<std::string>& lines);
// The translation's whole text, split by the loaders' line rule.
std::optional<std::string> HelpPreviewPageOfText(std::string_view text);

// The plain message dialog with GetText("IDNOTFOUND").
Notice HelpPreviewNotFound(std::string_view notFoundText);

// --- Test module ---

// The test module beside the translation: StripExtension(name) + ".lng".
std::string TestModuleName(std::string_view translationName);

// The question before overwriting an existing test module (AskConfirm): the
// module's file name without its folder, a blank, GetText("ALREADYLNG").
std::string OverwriteQuestion(std::string_view testModuleName, std::string_view alreadyText);

// What a save or an open came to. A refusal has been shown to the user
// already (a message box); the reason is that message, for the caller to
// log or a test to read.
enum class FileResult { Done, Refused, Cancelled };
struct FileOutcome {
  FileResult result = FileResult::Cancelled;
  std::string reason;  // Refused: what the user was told

  static FileOutcome Done() { return {FileResult::Done, {}}; }
  static FileOutcome Refused(std::string why) { return {FileResult::Refused, std::move(why)}; }
  static FileOutcome Cancelled() { return {FileResult::Cancelled, {}}; }
  bool Succeeded() const { return result == FileResult::Done; }
};
using SaveOutcome = FileOutcome;

// What the test command needs from the window's translation document.
class TranslationSaver {
 public:
  virtual ~TranslationSaver() = default;
  // The translation's name as the window shows it: "", "*New Translation" or
  // the file's path.
  virtual std::string TranslationName() const = 0;
  virtual bool IsModified() const = 0;
  virtual SaveOutcome SaveAs() = 0;  // Save As: the user may cancel
  virtual SaveOutcome Save() = 0;    // Save: may ask for a name, as Save As
  // The original's file, as file-system bytes ("" when none).
  virtual std::string OriginalName() const { return {}; }
  // The save dialog for a module's file, proposing `proposal`; "" when
  // cancelled.
  virtual std::string AskModuleName(const std::string& /*proposal*/) { return {}; }
};

struct TestModuleTexts {
  std::string confirmation;   // GetText("CONFIMATION")
  std::string notSaved;       // GetText("NOTSAVED")
  std::string alreadyExists;  // GetText("ALREADYLNG")
};

enum class TestModuleOutcome {
  NoName,        // no file name, even after the save dialog
  NotSaved,      // the translation is modified and the user did not say Yes
  SaveFailed,    // the save was refused, cancelled or failed (Save reported it)
  KeptExisting,  // the test module exists and the user said No
  Copied,
  CopyFailed,    // CopyFileChecked failed; reported
};

// The save that Test and Make begin with: Save As for an unnamed
// translation, then, when modified, the save question and Save (Save As
// when the translation's file is the original's: never over the original). Answers
// nothing when the file on disk is the translation as shown, else why not.
std::optional<TestModuleOutcome> SaveBeforeModule(TranslationSaver& document, Prompter& ui,
                                   const TestModuleTexts& texts);

// The file Test and Make write: TestModuleName beside the translation,
// unless that is the very file the translation was read from or the
// original's file (a translation named "de.lng"; one opened from the
// original): those are never written over, the user names another file
// (asked again while the answer is one of them). "" when the user cancels.
std::string ModuleFileFor(TranslationSaver& document);

// The Test command as a whole: Save As for an unnamed translation
// (IsUnnamedTranslation), the Yes/No/Cancel question SaveChangesQuestion for
// a modified one, the name rule, the overwrite question, then
// CopyFileChecked(name, module, ask = false). The module is only ever made
// from the text just saved: when the save does not write the file, the
// command stops rather than copy the older file on disk. A failed copy is
// reported: "E05: Cannot save " + the module's path, and the system's text.
// written (when given) gets the module's path once Copied.
TestModuleOutcome MakeTestModule(TranslationSaver& document, Prompter& ui,
                                 const TestModuleTexts& texts, std::string* written = nullptr);

// --- Row panel ---

// Status-bar panel 0: GetText("ROW") + " " + row in decimal.
std::string RowPanelText(std::string_view rowText, int row);

}  // namespace tralvo
