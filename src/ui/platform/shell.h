// Handing documents and addresses to the desktop, and opening a web address
// through the local redirect page.
#pragma once

#include <QString>
#include <string>

#include "ui/platform/dialogs.h"

// How the desktop is asked to show what it opens (the shell's values). The
// desktop handlers reached through Qt take no such request; the value is
// kept so that callers say what they want.
enum class ShowMode { kShowNormal = 1, kShowMaximized = 3, kShow = 5 };

// Opens a document (a file name, relative names taken in folder or else in
// the current folder) or an http, https or mailto address with the
// desktop's default handler. Reports a failure under "FileExecute failure"
// and answers false; any other scheme is refused the same way. parameters
// have no place in the desktop's open action and are not passed on.
bool OpenWithShell(Dialogs& dialogs, const QString& target, const QString& parameters,
                   const QString& folder, ShowMode mode);

// Writes the redirect page "NULL.htm" for the address into folder (file-
// system bytes ending in "/": the program folder, where closing the window
// removes it; empty: the current folder) and opens that page. The address
// gets "http://" when it holds no ":"; only http, https and mailto
// addresses are opened.
void OpenUrl(Dialogs& dialogs, const std::string& address, const std::string& folder = std::string());
