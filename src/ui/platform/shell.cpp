/*
 * Opens a file or an address with the desktop's handler and shows each failure in an error box.
 * OpenWithShell sorts targets by a leading scheme. An address must pass IsAllowedAddress, and a
 * mail link is rebuilt through SafeMailAddress. A file name is resolved against the folder, or
 * else the current folder, and must exist. OpenUrl completes the address, writes a redirect page
 * for it into the folder and hands that page to OpenWithShell, so a web address reaches the
 * desktop as a local file.
 */
#include "ui/platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "ui/platform/code_page_qt.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "io/redirect_page.h"
#include "io/shell_failures.h"

namespace {

// folder: where a file named without one was looked for.
void ReportFailure(Dialogs& dialogs, int code, const QString& target, const QString& folder) {
  // Both strings are turned into display bytes with the dialogs' page. A box appears only when
  // ShellFailureMessage yields a text for the code.
  const auto text = tralvo::ShellFailureMessage(code, tralvo::qt::ToBytesForDisplay(dialogs.Page(), target),
                                                tralvo::qt::ToBytesForDisplay(dialogs.Page(), folder));
  if (text) dialogs.ShowBox(tralvo::Icon::Error, std::string(tralvo::kShellFailureCaption), *text);
}

// "scheme:" in front: an address, not a file name.
bool LooksLikeAddress(const QString& target) {
  // The scheme needs at least two characters before the colon, so a one-letter prefix such as
  // "c:name" does not match and is taken as a file name.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(target).hasMatch();
}

}  // namespace

bool OpenWithShell(Dialogs& dialogs, const QString& target, const QString& /*parameters*/,
                   const QString& folder, ShowMode /*mode*/) {
  QUrl url;
  // base serves twice: it resolves relative names, and it is the folder named in a failure
  // message.
  const QString base = folder.isEmpty() ? QDir::currentPath() : folder;
  if (LooksLikeAddress(target)) {
    const std::string bytes = tralvo::qt::ToBytesForDisplay(dialogs.Page(), target);
    // The check runs on the display bytes of the target, before any URL is built from it.
    if (!tralvo::IsAllowedAddress(bytes)) {
      dialogs.ShowBox(tralvo::Icon::Error, std::string(tralvo::kShellFailureCaption),
                      tralvo::AddressNotAllowedMessage(bytes));
      return false;
    }
    // A mail link goes with its recipients, subject and body only.
    const bool mail = target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
    url = QUrl(mail ? tralvo::qt::FromBytes(dialogs.Page(), tralvo::SafeMailAddress(bytes)) : target, QUrl::TolerantMode);
  } else {
    // QFileInfo with a QDir keeps an absolute target as it stands and places a relative one under
    // base.
    const QFileInfo file(QDir(base), target);
    // An empty name is reported as not found, the same way as a missing file.
    if (target.isEmpty() || !file.exists()) {
      ReportFailure(dialogs, tralvo::shell_code::kFileNotFound, target, base);
      return false;
    }
    url = QUrl::fromLocalFile(file.absoluteFilePath());
  }
  // A URL that TolerantMode still cannot make valid is reported as having no association.
  if (!url.isValid()) {
    ReportFailure(dialogs, tralvo::shell_code::kNoAssociation, target, base);
    return false;
  }
  // The desktop has no program for it, or its opener found none and
  // failed: say which one is missing.
  const auto report = [&dialogs, shown = tralvo::qt::ToBytesForDisplay(dialogs.Page(), target)] {
    dialogs.ShowBox(tralvo::Icon::Error, std::string(tralvo::kShellFailureCaption), tralvo::NoHandlerMessage(shown));
  };
  if (!dialogs.OpenExternal(url, report)) {
    report();
    return false;
  }
  return true;
}

void OpenUrl(Dialogs& dialogs, const std::string& address, const std::string& folder) {
  // The address is completed first, so the allow check sees the address as it will be written into
  // the page. The refusal still quotes the address as given.
  const std::string completed = tralvo::CompleteAddress(address);
  if (!tralvo::IsAllowedAddress(completed)) {
    dialogs.ShowBox(tralvo::Icon::Error, std::string(tralvo::kShellFailureCaption),
                    tralvo::AddressNotAllowedMessage(address));
    return;
  }
  // folder holds file-system bytes, which decodeName turns into a QString; an empty folder means
  // the current one.
  const QDir base = folder.empty() ? QDir::current() : QDir(QFile::decodeName(folder.c_str()));
  const QString page = base.absoluteFilePath(
      QString::fromLatin1(tralvo::kRedirectPageName.data(), static_cast<qsizetype>(tralvo::kRedirectPageName.size())));
  int error = 0;
  // When the page cannot be written, error carries the code for ShowLastError and nothing is
  // opened.
  if (!tralvo::WriteFileAtomic(QFile::encodeName(page).toStdString(), tralvo::RedirectPageHtml(completed), error)) {
    tralvo::ShowLastError(dialogs, "Cannot write " + tralvo::qt::ToBytesForDisplay(dialogs.Page(), page), error);
    return;
  }
  // The page's own name, so that it is found on a case-sensitive file system.
  OpenWithShell(dialogs, QFileInfo(page).fileName(), QString(), QFileInfo(page).absolutePath(),
                ShowMode::kShowMaximized);
}
