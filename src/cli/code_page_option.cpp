/*
 * Takes the --code-page option out of a command's arguments and resolves its number to a code
 * page. The rest of the arguments are left in order for the command.
 */
#include "code_page_option.h"

#include "text/code_page.h"
#include "document/settings_file.h"

namespace tralvo::cli {

bool TakeCodePageOption(std::vector<std::string>& args, const CodePage*& page, std::string& error) {
  page = &DefaultCodePage();
  static const std::string kOption = "--code-page";
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string value;
    std::size_t taken = 1;
    if (args[i] == kOption) {
      if (i + 1 >= args.size()) {
        error = "tralvo-lng: --code-page needs a number (1250-1258 or 874)";
        return false;
      }
      value = args[i + 1];
      taken = 2;
    } else if (args[i].rfind(kOption + "=", 0) == 0) {
      value = args[i].substr(kOption.size() + 1);
    } else {
      continue;
    }
    const auto number = ParseWholeNumber(value);
    if (!number || !FindCodePage(*number)) {
      error = "tralvo-lng: unknown code page: " + value + " (known: 1250-1258 and 874)";
      return false;
    }
    page = FindCodePage(*number);
    // Erasing the one or two taken arguments and stepping i back makes the loop look at the same
    // slot again, so a repeated option is removed too and the last one given wins.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    --i;
  }
  return true;
}

}  // namespace tralvo::cli
