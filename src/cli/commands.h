// The commands of tralvo-lng. Each returns the process exit status:
// 0 success, 1 a check failed or a file is not what was asked,
// 2 usage or I/O error (one line on stderr naming the file). Each is given
// the code page the files' bytes are in (--code-page).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace tralvo::cli {

using Args = std::vector<std::string>;

// Writes bytes to standard output and answers status, or 2 with a message
// when the output did not take them all (a full disk, a closed pipe).
int Print(std::string_view bytes, int status);

int CmdGet(const Args& args, const CodePage& page);
int CmdCheck(const Args& args, const CodePage& page);
int CmdIndex(const Args& args, const CodePage& page);
int CmdMissing(const Args& args, const CodePage& page);
int CmdCompile(const Args& args, const CodePage& page);
int CmdDecompile(const Args& args, const CodePage& page);
int CmdDiff(const Args& args, const CodePage& page);
int CmdUpdate(const Args& args, const CodePage& page);
int CmdLint(const Args& args, const CodePage& page);
int CmdStats(const Args& args, const CodePage& page);
// The translation memory: tm import|export|query|remove, and pretranslate.
int CmdTm(const Args& args, const CodePage& page);
int CmdPretranslate(const Args& args, const CodePage& page);
// The list of checks for lint --help.
std::string LintChecksHelp();

}  // namespace tralvo::cli
