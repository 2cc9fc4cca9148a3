// tralvo-lng: the LNG core for translators' scripts and CI.
#include <csignal>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "code_page_option.h"
#include "commands.h"
#include "version.h"

namespace {

// A row of the command table: main matches name against the first argument, checks the argument
// count when args is not negative, and then calls run.
struct Command {
  const char* name;
  int args;  // fixed argument count; -1 for check (parsed by the command)
  // Given the arguments after the command name, with --code-page already removed, and the chosen
  // code page; its answer is the exit status.
  int (*run)(const tralvo::cli::Args&, const tralvo::CodePage&);
  // usage is one line printed after "usage: tralvo-lng "; help ends in a line feed, and lint's
  // ends in "checks:" so that the list of checks can follow it.
  const char* usage;
  const char* help;
};

// The order here is the order of the usage listing, and main takes the first row whose name
// matches; a row with -1 leaves all checking of its arguments to its command.
const Command kCommands[] = {
    {"get", 2, tralvo::cli::CmdGet, "get MODULE ID",
     "Prints the text of ID in MODULE (a source or a compiled module) and one line feed.\n"
     "A missing ID prints ID[?], which is a normal answer (status 0).\n"},
    {"check", -1, tralvo::cli::CmdCheck, "check MODULE [--product NAME] [--version V]",
     "Loads MODULE as Tralvo's Language menu would (size limit, compiled or source,\n"
     "product and version, required lines, warnings) and prints exactly the text the\n"
     "user would see. Status 0 when the module would come into force, 1 otherwise.\n"
     "The identity is Tralvo " TRALVO_VERSION " unless --product or --version say otherwise.\n"},
    {"index", 1, tralvo::cli::CmdIndex, "index SOURCE",
     "Prints the Text-ID index of SOURCE, one ID per line, in the index list's order,\n"
     "duplicates kept.\n"},
    {"missing", 2, tralvo::cli::CmdMissing, "missing ORIGINAL TRANSLATION",
     "Prints the missing-ID report exactly as Tralvo shows it: the Text-IDs of\n"
     "ORIGINAL and the frame lines that TRANSLATION lacks. Status 0 when nothing is\n"
     "missing, 1 otherwise.\n"},
    {"lint", -1, tralvo::cli::CmdLint,
     "lint ORIGINAL TRANSLATION [--format text|json] [--disable A,B] [--only A,B] [--werror]\n"
     "                                [--dictionary DICT] [--glossary FILE [--language LANG]] [--rules FILE]",
     "Checks TRANSLATION against ORIGINAL and prints one finding per line in the form\n"
     "compilers use, FILE:LINE:COLUMN: error|warning|note: MESSAGE [CHECK], or with\n"
     "--format json one JSON array (fields: file, line, column, severity, check, id,\n"
     "message). A summary with the progress goes to standard error. --disable and\n"
     "--only take check names; --dictionary turns on the spelling check with a Hunspell\n"
     "dictionary (a name in /usr/share/hunspell such as de_DE, or a path without\n"
     "extension; --only spelling needs one). --glossary turns on the glossary check\n"
     "with a glossary in CSV (term,translation,note; UTF-8) or TBX; --language picks\n"
     "the TBX file's target language (the first other than English otherwise) and the\n"
     "stemmer that takes inflected forms of the translations. --rules turns on the\n"
     "rules check with the translator's rules file (one rule a line: a word or phrase\n"
     "that is forbidden; forbid: PHRASE; require: WORD; require: SOURCE => TARGET;\n"
     "regex: /EXPRESSION/[i] MESSAGE; # comments). The consistency check compares the\n"
     "entries of the file with one another. Findings and the summary are UTF-8\n"
     "whatever the code page. Status 0 clean, 1 a finding at error level (any finding with\n"
     "--werror), 2 usage or I/O error.\n\nchecks:\n"},
    {"compile", 2, tralvo::cli::CmdCompile, "compile SOURCE OUT",
     "Writes SOURCE as a compiled module to OUT (\"-\" for standard output). A text\n"
     "with a NUL byte, with more than 255 distinct byte values, or whose compiled\n"
     "form would be 65,536 bytes or more is refused (status 1).\n"},
    {"decompile", 2, tralvo::cli::CmdDecompile, "decompile MODULE OUT",
     "Writes the source text of a compiled MODULE to OUT (\"-\" for standard output).\n"
     "A file that is not a well-formed compiled module is refused (status 1).\n"},
    {"diff", -1, tralvo::cli::CmdDiff, "diff OLD_ORIGINAL NEW_ORIGINAL [--text]",
     "Lists the Text-IDs that NEW_ORIGINAL added (+ ID), removed (- ID) and whose\n"
     "text it changed (~ ID), in its own order; a removed ID stands after the ID\n"
     "that preceded it. IDs match ignoring letter case, the first entry of an ID\n"
     "counts, and texts compare as the program reads them (line ends and runs of\n"
     "empty lines do not count). --text prints the old (<) and new (>) text under\n"
     "each ~, then the words that went (- WORDS) and came (+ WORDS), and \"= cosmetic\"\n"
     "when only punctuation, blanks, letter case or the accelerator changed.\n"
     "Status 0 when they are equal, 1 when they differ, 2 on error.\n"},
    {"stats", -1, tralvo::cli::CmdStats, "stats ORIGINAL TRANSLATION [--format text|json]",
     "Prints the entries and words of ORIGINAL's Text-IDs (each once), in total and\n"
     "by state: translated, untranslated (missing, empty or still the original's\n"
     "text) and under review (a review mark of the translation update). Words are\n"
     "counted in the original's text by Unicode word boundaries (\"&\" left out), so\n"
     "\"g\xC3\xA9n\xC3\xA9rosit\xC3\xA9\" is one word. --format json prints one object:\n"
     "{\"total\": {\"entries\": N, \"words\": N}, \"translated\": ..., \"untranslated\": ...,\n"
     "\"review\": ...}.\n"},
    {"update", -1, tralvo::cli::CmdUpdate,
     "update NEW_ORIGINAL TRANSLATION [--previous OLD_ORIGINAL] -o OUT",
     "Carries TRANSLATION over to NEW_ORIGINAL and writes the result to OUT (which\n"
     "may be TRANSLATION itself; written whole or not at all; \"-\" for standard\n"
     "output). The result has the new original's entries in its order, with its\n"
     "banner and group remarks; the text of every entry the translation has stays\n"
     "byte for byte. A new ID gets the original's text, or the translation of an\n"
     "entry with the same original text (\"&\" and letter case ignored), marked\n"
     "[>tralvo:review reused]. With --previous, an entry whose original text was\n"
     "reworded keeps its translation, marked [>tralvo:review changed: was \"TEXT\"]\n"
     "(the previous text, with \\\\, \\\" and \\n for a backslash, a quote and a line\n"
     "break), and an entry still holding the previous original's text takes the new\n"
     "one. Remark lines directly above an entry go with it. Entries the\n"
     "new original dropped are kept as remark lines in a section before the end\n"
     "line (before the readme when it comes last), where no reader sees them.\n"
     "TargetProduct and TargetVersion are taken from NEW_ORIGINAL.\n"
     "Prints on standard error: kept N, added N, reused N, changed N, removed N.\n"},
    {"tm", -1, tralvo::cli::CmdTm,
     "tm import|export|query|remove [--memory FILE] ...",
     "The translation memory (an SQLite file in the data folder, or --memory FILE):\n"
     "  tm import --language LANG ORIGINAL TRANSLATION   one pair: its translated\n"
     "      entries become units tagged LANG; importing the pair again replaces them\n"
     "  tm import --language LANG [--original NAME] FOLDER   every pair in FOLDER and\n"
     "      its subfolders (files sharing Text-IDs; the original is NAME, or the file\n"
     "      named English or en)\n"
     "  tm import FILE.tmx   a TMX 1.4b file, languages from the file\n"
     "  tm export --language LANG -o FILE.tmx   the units of LANG as TMX 1.4b\n"
     "  tm query --language LANG [--format text|json] [--count N] [--min P] TEXT\n"
     "      the best matches (5, from 50 %) for the original TEXT: percent, Text-ID,\n"
     "      original and translation (placeholders and numbers fitted to TEXT), one\n"
     "      per line separated by tabs, or a JSON array; status 1 when none\n"
     "  tm remove FILE|FOLDER   the units of a file or of a folder added before\n"
     "Texts in the memory and its output are UTF-8; LNG files are read in the code\n"
     "page of --code-page. Imports print the units added, kept and removed.\n"},
    {"pretranslate", -1, tralvo::cli::CmdPretranslate,
     "pretranslate --language LANG [--min PERCENT] [--memory FILE] ORIGINAL TRANSLATION -o OUT",
     "Fills every untranslated entry of TRANSLATION (its text empty or still the\n"
     "original's) whose best match in the translation memory reaches PERCENT (100\n"
     "unless given) and writes the result to OUT (written whole or not at all; \"-\"\n"
     "for standard output). Each filled entry gets the remark [>tralvo:review tm N%]\n"
     "above its Text-ID. Menu sections are left as they are, and a match the code\n"
     "page cannot hold is not used. Prints on standard error: untranslated N, filled\n"
     "N, not in the code page N.\n"},
};

// Lists each command's usage line, the exit statuses and the code page help; written to standard
// error after a usage error, and through Print for --help.
void Usage(std::ostream& out) {
  out << "usage: tralvo-lng COMMAND ARGS...\n       tralvo-lng COMMAND --help\n"
         "       tralvo-lng --version\n\ncommands:\n";
  for (const auto& c : kCommands) out << "  " << c.usage << "\n";
  out << "\nExit status: 0 success, 1 a check failed or a file is not what was asked,\n"
         "2 usage or I/O error. Texts are written as the bytes in the files.\n\n"
      << tralvo::cli::kCodePageHelp;
}

}  // namespace

