// tralvo-lng lint: the translation checks for CI.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "checks/lint_report.h"
#include "checks/spelling.h"
#include "checks/translation_checks.h"
#include "commands.h"
#include "workbench/file_helpers.h"
#include "workbench/messages.h"
#include "workbench/translation_document.h"

namespace tralvo::cli {
namespace {

constexpr int kClean = 0, kFindings = 1, kUsage = 2;

int Usage(const std::string& what) {
  std::cerr << "tralvo-lng lint: " << what << "\n";
  return kUsage;
}

bool CheckNames(const std::string& list, std::vector<std::string>& out, std::string& bad) {
  std::size_t at = 0;
  while (at <= list.size()) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = list.substr(at, comma - at);
    if (!name.empty()) {
      if (!FindCheck(name)) {
        bad = name;
        return false;
      }
      out.push_back(name);
    }
    at = comma + 1;
  }
  return true;
}

bool ReadSource(const std::string& path, std::string& bytes, int& status) {
  int error = 0;
  if (!ReadFileBytes(path, bytes, error)) {
    std::cerr << "tralvo-lng: " << path << ": cannot read: " << SystemErrorText(error) << "\n";
    status = kUsage;
    return false;
  }
  if (const auto line = LineWithNul(bytes)) {
    std::cerr << "tralvo-lng: " << path << ": line " << *line
              << " holds a NUL byte; an LNG source cannot hold it\n";
    status = kUsage;
    return false;
  }
  return true;
}

}  // namespace

int CmdLint(const Args& a) {
  CheckOptions options;
  bool json = false, werror = false;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& arg = a[i];
    const bool hasValue = i + 1 < a.size();
    std::string bad;
    if (arg == "--format" && hasValue) {
      const std::string& f = a[++i];
      if (f != "json" && f != "text") return Usage("--format takes text or json, not " + f);
      json = f == "json";
    } else if ((arg == "--disable" || arg == "--only") && hasValue) {
      if (!CheckNames(a[++i], arg == "--disable" ? options.disabled : options.only, bad))
        return Usage("no check is called " + bad + " (tralvo-lng lint --help lists them)");
    } else if (arg == "--werror") {
      werror = true;
    } else if (arg == "--dictionary" && hasValue) {
      std::string error;
      options.speller = SpellChecker::Open(a[++i], error);
      if (!options.speller) {
        std::cerr << "tralvo-lng lint: " << error << "\n";
        return kUsage;
      }
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return Usage("unexpected argument: " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return Usage("usage: tralvo-lng lint ORIGINAL TRANSLATION [options]");

  int status = kClean;
  std::string original, translation;
  if (!ReadSource(paths[0], original, status) || !ReadSource(paths[1], translation, status))
    return status;
  TranslationChecks checks(options);
  checks.SetOriginal(std::move(original));
  checks.SetTranslation(std::move(translation));

  const std::vector<Finding> findings = checks.Findings();
  std::string out;
  if (json) {
    out = LintJson(findings, paths[0], paths[1]);
  } else {
    for (const Finding& f : findings) out += LintLine(f, paths[0], paths[1]);
  }
  if (const int printed = Print(out, kClean); printed != kClean) return printed;
  const std::string summary = Cp1252ToUtf8Bytes(LintSummary(paths[1], checks.GetProgress()));
  std::fwrite(summary.data(), 1, summary.size(), stderr);

  bool failed = false;
  for (const Finding& f : findings) failed = failed || werror || f.severity == Severity::Error;
  return failed ? kFindings : kClean;
}

std::string LintChecksHelp() {
  std::string s;
  for (const CheckInfo& c : kChecks) {
    std::string name(c.name);
    name.resize(18, ' ');
    s += "  " + name + std::string(SeverityName(c.severity)) + ": " + Cp1252ToUtf8Bytes(c.summary) + "\n";
  }
  return s;
}

}  // namespace tralvo::cli
