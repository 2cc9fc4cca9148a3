/*
 * Turns captions and error codes into what a Prompter shows. ResolveCaption picks the icon and the
 * shown caption from the caption's leading marks, and the Show and Ask helpers pass the results
 * on. Error texts are strerror's, except for kNotRegularFileError.
 */
#include "workbench/messages.h"

#include <cstring>

namespace tralvo {

// A "$" caption picks its icon by the next letter and shows the rest, cut at 3200 bytes: "$WDisk
// full" gives a warning box captioned "Disk full".
ResolvedCaption ResolveCaption(const std::string& caption) {
  ResolvedCaption r;
  if (!caption.empty() && caption[0] == '$') {
    const char kind = caption.size() > 1 ? caption[1] : '\0';
    // Any other letter after "$" has no settled icon; information is the mildest.
    r.icon = kind == 'E' ? Icon::Error : kind == 'W' ? Icon::Warning : Icon::Information;
    r.caption = caption.size() > 2 ? caption.substr(2, 3200) : std::string();
    return r;
  }
  if (caption == "Error") {
    r.icon = Icon::Error;
    r.caption = caption;
    return r;
  }
  r.icon = Icon::Information;
  // A leading "&" is dropped, so "&Save" shows as "Save".
  r.caption = (!caption.empty() && caption[0] == '&') ? caption.substr(1) : caption;
  return r;
}

void ShowMessageBox(Prompter& ui, const std::string& caption, const std::string& message) {
  const ResolvedCaption r = ResolveCaption(caption);
  ui.ShowBox(r.icon, r.caption, message);
}

bool AskYesNo(Prompter& ui, const std::string& caption, const std::string& question) {
  // Only Answer::Yes gives true; every other answer counts as no.
  return ui.Ask(caption, question, false) == Answer::Yes;
}

bool AskConfirm(Prompter& ui, const std::string& question) {
  return AskYesNo(ui, "Please confirm", question);
}

std::string SystemErrorText(int error) {
  if (error == kNotRegularFileError) return "Not a regular file (a pipe, a device or a socket): only files are read";
  return std::strerror(error);
}

std::string LastErrorMessage(const std::string& text, int error) {
  // For example, "Cannot save" with ENOENT gives "Cannot save." with the system's text on the next
  // line.
  return text + ".\n" + SystemErrorText(error);
}

void ShowLastError(Prompter& ui, const std::string& text, int error) {
  ui.ShowBox(Icon::Warning, "Error", LastErrorMessage(text, error));
}

void Present(Prompter& ui, const Notice& notice) {
  switch (notice.kind) {
    case Notice::Kind::MessageBox: ShowMessageBox(ui, notice.caption, notice.text); break;
    case Notice::Kind::LastError: ShowLastError(ui, notice.text, notice.error); break;
    case Notice::Kind::Plain: ui.ShowPlain(notice.text); break;
  }
}

}  // namespace tralvo