// No arguments gives the usage on standard error and status 2; --help, -h and --version are
// recognised only as the first argument, and otherwise the first argument names a command.
int main(int argc, char** argv) {
  // A closed pipe on standard output is reported as a write error (EPIPE)
  // instead of ending the program silently.
  std::signal(SIGPIPE, SIG_IGN);
  // The program's own name is left out, so args[0] is the command.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    Usage(std::cerr);
    return 2;
  }
  // Printed through Print: output that cannot be written is an error.
  if (args[0] == "--help" || args[0] == "-h") {
    std::ostringstream out;
    Usage(out);
    // Print answers 2 instead of 0 when standard output does not take the whole text.
    return tralvo::cli::Print(out.str(), 0);
  }
  if (args[0] == "--version") return tralvo::cli::Print("tralvo-lng " TRALVO_VERSION "\n", 0);
  for (const auto& c : kCommands) {
    if (args[0] != c.name) continue;
    // The command name is removed, so the command sees only its own arguments.
    args.erase(args.begin());
    // --help or -h anywhere after the command name is answered before the code page is checked, so
    // "lint a b --code-page 9 --help" prints the help and not the code page error.
    for (const auto& a : args)
      if (a == "--help" || a == "-h") {
        std::string help = std::string("usage: tralvo-lng ") + c.usage + "\n\n" + c.help;
        // lint's help text ends in "checks:", and the list of checks is appended after it.
        if (c.run == tralvo::cli::CmdLint) help += tralvo::cli::LintChecksHelp();
        help += "\n" + std::string(tralvo::cli::kCodePageHelp);
        return tralvo::cli::Print(help, 0);
      }
    // TakeCodePageOption sets page to the default before it looks at the arguments, so page is not
    // null once it has answered true.
    const tralvo::CodePage* page = nullptr;
    if (std::string error; !tralvo::cli::TakeCodePageOption(args, page, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    // The count is checked after the code page option is removed: "get MOD ID --code-page 1251"
    // leaves 2 arguments and passes.
    if (c.args >= 0 && static_cast<int>(args.size()) != c.args) {
      std::cerr << "usage: tralvo-lng " << c.usage << "\n";
      return 2;
    }
    // The command's own status becomes the exit status.
    return c.run(args, *page);
  }
  // No row matched the first argument: the name is told, then the usage, with status 2.
  std::cerr << "tralvo-lng: unknown command: " << args[0] << "\n";
  Usage(std::cerr);
  return 2;
}
