// The findings as tralvo-lng lint prints them: the line form compilers use
// ("FILE:LINE:COLUMN: error: MESSAGE [check]") or one JSON array.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/finding.h"
#include "language/cp1252.h"

namespace tralvo {

// Bytes as they stand in the files (Windows-1252).
std::string LintLine(const Finding& f, std::string_view originalPath, std::string_view translationPath);

// One finding as an object of that array ("  {...}", no comma or line end).
std::string LintJsonItem(const Finding& f, std::string_view originalPath, std::string_view translationPath);

// One JSON array, UTF-8 (JSON's own encoding; the texts are converted from
// Windows-1252), one finding per line. Fields: file, line, column,
// severity, check, id, message.
std::string LintJson(const std::vector<Finding>& findings, std::string_view originalPath,
                     std::string_view translationPath);

// The summary line: "PATH: " + the progress figures.
std::string LintSummary(std::string_view translationPath, const Progress& p);

}  // namespace tralvo
