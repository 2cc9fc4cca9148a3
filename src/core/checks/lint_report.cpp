#include "checks/lint_report.h"

#include <cstdio>

#include "workbench/json_string.h"

namespace tralvo {
namespace {

std::string JsonString(std::string_view bytes) { return JsonStringOfUtf8(Cp1252ToUtf8Bytes(bytes)); }

}  // namespace

std::string LintLine(const Finding& f, std::string_view originalPath, std::string_view translationPath) {
  std::string s(f.inOriginal ? originalPath : translationPath);
  s += ':' + std::to_string(f.line) + ':' + std::to_string(f.column) + ": ";
  s += SeverityName(f.severity);
  s += ": " + f.message + " [" + std::string(f.check) + "]\n";
  return s;
}

std::string LintJsonItem(const Finding& f, std::string_view originalPath, std::string_view translationPath) {
  std::string s = "  {\"file\": " + JsonString(f.inOriginal ? originalPath : translationPath);
  s += ", \"line\": " + std::to_string(f.line) + ", \"column\": " + std::to_string(f.column);
  s += ", \"severity\": \"" + std::string(SeverityName(f.severity)) + "\"";
  s += ", \"check\": \"" + std::string(f.check) + "\"";
  s += ", \"id\": " + JsonString(f.textId) + ", \"message\": " + JsonString(f.message) + "}";
  return s;
}

std::string LintJson(const std::vector<Finding>& findings, std::string_view originalPath,
                     std::string_view translationPath) {
  std::string s = "[";
  bool first = true;
  for (const Finding& f : findings) {
    s += first ? "\n" : ",\n";
    first = false;
    s += LintJsonItem(f, originalPath, translationPath);
  }
  s += first ? "]\n" : "\n]\n";
  return s;
}

std::string LintSummary(std::string_view translationPath, const Progress& p) {
  return std::string(translationPath) + ": " + ProgressText(p) + "\n";
}

}  // namespace tralvo
