/*
 * Runs the Make command without a window. It saves the translation if needed and reads the saved
 * file back. The file must pass the module check and be encoded, and only then is the target path
 * asked for and the overwrite confirmed. The module is then written atomically. Each exit returns
 * a distinct MakeOutcome, and the failures are reported to ui before returning.
 */
#include "language/make_module.h"

#include <filesystem>

#include "language/acmp.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "document/document_rules.h"

namespace tralvo {

MakeOutcome MakeCompiledModule(TranslationSaver& document, Prompter& ui, const MakeModuleTexts& texts,
                               const ProductIdentity& product, const CodePage& page, std::string* written) {
  // A value here means the translation is not ready as saved. Its TestModuleOutcome is mapped onto
  // the matching MakeOutcome.
  if (const auto notSaved = SaveBeforeModule(document, ui, texts.save)) {
    if (*notSaved == TestModuleOutcome::NoName) return MakeOutcome::NoName;
    if (*notSaved == TestModuleOutcome::NotSaved) return MakeOutcome::NotSaved;
    return MakeOutcome::SaveFailed;  // reported by the save
  }
  const std::string name = document.TranslationName();

  std::string bytes;
  int error = 0;
  if (!ReadFileBytes(name, bytes, error)) {
    ShowLastError(ui, TranslationLoadError(name), error);
    return MakeOutcome::ReadFailed;
  }
  // The check gets the bare module name, without folder or extension.
  const std::string moduleName = StripExtension(FileNamePart(TestModuleName(name)));
  const ModuleLoadResult check = CheckSourceModule(moduleName, bytes, product, page);
  if (!check.ok) {
    for (const Notice& n : check.notices) Present(ui, n);
    return MakeOutcome::Refused;
  }
  const EncodeResult encoded = EncodeModule(bytes);
  if (encoded.tooLarge) {
    ShowMessageBox(ui, "$W" + texts.warning,
                   "\"" + TestModuleName(name) + "\"\n" + texts.tooLarge + "\n" + encoded.error);
    return MakeOutcome::TooLarge;
  }
  if (!encoded.ok) {
    ShowMessageBox(ui, "$W" + texts.warning, "\"" + name + "\"\n" + texts.cannotMake + "\n" + encoded.error);
    return MakeOutcome::CannotEncode;
  }

  // Asked only now that there is a module to write.
  const std::string module = ModuleFileFor(document);
  if (module.empty()) return MakeOutcome::NoName;
  std::error_code ec;
  // A failed existence test sets ec and counts as "not there", so the write goes ahead without
  // asking.
  if (std::filesystem::exists(module, ec) && !AskConfirm(ui, OverwriteQuestion(module, texts.save.alreadyExists)))
    return MakeOutcome::KeptExisting;
  if (!WriteFileAtomic(module, encoded.bytes, error)) {
    ShowLastError(ui, "E05: Cannot save " + module, error);
    return MakeOutcome::WriteFailed;
  }
  if (written) *written = module;
  return MakeOutcome::Written;
}

}  // namespace tralvo
