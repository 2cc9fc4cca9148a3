// What the user is told when the desktop does not open a document or an
// address. The codes are those of the Windows shell's open action, which
// the messages were written for; a desktop maps its own failures onto them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tralvo {

inline constexpr std::string_view kShellFailureCaption = "FileExecute failure";

namespace shell_code {
inline constexpr int kFileNotFound = 2;
inline constexpr int kNoAssociation = 31;
}  // namespace shell_code

// The message for a failure code (32 and below), or nothing for the codes
// that show none. target and currentFolder fill in the messages that name them.
std::optional<std::string> ShellFailureMessage(int code, std::string_view target,
                                               std::string_view currentFolder);

// What a target needs from the desktop: a mail program for a "mailto:"
// address, a web browser for an http or https address or a web page
// (".htm", ".html"), a program for its kind of document otherwise.
enum class ShellHandler { Document, WebBrowser, MailProgram };
ShellHandler HandlerFor(std::string_view target);

// The message when the desktop took the target but found no program for it:
// plain words for a missing web browser or mail program, the shell's own
// text (code 31) for any other document.
std::string NoHandlerMessage(std::string_view target);

// The refusal of an address that is not a web page or a mail link.
std::string AddressNotAllowedMessage(std::string_view address);

}  // namespace tralvo
