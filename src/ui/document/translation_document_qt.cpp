/*
 * Carries out the translation's half of the core's Save, Save As and save-question flows. File
 * names cross between the Qt paths the window holds and the file-system bytes the core takes, and
 * the save dialogs are asked through Dialogs. WriteFile encodes the pane's text in the document's
 * code page and writes it atomically, emitting written only once the file is on disk. Load and
 * SetName feed TextDocument's name and saved state; WriteFile itself never touches the saved
 * state, which is MarkSaved's separate step.
 */
#include "ui/document/translation_document_qt.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>

#include "io/file_helpers.h"
#include "io/messages.h"
#include "ui/platform/code_page_qt.h"

namespace {

// The filters of the two save dialogs: the translation's source (AskSaveName) and the compiled
// module (AskModuleName).
const QString kSaveFilter = QStringLiteral("Language File Source (*.txt)");
const QString kModuleFilter = QStringLiteral("Language File (*.lng)");

// File names travel as the file system's bytes to the core and as
// Windows-1252 text where a message shows them.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
// The inverse of Native; the core's names, as bytes, come back as Qt paths through the same
// file-name encoding.
QString FromNative(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

}  // namespace

// Options 0 gives Scintilla's default document, which keeps a style byte per character.
TranslationDocument::TranslationDocument(Dialogs& dialogs, WindowSteps steps, QObject* parent)
    : TextDocument(0, parent), dialogs_(dialogs), steps_(std::move(steps)) {}

// SetNameOnly emits only nameChanged; stateChanged follows so that watchers also learn of the new
// stillTheOriginal flag.
void TranslationDocument::SetName(const QString& name, bool stillTheOriginal) {
  stillTheOriginal_ = stillTheOriginal;
  SetNameOnly(name);
  emit stateChanged();
}

// MarkSaved comes last: putting the bytes in the pane is an edit that sets the edited state, and
// MarkSaved both clears it and sets the save point. The loaded file is never taken as the
// original's.
void TranslationDocument::Load(const QString& name, std::string_view bytes) {
  tralvo::qt::SetPaneBytes(Page(), Text(), bytes);
  SetLineEnd(tralvo::LineEndOfFile(bytes));
  SetName(name, false);
  MarkSaved();
}

std::string TranslationDocument::TranslationName() const { return Native(Name()); }

std::string TranslationDocument::OriginalName() const { return Native(steps_.originalName()); }

void TranslationDocument::SetName(const std::string& name, bool stillTheOriginal) {
  SetName(FromNative(name), stillTheOriginal);
}

// For messages: the name is given in the dialogs' code page, not as file-system bytes.
std::string TranslationDocument::ShownName(const std::string& name) const {
  return tralvo::qt::ToBytesForDisplay(dialogs_.Page(), FromNative(name));
}

// An empty answer means the dialog was cancelled; the core gets an empty string for it.
std::string TranslationDocument::AskSaveName(const std::string& proposal) {
  const QString chosen = dialogs_.SaveFileName({kSaveFilter, FromNative(proposal), QString()});
  return chosen.isEmpty() ? std::string() : Native(chosen);
}

std::string TranslationDocument::AskModuleName(const std::string& proposal) {
  const QString chosen = dialogs_.SaveFileName({kModuleFilter, FromNative(proposal), QString()});
  return chosen.isEmpty() ? std::string() : Native(chosen);
}

// Two ways to fail, each shown to the user and handed back as Refused: a character with no byte in
// the code page (with its line and column), or a failed write (with the system's error text). Only
// a write that succeeds emits written.
tralvo::SaveOutcome TranslationDocument::WriteFile() {
  std::string text;
  tralvo::qt::EncodeProblem problem;
  if (!tralvo::qt::ToBytes(Page(), Text()->text(), text, &problem)) {
    const std::string why = tralvo::TranslationSaveError(ShownName(TranslationName())) + "\n" +
                            tralvo::UnencodableCharacterProblem(Page(), problem.line, problem.column, problem.character);
    tralvo::ShowMessageBox(dialogs_, "Error", why);
    return tralvo::SaveOutcome::Refused(why);
  }
  int error = 0;
  // TranslationFileBytes gives the text the file's own line end before it is written.
  if (!tralvo::WriteFileAtomic(TranslationName(), tralvo::TranslationFileBytes(text, LineEnd()), error)) {
    const std::string why = tralvo::TranslationSaveError(ShownName(TranslationName()));
    tralvo::ShowLastError(dialogs_, why, error);
    return tralvo::SaveOutcome::Refused(why + ": " + tralvo::SystemErrorText(error));
  }
  // These are the code-page bytes before their line ends become the file's.
  emit written(QByteArray::fromStdString(text));
  return tralvo::SaveOutcome::Done();
}

// Any exception from the window's step reaches the core's caller unchanged.
void TranslationDocument::AddToReopenList(const std::string& name) { steps_.addToReopenList(FromNative(name)); }
