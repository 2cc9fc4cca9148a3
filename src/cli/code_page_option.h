// --code-page NNNN: the code page that the files' bytes are in, for every
// command that compares letters or writes text.
#pragma once

#include <string>
#include <vector>

#include "text/code_page.h"

namespace tralvo::cli {

// Removes "--code-page NNNN" (or "--code-page=NNNN") from args and sets page
// to that code page (1252 when none is given), which the command is then
// given. False, with a message in error, for a missing or unknown number.
bool TakeCodePageOption(std::vector<std::string>& args, const CodePage*& page, std::string& error);

inline constexpr const char* kCodePageHelp =
    "--code-page NNNN (every command): the Windows code page the files' bytes are in,\n"
    "one of 1250 1251 1252 1253 1254 1255 1256 1257 1258 874; 1252 unless given. It\n"
    "decides which letters are one without regard to case and how text is shown.\n";

}  // namespace tralvo::cli
