/*
 * Turns checker findings into lint output: LintLine writes one compiler-style line, LintJsonItem
 * one JSON object, and LintJson joins the items into an array with one item per line. A finding's
 * message and ID are converted from the files' code page to UTF-8, while the paths pass through
 * unchanged. LintSummary writes the progress figures for the translation.
 */
#include "checks/lint_report.h"

#include "text/code_page.h"
#include "text/json_string.h"

namespace tralvo {

std::string LintLine(const CodePage& page, const Finding& f, std::string_view originalPath, std::string_view translationPath) {
  // The finding's flag picks whose path heads the line: the original's or the translation's.
  std::string s(f.inOriginal ? originalPath : translationPath);
  s += ':' + std::to_string(f.line) + ':' + std::to_string(f.column) + ": ";
  s += SeverityName(f.severity);
  s += ": " + BytesToUtf8(page, f.message) + " [" + std::string(f.check) + "]\n";
  return s;
}

std::string LintJsonItem(const CodePage& page, const Finding& f, std::string_view originalPath, std::string_view translationPath) {
  std::string s = "  {\"file\": " + JsonStringOfUtf8(f.inOriginal ? originalPath : translationPath);
  s += ", \"line\": " + std::to_string(f.line) + ", \"column\": " + std::to_string(f.column);
  s += ", \"severity\": \"" + std::string(SeverityName(f.severity)) + "\"";
  s += ", \"check\": \"" + std::string(f.check) + "\"";
  s += ", \"id\": " + JsonStringOfUtf8(BytesToUtf8(page, f.textId));
  s += ", \"message\": " + JsonStringOfUtf8(BytesToUtf8(page, f.message)) + "}";
  return s;
}

std::string LintJson(const CodePage& page, const std::vector<Finding>& findings, std::string_view originalPath,
                     std::string_view translationPath) {
  std::string s = "[";
  bool first = true;
  for (const Finding& f : findings) {
    s += first ? "\n" : ",\n";
    first = false;
    s += LintJsonItem(page, f, originalPath, translationPath);
  }
  // With no findings the array is written as "[]"; otherwise the closing bracket goes on its own
  // line after the last item.
  s += first ? "]\n" : "\n]\n";
  return s;
}

std::string LintSummary(std::string_view translationPath, const Progress& p) {
  ProgressWording words;
  words.separator = " \xC2\xB7 ";  // the middle dot in UTF-8
  return std::string(translationPath) + ": " + ProgressText(DefaultCodePage(), p, words) + "\n";  // the separator is given
}

}  // namespace tralvo
