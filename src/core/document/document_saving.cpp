#include "document/document_saving.h"

#include <exception>
#include <filesystem>

#include "io/file_helpers.h"
#include "io/messages.h"
#include "document/document_rules.h"

namespace tralvo {

bool DocumentSaving::FileExists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

SaveOutcome DocumentSaving::Save() {
  // The original is never written over: a translation that is still the
  // original's file is saved under a name of its own.
  if (SaveAsksForName(TranslationName(), StillTheOriginal())) return SaveAs();
  SaveOutcome written = WriteFile();
  if (written.Succeeded()) MarkSaved();
  return written;
}

SaveOutcome DocumentSaving::SaveAs() {
  // A translation in the original's own file is offered a file of its own.
  const std::string proposal = ProposedSaveAsName(TranslationName(), OriginalName(),
                                                  StillTheOriginal() || SameFile(TranslationName(), OriginalName()));
  const std::string chosen = AskSaveName(proposal);
  if (chosen.empty()) return SaveOutcome::Cancelled();
  const std::string name = WithTxtExtension(chosen);
  // The dialog asked about the name as typed; a file under the name with
  // ".txt" appended is not replaced without asking.
  if (name != chosen && FileExists(name) &&
      !AskYesNo(Ui(), Texts().confirmation, "\"" + ShownName(name) + "\" " + Texts().alreadyExists))
    return SaveOutcome::Cancelled();
  const std::string previousName = TranslationName();
  const bool wasOriginal = StillTheOriginal();
  // The original's file chosen (under whatever spelling) is not written
  // over: the name counts as the original's, so Save asks again.
  SetName(name, SameFile(name, OriginalName()));
  SaveOutcome saved = Save();
  if (!saved.Succeeded()) {
    // Nothing was written under the new name: the translation keeps its
    // old one and the Reopen list does not offer a file that is not there.
    SetName(previousName, wasOriginal);
    return saved;
  }
  try {
    AddToReopenList(name);
  } catch (const std::exception&) {
    ShowMessageBox(Ui(), "$EE7: Reopen menu", "Failed to add this file");
  }
  return saved;
}

bool DocumentSaving::QuerySaveChanges() {
  if (!IsModified()) return true;
  const DocumentTexts texts = Texts();
  switch (Ui().Ask(texts.confirmation, SaveChangesQuestion(ShownName(TranslationName()), texts.notSaved), true)) {
    case Answer::Yes: return Save().Succeeded();
    case Answer::No: return true;
    case Answer::Cancel: break;
  }
  return false;
}

}  // namespace tralvo
