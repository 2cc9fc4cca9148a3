/*
 * Words the desktop's failures to open something. HandlerFor sorts a target by prefix or suffix,
 * ignoring ASCII case. NoHandlerMessage uses that sort to name the missing program and falls back
 * to ShellFailureMessage with code 31 for documents. ShellFailureMessage maps a shell code to its
 * text or to nothing. AddressNotAllowedMessage words the refusal of a disallowed scheme.
 */
#include "io/shell_failures.h"

#include "text/letter_case.h"

namespace tralvo {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsAsciiNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsAsciiNoCase(s.substr(s.size() - suffix.size()), suffix);
}

}  // namespace

ShellHandler HandlerFor(std::string_view target) {
  // Mail is tested first, so "mailto:x.htm" needs a mail program, not a browser.
  if (StartsWithNoCase(target, "mailto:")) return ShellHandler::MailProgram;
  if (StartsWithNoCase(target, "http:") || StartsWithNoCase(target, "https:") ||
      EndsWithNoCase(target, ".htm") || EndsWithNoCase(target, ".html"))
    return ShellHandler::WebBrowser;
  return ShellHandler::Document;
}

std::string NoHandlerMessage(std::string_view target) {
  switch (HandlerFor(target)) {
    case ShellHandler::MailProgram: {
      // MailProgram is chosen only when the first seven bytes are "mailto:", so this substr stays
      // in range. The recipients end at "?": "mailto:a@b?subject=x" names "a@b".
      std::string_view to = target.substr(7);
      to = to.substr(0, to.find('?'));
      return "No mail program is set up on this computer, so the new mail to " + std::string(to) +
             " could not be started. Set up a default mail program and try again.";
    }
    case ShellHandler::WebBrowser:
      return "No web browser is set up on this computer, so " + std::string(target) +
             " could not be shown. Set up a default web browser and try again.";
    case ShellHandler::Document: break;
  }
  // Code 31 has its own case below, so the optional always holds a value here.
  return *ShellFailureMessage(31, target, {});
}

std::optional<std::string> ShellFailureMessage(int code, std::string_view target,
                                               std::string_view currentFolder) {
  const std::string t(target);
  switch (code) {
    case 0:
    case 8: return "System out of memory or resources";
    // Only code 2 names the current folder; NoHandlerMessage passes an empty one and never uses
    // this code.
    case 2: return t + " not found (" + std::string(currentFolder) + ")";
    case 3: return "Path not found";
    case 5: return "The operating system denied access to " + t;
    case 11: return t + " is an invalid or damaged EXE file";
    case 26: return "A sharing violation occurred.";
    case 27: return "The filename association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not be completed because other DDE transactions were "
             "being processed.";
    case 31: return "There is no application associated with the given filename extension.";
    // A code with no case, such as 1 or 4, gives no message.
    default: return std::nullopt;
  }
}

std::string AddressNotAllowedMessage(std::string_view address) {
  return "Only web addresses (http, https) and mail addresses (mailto) are handed to the "
         "desktop. Not opened: " +
         std::string(address);
}

}  // namespace tralvo
