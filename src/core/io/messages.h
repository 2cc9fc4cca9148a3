// Message boxes and questions: the caption chooses the icon.
#pragma once

#include <string>

#include "io/prompter.h"

namespace tralvo {

struct ResolvedCaption {
  Icon icon = Icon::Information;
  std::string caption;
};

// "$E..." error, "$W..." warning (caption from the third character, at most
// 3200 of them); exactly "Error" error; otherwise information, a leading "&"
// dropped.
ResolvedCaption ResolveCaption(const std::string& caption);

void ShowMessageBox(Prompter& ui, const std::string& caption, const std::string& message);
bool AskYesNo(Prompter& ui, const std::string& caption, const std::string& question);
bool AskConfirm(Prompter& ui, const std::string& question);

// The error number for a path that is no regular file (a pipe, a device):
// reading it could wait forever or never end.
inline constexpr int kNotRegularFileError = -1000;
// The error number for a save over a path that is no regular file (a
// device, a pipe, a socket): replacing it would put a file in its place.
inline constexpr int kNotRegularTargetError = -1001;

// The system's text for an error number, as bytes.
std::string SystemErrorText(int error);
// Why a file could not be read: the system's text, and for a file larger
// than is read (EFBIG) its size and the limit.
std::string ReadErrorText(const std::string& path, int error);
// text + ".\n" + the system's text, caption "Error", warning icon.
std::string LastErrorMessage(const std::string& text, int error);
void ShowLastError(Prompter& ui, const std::string& text, int error);

void Present(Prompter& ui, const Notice& notice);

}  // namespace tralvo
