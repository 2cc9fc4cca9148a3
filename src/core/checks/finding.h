// What the translation checks report: one finding per problem, each tied to
// a check by name, with a severity and a place in one of the two files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace tralvo {

class Glossary;
class RulesFile;
class SpellChecker;
class UnheldCharacters;

enum class Severity : std::uint8_t { Error, Warning, Note };

std::string_view SeverityName(Severity s);  // "error", "warning", "note"

struct Finding {
  std::string_view check;  // one of kChecks' names (static storage)
  Severity severity = Severity::Warning;
  int line = 0;    // 1-based
  int column = 1;  // 1-based, in bytes (one byte per character of the code page)
  std::string message;
  std::string textId;       // the entry's Text-ID as written ("" outside entries)
  bool inOriginal = false;  // the place is in the original, not the translation
  // A code-page finding's character typed into the window that the code
  // page lacks (0: none); the message names its code, "U+03A9 ...".
  char32_t character = 0;
};

struct CheckInfo {
  std::string_view name;
  Severity severity;  // the usual one; a few checks report some cases otherwise
  std::string_view summary;
};

// Every check, in the order the README lists them.
extern const std::vector<CheckInfo> kChecks;
const CheckInfo* FindCheck(std::string_view name);

// Which checks run. Spelling stays off until a dictionary is chosen, the
// glossary and rules checks until a glossary or rules file is.
struct CheckOptions {
  std::vector<std::string> disabled;  // check names
  std::vector<std::string> only;      // when not empty, nothing else runs
  // The spelling check's dictionary (SpellChecker::Open); none: no spelling check.
  std::shared_ptr<const SpellChecker> speller;
  // The code page both files are in: letter case, letters, the bytes it
  // leaves undefined, and the wording of its findings.
  const CodePage* codePage = &DefaultCodePage();
  const CodePage& Page() const { return *codePage; }
  // The characters the window's text had in place of undefined bytes.
  std::shared_ptr<const UnheldCharacters> unheld;
  // The glossary and the translator's rules (none: those checks are off).
  std::shared_ptr<const Glossary> glossary;
  std::shared_ptr<const RulesFile> rules;
  bool Enabled(std::string_view check) const;
};

struct Progress {
  int translated = 0;
  int total = 0;  // Text-IDs of the original (each ID once)
  int errors = 0;
  int warnings = 0;
  int notes = 0;
};

// The words of the progress text; %1, %2 and %3 stand for the figures.
struct ProgressWording {
  std::string translated = "%1 of %2 translated (%3%)";  // translated, total, percent
  std::string error = "%1 error";
  std::string errors = "%1 errors";
  std::string warning = "%1 warning";
  std::string warnings = "%1 warnings";
  // The language's plural rule (language/plural_forms.h); errors and
  // warnings may then hold all the forms, separated by "|".
  std::string pluralRule;
  // Between the parts; "": " · " with the code page's middle dot, or " - "
  // in a code page without one (874).
  std::string separator;
};

// "1,234 of 5,000 translated (24.7%) · 3 errors · 12 warnings", in the
// code page given.
std::string ProgressText(const CodePage& page, const Progress& p, const ProgressWording& words = {});
// 1234 -> "1,234".
std::string GroupedNumber(long long n);

}  // namespace tralvo
