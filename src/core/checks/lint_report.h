// The findings as tralvo-lng lint prints them: the line form compilers use
// ("FILE:LINE:COLUMN: error: MESSAGE [check]") or one JSON array.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/finding.h"
#include "text/letter_case.h"

namespace tralvo {

// Everything UTF-8 whatever the files' code page, so that a CI log reads
// it: the texts of the files are converted from page; file paths
// are taken as they are (the system's own, UTF-8).
std::string LintLine(const CodePage& page, const Finding& f, std::string_view originalPath, std::string_view translationPath);

// One finding as an object of that array ("  {...}", no comma or line end).
std::string LintJsonItem(const CodePage& page, const Finding& f, std::string_view originalPath, std::string_view translationPath);

// One JSON array, one finding per line. Fields: file, line, column,
// severity, check, id, message.
std::string LintJson(const CodePage& page, const std::vector<Finding>& findings, std::string_view originalPath,
                     std::string_view translationPath);

// The summary line: "PATH: " + the progress figures, ending with a line feed.
std::string LintSummary(std::string_view translationPath, const Progress& p);

}  // namespace tralvo
