/*
 * Implements the dialog interface with Qt widgets and runs the desktop's opener as a child
 * process. Message boxes go through RunBox, which converts the page's bytes to QString, relabels
 * the buttons from the module's Text-IDs, makes the box application-modal and shows the text as
 * plain text. Afterwards it gives the focus back to the window that was active before. The input
 * dialogs and the folder dialog repeat that save-and-restore of the active window. File dialogs go
 * through RunFileDialog, which prefills the folder and file name. The opener reports a failure
 * only afterwards, through a callback from the event loop.
 */
#include "ui/platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "ui/platform/code_page_qt.h"
#include "io/file_helpers.h"

namespace {

QMessageBox::Icon BoxIcon(tralvo::Icon icon) {
  switch (icon) {
    case tralvo::Icon::Information: return QMessageBox::Information;
    case tralvo::Icon::Warning: return QMessageBox::Warning;
    case tralvo::Icon::Error: return QMessageBox::Critical;
    case tralvo::Icon::Question: return QMessageBox::Question;
    // Icon::None, and any value not listed, gives a box without an icon.
    case tralvo::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// No owner: the box blocks every window of the program until it is closed.
// The buttons in the interface's language: the module's texts of its
// common Text-IDs ("OK", "Yes", "No", "Cancel").
void LabelButtons(QMessageBox& box, const QtDialogs::TextLookup& text, const tralvo::CodePage& page) {
  // Without a lookup the buttons keep Qt's own captions.
  if (!text) return;
  const std::pair<QMessageBox::StandardButton, const char*> ids[] = {
      {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Yes"}, {QMessageBox::No, "No"}, {QMessageBox::Cancel, "Cancel"}};
  // Only buttons the box actually has are relabelled: an OK box leaves Yes, No and Cancel alone.
  for (const auto& [which, id] : ids)
    if (QAbstractButton* b = box.button(which)) b->setText(tralvo::qt::FromBytes(page, text(id)));
}

int RunBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape,
           const QtDialogs::TextLookup& labels, const tralvo::CodePage& page) {
  // The keys go back to the window that was active; without a window
  // manager nothing else would give them back.
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QMessageBox box(icon, caption, text, buttons);
  LabelButtons(box, labels, page);
  box.setWindowModality(Qt::ApplicationModal);
  // Plain text, so a module text holding "<" or "&" is shown as written and not read as markup.
  box.setTextFormat(Qt::PlainText);
  // Escape and closing the box return this button's code.
  box.setEscapeButton(escape);
  const int result = box.exec();
  if (previous && previous->isVisible()) previous->activateWindow();
  return result;
}

// The dialogs start in the proposed file's folder with its name filled in;
// a pattern ("/folder/*.txt") gives the folder alone.
void Propose(QFileDialog& dialog, const QString& proposed) {
  if (proposed.isEmpty()) return;
  const QFileInfo info(proposed);
  // A bare name such as "x.txt" leaves the dialog's own starting folder. A path, or anything with
  // a slash, sets the folder from it.
  if (info.isAbsolute() || proposed.contains(QLatin1Char('/'))) dialog.setDirectory(info.absolutePath());
  if (!info.fileName().startsWith(QLatin1Char('*'))) dialog.selectFile(info.fileName());
}

// The file dialog of either kind; an empty name when it is cancelled.
QString RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, QString(), request.filter);
  dialog.setAcceptMode(accept);
  dialog.setFileMode(mode);
  Propose(dialog, request.proposedName);
  // An accepted dialog with no selected file is also treated as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

void QtDialogs::ShowBox(tralvo::Icon icon, const std::string& caption, const std::string& text) {
  RunBox(BoxIcon(icon), tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), text),
         QMessageBox::Ok, QMessageBox::Ok, labels_, Page());
}

tralvo::Answer QtDialogs::Ask(const std::string& caption, const std::string& question, bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  const int r = RunBox(QMessageBox::Question, tralvo::qt::FromBytes(Page(), caption),
                       tralvo::qt::FromBytes(Page(), question), buttons,
                       withCancel ? QMessageBox::Cancel : QMessageBox::No, labels_, Page());
  if (r == QMessageBox::Yes) return tralvo::Answer::Yes;
  if (r == QMessageBox::No) return tralvo::Answer::No;
  // Any other result, such as a box closed some other way, becomes Cancel, or No when there is no
  // Cancel.
  return withCancel ? tralvo::Answer::Cancel : tralvo::Answer::No;
}

tralvo::Answer QtDialogs::AskChoice(const std::string& caption, const std::string& question,
                                   const std::string& yesCaption, const std::string& noCaption) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Question, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  // The Text-ID labels go on first, so Cancel gets the module's caption. The two captions given by
  // the caller then overwrite Yes and No.
  LabelButtons(box, labels_, Page());
  box.button(QMessageBox::Yes)->setText(tralvo::qt::FromBytes(Page(), yesCaption));
  box.button(QMessageBox::No)->setText(tralvo::qt::FromBytes(Page(), noCaption));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  const int r = box.exec();
  if (previous && previous->isVisible()) previous->activateWindow();
  if (r == QMessageBox::Yes) return tralvo::Answer::Yes;
  if (r == QMessageBox::No) return tralvo::Answer::No;
  return tralvo::Answer::Cancel;
}

