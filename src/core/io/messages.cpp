/*
 * Turns captions and error numbers into the icon and text of a box and hands them to a Prompter.
 * ResolveCaption reads a prefix off the caption, and ShowMessageBox and Present pass every message
 * box through it. The error paths instead build a warning box captioned "Error" from
 * SystemErrorText, which ReadErrorText extends with the file's size for EFBIG and ENOMEM. A Notice
 * records such a choice so that Present can show it later.
 */
#include "io/messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "io/file_helpers.h"

namespace tralvo {

ResolvedCaption ResolveCaption(const std::string& caption) {
  ResolvedCaption r;
  // A bare "$" yields a '\0' kind, so it gets the information icon and an empty caption.
  if (!caption.empty() && caption[0] == '$') {
    const char kind = caption.size() > 1 ? caption[1] : '\0';
    // Any other letter after "$" has no settled icon; information is the mildest.
    r.icon = kind == 'E' ? Icon::Error : kind == 'W' ? Icon::Warning : Icon::Information;
    // The caption starts after the two-byte prefix, so "$EDisk full" becomes "Disk full" with the
    // error icon.
    r.caption = caption.size() > 2 ? caption.substr(2, 3200) : std::string();
    return r;
  }
  if (caption == "Error") {
    r.icon = Icon::Error;
    r.caption = caption;
    return r;
  }
  r.icon = Icon::Information;
  // Only an exact "Error" reaches the error case above; "error" lands here with the information
  // icon. A single leading "&" goes, so "&Open" becomes "Open".
  r.caption = (!caption.empty() && caption[0] == '&') ? caption.substr(1) : caption;
  return r;
}

void ShowMessageBox(Prompter& ui, const std::string& caption, const std::string& message) {
  const ResolvedCaption r = ResolveCaption(caption);
  ui.ShowBox(r.icon, r.caption, message);
}

bool AskYesNo(Prompter& ui, const std::string& caption, const std::string& question) {
  // No Cancel is offered, and only Yes counts as true. The caption goes out as given, with no
  // prefix resolved.
  return ui.Ask(caption, question, false) == Answer::Yes;
}

bool AskConfirm(Prompter& ui, const std::string& question) {
  return AskYesNo(ui, "Please confirm", question);
}

std::string SystemErrorText(int error) {
  if (error == kNotRegularFileError) return "Not a regular file (a pipe, a device or a socket): only files are read";
  if (error == kNotRegularTargetError)
    return "Not a regular file (a device, a pipe or a socket): only a regular file is written over";
  // The two negative numbers are tested first because strerror has no text of its own for them.
  return std::strerror(error);
}

namespace {

// 68719476736 -> "68,719,476,736".
std::string WithThousands(std::uintmax_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit whenever the digits left, that one included, are a multiple of
    // three: "1234" gets one at i = 1, giving "1,234".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string ReadErrorText(const std::string& path, int error) {
  struct stat st {};
  // The stat call only sizes the message. If it fails, or an EFBIG file is within the limit, the
  // plain system text is used.
  if (error == EFBIG && stat(path.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes)
    return "the file is " + WithThousands(static_cast<std::uintmax_t>(st.st_size)) + " bytes; files of up to " +
           WithThousands(kMaxReadBytes) + " bytes are read";
  if (error == ENOMEM && stat(path.c_str(), &st) == 0)
    return "the file is " + WithThousands(static_cast<std::uintmax_t>(st.st_size)) +
           " bytes, more than the memory at hand can hold";
  return SystemErrorText(error);
}

std::string LastErrorMessage(const std::string& text, int error) {
  return text + ".\n" + SystemErrorText(error);
}

void ShowLastError(Prompter& ui, const std::string& text, int error) {
  ui.ShowBox(Icon::Warning, "Error", LastErrorMessage(text, error));
}

void Present(Prompter& ui, const Notice& notice) {
  switch (notice.kind) {
    case Notice::Kind::MessageBox: ShowMessageBox(ui, notice.caption, notice.text); break;
    // A LastError notice never uses its caption field; the box is always captioned "Error".
    case Notice::Kind::LastError: ShowLastError(ui, notice.text, notice.error); break;
    case Notice::Kind::Plain: ui.ShowPlain(notice.text); break;
  }
}

}  // namespace tralvo
