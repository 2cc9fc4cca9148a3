/*
 * Turns a numeric result of opening something through the desktop into a message for the user,
 * naming the target where the message needs it, and words the refusal of an address that is not
 * allowed.
 */
#include "workbench/shell_failures.h"

namespace tralvo {

std::optional<std::string> ShellFailureMessage(int code, std::string_view target,
                                               std::string_view currentFolder) {
  const std::string t(target);
  switch (code) {
    // Codes 0 and 8 share one message; any code not listed yields no message at all.
    case 0:
    case 8: return "System out of memory or resources";
    // For example, code 2 with target "a.htm" and folder "/tmp" gives "a.htm not found (/tmp)".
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
    default: return std::nullopt;
  }
}

std::string AddressNotAllowedMessage(std::string_view address) {
  return "Only web addresses (http, https) and mail addresses (mailto) are handed to the "
         "desktop. Not opened: " +
         std::string(address);
}

}  // namespace tralvo