std::string QtDialogs::ChooseText(const std::string& caption, const std::string& question,
                                  const std::vector<std::string>& items, int current) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QStringList list;
  for (const std::string& item : items) list << tralvo::qt::FromBytes(Page(), item);
  bool ok = false;
  // The combo is editable, so a typed text that is not in items is accepted too.
  const QString chosen = QInputDialog::getItem(previous, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question),
                                               list, current, true, &ok);
  if (previous && previous->isVisible()) previous->activateWindow();
  // The choice is trimmed, and characters without a byte in the page become "?". A cancel, or an
  // empty typed text, gives "".
  return ok ? tralvo::qt::ToBytesForDisplay(Page(), chosen.trimmed()) : std::string();
}

std::optional<int> QtDialogs::AskNumber(const std::string& caption, const std::string& question, int value,
                                        int minimum, int maximum) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  bool ok = false;
  // The step is 1, and Qt keeps the number within [minimum, maximum].
  const int n = QInputDialog::getInt(previous, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question), value,
                                     minimum, maximum, 1, &ok);
  if (previous && previous->isVisible()) previous->activateWindow();
  return ok ? std::optional<int>(n) : std::nullopt;
}

QString QtDialogs::FolderName(const QString& start) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  const QString folder = QFileDialog::getExistingDirectory(previous, QString(), start);
  if (previous && previous->isVisible()) previous->activateWindow();
  return folder;
}

void QtDialogs::ShowPlain(const std::string& text) {
  // The box's caption is the application's display name.
  RunBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), tralvo::qt::FromBytes(Page(), text),
         QMessageBox::Ok, QMessageBox::Ok, labels_, Page());
}

QString QtDialogs::OpenFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtDialogs::SaveFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtDialogs::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void QtDialogs::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

bool StartOpener(const QString& program, const QUrl& url, const std::function<void()>& failed) {
  // No parent: the program's end must not take the browser with it.
  auto* opener = new QProcess();
  opener->setProgram(program);
  // A local file is passed as its path, anything else as the full encoded URL.
  opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  // The opener reads from the null device, so it never waits on the program's own standard input.
  opener->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
    // A crash or a non-zero exit counts as a failure. In both cases the process object deletes
    // itself.
    if ((status != QProcess::NormalExit || code != 0) && failed) failed();
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
    // Only a failed start is handled here, because such a process never emits finished. Without
    // this branch failed would never run and the object would never be freed.
    if (error != QProcess::FailedToStart) return;  // the others end in finished
    if (failed) failed();
    opener->deleteLater();
  });
  opener->start();
  // Answers true as soon as the start is asked for. A failure to start comes back later through
  // failed.
  return true;
}

bool QtDialogs::OpenExternal(const QUrl& url, const std::function<void()>& failed) {
  // Qt hands the URL to xdg-open and forgets it, so a failing opener (no
  // browser set up) would go unreported: run it here and hear its status.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // Without xdg-open on the path, Qt's own call decides the answer, and failed is never called on
  // that path.
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  return StartOpener(opener, url, failed);
}

void ShowApplicationError(Dialogs& dialogs, const std::exception& error) {
  dialogs.ShowBox(tralvo::Icon::Error,
                  tralvo::qt::ToBytesForDisplay(dialogs.Page(), QApplication::applicationDisplayName()), error.what());
}

void RunGuarded(Dialogs& dialogs, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    ShowApplicationError(dialogs, e);
  }
}
