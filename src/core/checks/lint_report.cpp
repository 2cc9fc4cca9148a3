#include "checks/lint_report.h"

#include <cstdio>

namespace tralvo {
namespace {

// utf8: the text as UTF-8 already.
std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string LintLine(const Finding& f, std::string_view originalPath, std::string_view translationPath) {
  std::string s(f.inOriginal ? originalPath : translationPath);
  s += ':' + std::to_string(f.line) + ':' + std::to_string(f.column) + ": ";
  s += SeverityName(f.severity);
  s += ": " + BytesToUtf8(f.message) + " [" + std::string(f.check) + "]\n";
  return s;
}

std::string LintJson(const std::vector<Finding>& findings, std::string_view originalPath,
                     std::string_view translationPath) {
  std::string s = "[";
  bool first = true;
  for (const Finding& f : findings) {
    s += first ? "\n" : ",\n";
    first = false;
    s += "  {\"file\": " + JsonString(f.inOriginal ? originalPath : translationPath);
    s += ", \"line\": " + std::to_string(f.line) + ", \"column\": " + std::to_string(f.column);
    s += ", \"severity\": \"" + std::string(SeverityName(f.severity)) + "\"";
    s += ", \"check\": \"" + std::string(f.check) + "\"";
    s += ", \"id\": " + JsonString(BytesToUtf8(f.textId)) + ", \"message\": " + JsonString(BytesToUtf8(f.message)) + "}";
  }
  s += first ? "]\n" : "\n]\n";
  return s;
}

std::string LintSummary(std::string_view translationPath, const Progress& p) {
  ProgressWording words;
  words.separator = " \xC2\xB7 ";  // the middle dot in UTF-8
  return std::string(translationPath) + ": " + ProgressText(p, words) + "\n";
}

}  // namespace tralvo
