#include "ui/document/translation_document_qt.h"

#include <QFile>

#include "ui/platform/code_page_qt.h"

namespace {

const QString kSaveFilter = QStringLiteral("Language File Source (*.txt)");
const QString kModuleFilter = QStringLiteral("Language File (*.lng)");

// File names travel as the file system's bytes to the core and as
// Windows-1252 text where a message shows them.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FromNative(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

}  // namespace

TranslationDocument::TranslationDocument(Dialogs& dialogs, WindowSteps steps, QObject* parent)
    : QObject(parent), dialogs_(dialogs), steps_(std::move(steps)) {}

void TranslationDocument::SetName(const QString& name, bool stillTheOriginal) {
  name_ = name;
  stillTheOriginal_ = stillTheOriginal;
  emit nameChanged(name_);
  emit stateChanged();
}

void TranslationDocument::SetModified(bool modified) {
  const bool turned = modified != modified_;
  modified_ = modified;
  if (turned) emit modifiedChanged(modified);
  emit stateChanged();
}

std::string TranslationDocument::TranslationName() const { return Native(name_); }

std::string TranslationDocument::OriginalName() const { return Native(steps_.originalName()); }

void TranslationDocument::SetName(const std::string& name, bool stillTheOriginal) {
  SetName(FromNative(name), stillTheOriginal);
}

std::string TranslationDocument::ShownName(const std::string& name) const {
  return tralvo::qt::ToBytesForDisplay(FromNative(name));
}

std::string TranslationDocument::AskSaveName(const std::string& proposal) {
  const QString chosen = dialogs_.SaveFileName({kSaveFilter, FromNative(proposal)});
  return chosen.isEmpty() ? std::string() : Native(chosen);
}

std::string TranslationDocument::AskModuleName(const std::string& proposal) {
  const QString chosen = dialogs_.SaveFileName({kModuleFilter, FromNative(proposal)});
  return chosen.isEmpty() ? std::string() : Native(chosen);
}

void TranslationDocument::AddToReopenList(const std::string& name) { steps_.addToReopenList(FromNative(name)); }
