#include "checks/lint_report.h"

#include <cstdio>

namespace tralvo {
namespace {

// The code points of 0x80-0x9F; the five unassigned bytes map to the C1
// controls of the same number.
const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  for (const std::string utf8 = Cp1252ToUtf8Bytes(bytes); unsigned char c : utf8) {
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

std::string Cp1252ToUtf8Bytes(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0xA0) AppendUtf8(out, kHigh[c - 0x80]);
    else AppendUtf8(out, c);
  }
  return out;
}

std::string LintLine(const Finding& f, std::string_view originalPath, std::string_view translationPath) {
  std::string s(f.inOriginal ? originalPath : translationPath);
  s += ':' + std::to_string(f.line) + ':' + std::to_string(f.column) + ": ";
  s += SeverityName(f.severity);
  s += ": " + f.message + " [" + std::string(f.check) + "]\n";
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
    s += ", \"id\": " + JsonString(f.textId) + ", \"message\": " + JsonString(f.message) + "}";
  }
  s += first ? "]\n" : "\n]\n";
  return s;
}

std::string LintSummary(std::string_view translationPath, const Progress& p) {
  return std::string(translationPath) + ": " + ProgressText(p) + "\n";
}

}  // namespace tralvo
