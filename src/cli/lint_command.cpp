// tralvo-lng lint: the translation checks for CI.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

#include "checks/lint_report.h"
#include "checks/spelling.h"
#include "checks/translation_checks.h"
#include "glossary/glossary.h"
#include "glossary/rules_file.h"
#include "commands.h"
#include "io/large_heap.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "document/document_rules.h"

namespace tralvo::cli {
namespace {

// The lint exit statuses: kFindings only when a finding at error level was printed, or any finding
// under --werror.
constexpr int kClean = 0, kFindings = 1, kUsage = 2;

// Prints one line under the lint prefix and answers 2, so a parse step can return it directly.
int Usage(const std::string& what) {
  std::cerr << "tralvo-lng lint: " << what << "\n";
  return kUsage;
}

// Appends each name of a comma-separated list to out, skipping empty pieces such as those in
// "a,,b" or after a trailing comma; the first unknown name goes to bad and ends with false, and
// the names before it stay appended.
bool CheckNames(const std::string& list, std::vector<std::string>& out, std::string& bad) {
  std::size_t at = 0;
  // The <= lets the piece after the last comma be read: for "a,b" the pieces start at 0 and 2, the
  // second takes comma = size 3, then at becomes 4 and the loop ends.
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

// A file read on a thread of its own: what went wrong is told afterwards,
// on the main thread, in the order of the arguments.
struct SourceRead {
  std::string bytes;
  int error = 0;                // errno of the read; 0: read
  std::optional<int> nulLine;   // the line with a NUL byte
  void Run(const std::string& path) {
    if (!ReadFileBytes(path, bytes, error)) {
      // Report takes error 0 for success, so a failed read that set no errno still counts as
      // failed.
      if (!error) error = EIO;
      return;
    }
    // Only a read that succeeded is scanned for a NUL byte.
    nulLine = LineWithNul(bytes);
  }
  // Answers false after printing the first problem, a read error before a NUL line; called on the
  // main thread only after the reader has joined.
  bool Report(const std::string& path) const {
    if (error) {
      std::cerr << "tralvo-lng: " << path << ": cannot read: " << ReadErrorText(path, error) << "\n";
      return false;
    }
    if (nulLine) {
      std::cerr << "tralvo-lng: " << path << ": line " << *nulLine
                << " holds a NUL byte; an LNG source cannot hold it\n";
      return false;
    }
    return true;
  }
};

}  // namespace

// Options are taken in order, so a later --format wins and repeated --disable or --only lists add
// up; the glossary is loaded after the loop because --language may come after --glossary.
int CmdLint(const Args& a, const CodePage& page) {
  CheckOptions options;
  options.codePage = &page;  // --code-page's
  bool json = false, werror = false;
  std::vector<std::string> paths;
  std::string glossaryPath, language;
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
    } else if ((arg == "--glossary" || arg == "--language") && hasValue) {
      (arg == "--glossary" ? glossaryPath : language) = a[++i];
    } else if (arg == "--rules" && hasValue) {
      std::string error;
      // A rules file or dictionary that cannot be loaded ends the command with status 2 before any
      // file is read.
      options.rules = RulesFile::Load(a[++i], error);
      if (!options.rules) {
        std::cerr << "tralvo-lng lint: " << error << "\n";
        return kUsage;
      }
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
  if (!glossaryPath.empty()) {
    std::string error;
    options.glossary = Glossary::Load(glossaryPath, error, language);
    if (!options.glossary) {
      std::cerr << "tralvo-lng lint: " << error << "\n";
      return kUsage;
    }
  } else if (!language.empty()) {
    return Usage("--language names the glossary's language: give --glossary FILE too");
  }
  // --only glossary or --only rules is refused when the options do not enable that check, which
  // here means its file was not given.
  for (const char* check : {"glossary", "rules"})
    if (std::find(options.only.begin(), options.only.end(), check) != options.only.end() && !options.Enabled(check))
      return Usage(std::string("--only ") + check + ": no " + (check == std::string_view("rules") ? "rules file" : "glossary") +
                   " is chosen (--" + check + " FILE)");
  // Asked for by name, a check that cannot run must not pass in silence.
  if (!options.speller && std::find(options.only.begin(), options.only.end(), "spelling") != options.only.end())
    return Usage("--only spelling: no dictionary is chosen (--dictionary DICT)");

  // The texts and the tables built from them take about twice the files' size.
  std::error_code sizeError;
  // A size that cannot be read, or one of 4 GiB or more, is left out of the estimate; two files of
  // 10 MB each reserve about 40 MB.
  std::uintmax_t input = 0;
  for (const std::string& path : paths) {
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size < (std::uintmax_t{1} << 32)) input += size;
  }
  const LargeHeapScope heap(static_cast<std::size_t>(input * 2));

  // The two files are read side by side.
  SourceRead original, translation;
  // Each SourceRead is touched by one thread only until the join, so the two reads share no state.
  std::thread reader([&] { translation.Run(paths[1]); });
  original.Run(paths[0]);
  reader.join();
  // The original's problem is told first; a problem with the translation is told only when the
  // original was read well.
  if (!original.Report(paths[0]) || !translation.Report(paths[1])) return kUsage;
  TranslationChecks checks(options);
  // The bytes are moved into the checks, which keep them for as long as the findings are made.
  checks.SetPair(std::move(original.bytes), std::move(translation.bytes));

  // The findings go out as they come, in pieces: a list of them all and
  // the whole text at once would take several times the files' size.
  std::string out;
  int printed = kClean;
  // Prints out once it holds at least atLeast bytes; after a failed print it prints nothing more,
  // and printed keeps the status 2 that is returned.
  const auto flush = [&](std::size_t atLeast) {
    if (out.size() < atLeast || printed != kClean) return;
    printed = Print(out, kClean);
    out.clear();
  };
  // A little room above 1 MiB, so that the finding that pushes out past the threshold rarely
  // regrows the buffer.
  constexpr std::size_t kPiece = 1 << 20;
  out.reserve(kPiece + 4096);
  bool failed = false, any = false;
  // The first JSON item is preceded by "\n" and every later one by ",\n"; with no findings the
  // output is "[]\n".
  if (json) out = "[";
  checks.ForEachFinding([&](const Finding& f) {
    // Under --werror any finding fails the run, whatever its severity.
    failed = failed || werror || f.severity == Severity::Error;
    if (json) {
      out += any ? ",\n" : "\n";
      out += LintJsonItem(page, f, paths[0], paths[1]);
    } else {
      out += LintLine(page, f, paths[0], paths[1]);
    }
    any = true;
    flush(kPiece);
  });
  if (json) out += any ? "\n]\n" : "]\n";
  flush(0);
  // The summary goes to standard error only when every finding was printed.
  if (printed != kClean) return printed;
  const std::string summary = LintSummary(paths[1], checks.GetProgress());
  std::fwrite(summary.data(), 1, summary.size(), stderr);
  return failed ? kFindings : kClean;
}

// Each check's name is padded or cut to 18 columns, and its summary is turned from the default
// code page into UTF-8.
std::string LintChecksHelp() {
  std::string s;
  for (const CheckInfo& c : kChecks) {
    std::string name(c.name);
    name.resize(18, ' ');
    s += "  " + name + std::string(SeverityName(c.severity)) + ": " + BytesToUtf8(DefaultCodePage(), c.summary) + "\n";
  }
  return s;
}

}  // namespace tralvo::cli
