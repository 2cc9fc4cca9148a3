/*
 * Builds the help preview page from the translation's [HH:TEXT] entry and carries out the
 * test-module command. That command first makes the file on disk match the translation as shown,
 * then picks a module file that is neither the translation nor the original. It then asks before
 * overwriting and copies the translation file to it. The document is reached only through
 * TranslationSaver and the user only through Prompter, so the order of saves, questions and copy
 * is decided here. The status bar's row text is formatted here too.
 */
#include "document/module_commands.h"

#include <filesystem>

#include "text/lng_lines.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "document/document_rules.h"

namespace tralvo {

namespace {

// Serves both the string and the string_view overloads. The lines "x", "[HH:TEXT]", "Hi", "",
// "Yo", "[END]" keep "Hi" and "Yo". A "[HH:TEXT]" that is the last line gives an empty list, not
// nullopt.
template <typename Line>
std::optional<std::vector<std::string>> KeptHelpLines(const std::vector<Line>& lines) {
  std::size_t i = 0;
  while (i < lines.size() && std::string_view(lines[i]) != kHelpTextLine) ++i;
  if (i == lines.size()) return std::nullopt;
  std::vector<std::string> kept;
  for (++i; i < lines.size(); ++i) {
    const std::string_view line(lines[i]);
    if (line.empty()) continue;
    if (line.front() == '[') break;
    kept.emplace_back(line);
  }
  return kept;
}

template <typename Line>
std::optional<std::string> PageOf(const std::vector<Line>& lines) {
  std::optional<std::vector<std::string>> kept = KeptHelpLines(lines);
  if (!kept) return std::nullopt;
  std::string page;
  // Every kept line, the last included, ends in CR LF: "Hi" and "Yo" give "Hi\r\nYo\r\n".
  for (const std::string& line : *kept) page.append(line).append("\r\n");
  return page;
}

}  // namespace

std::optional<std::vector<std::string>> HelpPreviewLines(
    const std::vector<std::string_view>& lines) {
  return KeptHelpLines(lines);
}

std::optional<std::vector<std::string>> HelpPreviewLines(const std::vector<std::string>& lines) {
  return KeptHelpLines(lines);
}

std::optional<std::string> HelpPreviewPage(const std::vector<std::string_view>& lines) {
  return PageOf(lines);
}

std::optional<std::string> HelpPreviewPage(const std::vector<std::string>& lines) {
  return PageOf(lines);
}

std::optional<std::string> HelpPreviewPageOfText(std::string_view text) {
  return PageOf(SplitLineViews(text));
}

Notice HelpPreviewNotFound(std::string_view notFoundText) {
  return Notice{Notice::Kind::Plain, "", std::string(notFoundText), 0};
}

std::string TestModuleName(std::string_view translationName) {
  return StripExtension(translationName) + ".lng";
}

std::string OverwriteQuestion(std::string_view testModuleName, std::string_view alreadyText) {
  return std::string(FileNamePart(testModuleName)) + " " + std::string(alreadyText);
}

std::optional<TestModuleOutcome> SaveBeforeModule(TranslationSaver& document, Prompter& ui,
                                   const TestModuleTexts& texts) {
  if (IsUnnamedTranslation(document.TranslationName())) {
    const SaveOutcome saved = document.SaveAs();
    // The name is checked before the outcome, so a Save As the user cancelled reports NoName
    // rather than SaveFailed.
    if (IsUnnamedTranslation(document.TranslationName())) return TestModuleOutcome::NoName;
    if (!saved.Succeeded()) return TestModuleOutcome::SaveFailed;
  }
  if (document.IsModified()) {
    if (ui.Ask(texts.confirmation, SaveChangesQuestion(document.TranslationName(), texts.notSaved),
               true) != Answer::Yes)
      return TestModuleOutcome::NotSaved;
    // The save may give the translation a name of its own (a translation
    // that is still the original's file); a save that wrote nothing has
    // been reported by Save and leaves nothing to copy. A translation in
    // the original's own file (both opened from one file) is not saved over
    // the original either: it gets a name of its own.
    const SaveOutcome saved =
        SameFile(document.TranslationName(), document.OriginalName()) ? document.SaveAs() : document.Save();
    if (!saved.Succeeded()) return TestModuleOutcome::SaveFailed;
  }
  return std::nullopt;
}

std::string ModuleFileFor(TranslationSaver& document) {
  const std::string name = document.TranslationName();
  const std::string original = document.OriginalName();
  // A module that is the translation's own file or the original's is refused, compared by SameFile
  // rather than by spelling.
  const auto forbidden = [&](const std::string& module) {
    return SameFile(module, name) || SameFile(module, original);
  };
  std::string module = TestModuleName(name);
  if (!forbidden(module)) return module;
  // The proposal never changes: each refused answer brings back the same suggestion until the user
  // gives an allowed name or cancels.
  const std::string proposal = StripExtension(name) + "-module.lng";
  do {
    module = document.AskModuleName(proposal);
  } while (!module.empty() && forbidden(module));
  return module;
}

TestModuleOutcome MakeTestModule(TranslationSaver& document, Prompter& ui,
                                 const TestModuleTexts& texts, std::string* written) {
  if (const auto notSaved = SaveBeforeModule(document, ui, texts)) return *notSaved;
  // Read after SaveBeforeModule, whose Save As may have given the translation a new name.
  const std::string name = document.TranslationName();
  const std::string module = ModuleFileFor(document);
  if (module.empty()) return TestModuleOutcome::NoName;
  std::error_code ec;
  // An error while testing for the file counts as the file being absent, so no overwrite question
  // is asked.
  if (std::filesystem::exists(module, ec) &&
      !AskConfirm(ui, OverwriteQuestion(module, texts.alreadyExists)))
    return TestModuleOutcome::KeptExisting;
  int error = 0;
  if (CopyFileChecked(ui, name, module, false, &error)) {
    if (written) *written = module;
    return TestModuleOutcome::Copied;
  }
  // A missing source has been reported by the copy itself.
  if (error != 0) ShowLastError(ui, "E05: Cannot save " + module, error);
  return TestModuleOutcome::CopyFailed;
}

std::string RowPanelText(std::string_view rowText, int row) {
  return std::string(rowText) + " " + std::to_string(row);
}

}  // namespace tralvo
