#include "ui/platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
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
    case tralvo::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// No owner: the box blocks every window of the program until it is closed.
int RunBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
  // The keys go back to the window that was active; without a window
  // manager nothing else would give them back.
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QMessageBox box(icon, caption, text, buttons);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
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
  if (info.isAbsolute() || proposed.contains(QLatin1Char('/'))) dialog.setDirectory(info.absolutePath());
  if (!info.fileName().startsWith(QLatin1Char('*'))) dialog.selectFile(info.fileName());
}

// The file dialog of either kind; an empty name when it is cancelled.
QString RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), request.filter);
  dialog.setAcceptMode(accept);
  dialog.setFileMode(mode);
  Propose(dialog, request.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

void QtDialogs::ShowBox(tralvo::Icon icon, const std::string& caption, const std::string& text) {
  RunBox(BoxIcon(icon), tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), text),
         QMessageBox::Ok, QMessageBox::Ok);
}

tralvo::Answer QtDialogs::Ask(const std::string& caption, const std::string& question, bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  const int r = RunBox(QMessageBox::Question, tralvo::qt::FromBytes(Page(), caption),
                       tralvo::qt::FromBytes(Page(), question), buttons,
                       withCancel ? QMessageBox::Cancel : QMessageBox::No);
  if (r == QMessageBox::Yes) return tralvo::Answer::Yes;
  if (r == QMessageBox::No) return tralvo::Answer::No;
  return withCancel ? tralvo::Answer::Cancel : tralvo::Answer::No;
}

tralvo::Answer QtDialogs::AskChoice(const std::string& caption, const std::string& question,
                                   const std::string& yesCaption, const std::string& noCaption) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Question, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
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

void QtDialogs::ShowPlain(const std::string& text) {
  RunBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), tralvo::qt::FromBytes(Page(), text),
         QMessageBox::Ok, QMessageBox::Ok);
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
  opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
    if ((status != QProcess::NormalExit || code != 0) && failed) failed();
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the others end in finished
    if (failed) failed();
    opener->deleteLater();
  });
  opener->start();
  return true;
}

bool QtDialogs::OpenExternal(const QUrl& url, const std::function<void()>& failed) {
  // Qt hands the URL to xdg-open and forgets it, so a failing opener (no
  // browser set up) would go unreported: run it here and hear its status.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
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
