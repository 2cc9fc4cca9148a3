// What the window remembers beside the settings file: the pairs worked on
// (a translation comes back with its original, in its code page), the
// names in the window title, and the Checks pane as it was left.
#include <QDockWidget>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "ui/checks/checks_pane.h"
#include "ui/checks/live_checks.h"
#include "ui/document/pair_memory.h"
#include "ui/language/language_engine.h"
#include "ui/platform/code_page_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/modified_mark.h"
#include "document/settings_file.h"
#include "io/messages.h"

namespace {

constexpr std::string_view kChecksOpen = "ChecksOpen";
constexpr std::string_view kChecksHeight = "ChecksHeight";
constexpr std::string_view kChecksCheck = "ChecksCheck";
constexpr std::string_view kChecksSeverity = "ChecksSeverity";
constexpr std::string_view kDictionary = "Dictionary";
// The folder the open dialog last showed a file of.
constexpr std::string_view kLastFolder = "LastFolder";
// The translation open when the window closed: the start resumes it when
// the last file used is it or its original.
constexpr std::string_view kResume = "Resume";

QString FromNative(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

}  // namespace

void TForm1::RestoreLastFolder() {
  pairs_->Load();
  const auto folder = pairs_->State().Value(kLastFolder);
  if (folder && QFileInfo(FromNative(*folder)).isDir()) openDialogFile_ = FromNative(*folder) + QStringLiteral("/*.txt");
}

void TForm1::OpenFromReopen(const QString& file, bool resume) {
  pairs_->Load();
  const std::string entry = QFile::encodeName(file).toStdString();
  const tralvo::RememberedPair* known = pairs_->State().FindPair(entry);
  bool chosen = known != nullptr;  // the entry is the translation itself
  if (!known && resume) {
    // Saving in place leaves the original first in the Reopen list: the
    // translation left open with it comes back too.
    const auto last = pairs_->State().Value(kResume);
    known = last ? pairs_->State().FindPair(*last) : nullptr;
    if (known && known->original != entry) known = nullptr;
  }
  // A copy: opening the pair remembers it again, which moves it in the list.
  if (known && QFileInfo::exists(FromNative(known->original)) && QFileInfo::exists(FromNative(known->translation))) {
    const tralvo::RememberedPair pair = *known;
    OpenPair(pair, chosen);
    return;
  }
  Open1Click(file);
}

bool TForm1::OpenPair(const tralvo::RememberedPair& pair, bool translationChosen) {
  if (!QuerySaveChanges()) return false;
  const QString original = FromNative(pair.original), translation = FromNative(pair.translation);
  // Both files are read in the code page they were worked in.
  UseCodePage(pair.codePage);
  const bool loaded = LoadOriginal(original);
  if (!loaded) EmptyWorkbench();
  SetDocumentCommandsEnabled(loaded);
  if (!loaded) return false;
  openDialogFile_ = translation;
  // A translation that cannot be read leaves its original open, with the message said.
  if (!LoadTranslation(translation)) return false;
  // Reopening an entry puts it first, as for an original.
  if (translationChosen) AddToReopenList(translation);
  return true;
}

void TForm1::UseCodePage(int number) {
  if (!tralvo::FindCodePage(number) || number == document_->Page().Number()) return;
  PutCodePage(number);
  liveChecks_->SetCodePage(document_->Page());
  LabelCodePageMenu();
  // The module's bytes are the same; their letters are not.
  engine_->ApplyLanguage();
}

void TForm1::RememberPair() {
  const QString translation = document_->Name(), original = original_->Name();
  if (original.isEmpty() || translation.isEmpty() || document_->StillTheOriginal() ||
      tralvo::IsUnnamedTranslation(document_->TranslationName()))
    return;
  pairs_->Remember(translation, original, document_->CodePage());
}

void TForm1::ShowTitleFiles() {
  const QString translation = document_->Name();
  modifiedMark_->SetFiles(document_->StillTheOriginal() ? QString() : translation, original_->Name());
}

void TForm1::RestoreChecksPane() {
  pairs_->Load();
  const tralvo::WindowState& state = pairs_->State();
  const auto number = [&](std::string_view key) {
    const auto value = state.Value(key);
    return value ? tralvo::ParseWholeNumber(*value) : std::nullopt;
  };
  const int severity = number(kChecksSeverity).value_or(0);
  if (severity > 0 && severity <= static_cast<int>(FindingsFilter::Severities::All))
    checksPane_->SetFilter(FromNative(state.Value(kChecksCheck).value_or("")),
                           static_cast<FindingsFilter::Severities>(severity));
  else if (const auto check = state.Value(kChecksCheck))
    checksPane_->SetFilter(FromNative(*check), FindingsFilter::Severities::ErrorsAndWarnings);
  if (const auto dictionary = state.Value(kDictionary)) checksPane_->SetDictionary(FromNative(*dictionary));
  // A third of the window at most, as when it is opened.
  if (const auto remembered = number(kChecksHeight); remembered && *remembered > 0)
    resizeDocks({checksPane_}, {std::min(*remembered, height() / 3)}, Qt::Vertical);
  // The translation pane is the work area: the pane stays closed until
  // asked for, or until it was left open.
  if (state.Value(kChecksOpen).value_or("N") != "Y") checksPane_->hide();
}

void TForm1::RememberWindowState() {
  RememberPair();
  tralvo::WindowState& state = pairs_->State();
  const bool pairOpen = !original_->Name().isEmpty() && !document_->StillTheOriginal() &&
                        !tralvo::IsUnnamedTranslation(document_->TranslationName());
  state.SetValue(kResume, pairOpen ? document_->TranslationName() : std::string("-"));
  state.SetValue(kLastFolder, QFile::encodeName(QFileInfo(openDialogFile_).absolutePath()).toStdString());
  if (checksPane_) {
    state.SetValue(kChecksOpen, checksPane_->isHidden() ? "N" : "Y");
    if (!checksPane_->isHidden()) state.SetValue(kChecksHeight, std::to_string(checksPane_->height()));
    const FindingsFilter filter = checksPane_->Filter();
    state.SetValue(kChecksCheck, filter.check.empty() ? std::string("-") : filter.check);
    state.SetValue(kChecksSeverity, std::to_string(static_cast<int>(filter.severities)));
    const QString dictionary = checksPane_->Dictionary();
    state.SetValue(kDictionary, dictionary.isEmpty() ? std::string("-") : QFile::encodeName(dictionary).toStdString());
  }
  int error = 0;
  if (!pairs_->Save(error))
    tralvo::ShowLastError(dialogs_, "E05: Cannot save " + tralvo::qt::ToBytesForDisplay(UiPage(), FromNative(pairs_->Path())),
                          error);
}

void TForm1::OpenHandedFiles(const QStringList& files) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (files.isEmpty() || !startupDone_) return;
  // From the event loop, not from the socket's handler.
  QTimer::singleShot(0, this, [this, files] {
    RunCommand([this, files] {
      Open1Click(files.at(0));
      if (files.size() > 1 && OriginalName() == files.at(0)) OpenTranslationFile(files.at(1));
    });
  });
}
