// The commands of tralvo-lng. Each returns the process exit status:
// 0 success, 1 a check failed or a file is not what was asked,
// 2 usage or I/O error (one line on stderr naming the file).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralvo::cli {

using Args = std::vector<std::string>;

// Writes bytes to standard output and answers status, or 2 with a message
// when the output did not take them all (a full disk, a closed pipe).
int Print(std::string_view bytes, int status);

int CmdGet(const Args& args);
int CmdCheck(const Args& args);
int CmdIndex(const Args& args);
int CmdMissing(const Args& args);
int CmdCompile(const Args& args);
int CmdDecompile(const Args& args);
int CmdDiff(const Args& args);
int CmdUpdate(const Args& args);
int CmdLint(const Args& args);
int CmdStats(const Args& args);
// The translation memory: tm import|export|query|remove, and pretranslate.
int CmdTm(const Args& args);
int CmdPretranslate(const Args& args);
// The list of checks for lint --help.
std::string LintChecksHelp();

}  // namespace tralvo::cli
