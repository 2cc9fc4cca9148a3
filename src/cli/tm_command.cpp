// tralvo-lng tm ... and pretranslate: the translation memory from scripts.
#include <filesystem>
#include <iostream>
#include <memory>

#include "commands.h"
#include "text/code_page.h"
#include "tm/tm_index.h"
#include "tm/tm_lng.h"
#include "tm/tm_memory.h"
#include "tm/tmx.h"
#include "io/atomic_file_writer.h"
#include "io/file_helpers.h"
#include "text/json_string.h"
#include "io/messages.h"
#include "document/settings_file.h"

namespace tralvo::cli {
namespace {

// Exit statuses. kFailed marks a run that worked but found nothing (no match, no pair) or a TMX
// file that cannot be read as TMX. kUsage covers bad arguments, unreadable files, memory errors
// and failed writes.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

// ParseOptions accepts every option for every verb. Each command then checks only the fields it
// needs and ignores the rest, so Import never looks at -o.
struct Options {
  // CmdTm replaces this default with the caller's page before any verb runs.
  const CodePage* page = &DefaultCodePage();  // the LNG files' (--code-page)
  std::string memory, language, output, format = "text", originalName;
  // minPercent stays -1 until --min is given. Query then falls back to 50 and pretranslate to 100.
  // count is the most matches Query returns.
  int minPercent = -1, count = 5;
  // Every argument that is not an option lands here, in order, including a lone "-" and an empty
  // string.
  std::vector<std::string> operands;
};

// Prints the message under the command's name and returns kUsage, so callers can write "return
// UsageError(...)".
int UsageError(const std::string& command, const std::string& what) {
  std::cerr << "tralvo-lng " << command << ": " << what << "\n";
  return kUsage;
}

// Options common to the memory's commands; false (with a message) for
// anything unknown.
bool ParseOptions(const std::string& command, const Args& a, Options& o, int& status) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& arg = a[i];
    // A value option matches only when another argument follows it. Otherwise it falls to the dash
    // branch below: a trailing "--memory" reports "unexpected argument: --memory".
    const bool hasValue = i + 1 < a.size();
    if (arg == "--memory" && hasValue) o.memory = a[++i];
    else if (arg == "--language" && hasValue) o.language = a[++i];
    else if (arg == "-o" && hasValue) o.output = a[++i];
    else if (arg == "--format" && hasValue) o.format = a[++i];
    else if (arg == "--original" && hasValue) o.originalName = a[++i];
    else if ((arg == "--min" || arg == "--count") && hasValue) {
      // Both number options must be whole numbers from 1 up: "--min 0", "--min 101" and "--count
      // abc" all end parsing with kUsage.
      const auto n = ParseWholeNumber(a[++i]);
      if (!n || *n < (arg == "--min" ? 1 : 1) || *n > (arg == "--min" ? 100 : 1000)) {
        status = UsageError(command, arg + " needs a number (" + (arg == "--min" ? "1-100" : "1-1000") + ")");
        return false;
      }
      (arg == "--min" ? o.minPercent : o.count) = static_cast<int>(*n);
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      status = UsageError(command, "unexpected argument: " + arg);
      return false;
    } else {
      o.operands.push_back(arg);
    }
  }
  // The format is checked after the loop, so only the last --format given counts.
  if (o.format != "text" && o.format != "json") {
    status = UsageError(command, "--format takes text or json");
    return false;
  }
  return true;
}

bool OpenMemory(const Options& o, tm::Memory& memory, int& status) {
  std::string error;
  // An empty --memory means the default memory path.
  const std::string path = o.memory.empty() ? tm::DefaultMemoryPath() : o.memory;
  if (memory.Open(path, error)) return true;
  std::cerr << "tralvo-lng: " << error << "\n";
  status = kUsage;
  return false;
}

int MemoryError(const std::string& error) {
  std::cerr << "tralvo-lng: " << error << "\n";
  return kUsage;
}

// Makes the path absolute and resolves what exists of it; on any filesystem error the path is
// returned as given. Import and remove both store or look up sources through this, so "a/x.lng"
// and "./a/x.lng" name the same source.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : p.string();
}

bool ReadBytes(const std::string& path, std::string& bytes, int& status) {
  int error = 0;
  if (ReadFileBytes(path, bytes, error)) return true;
  std::cerr << "tralvo-lng: " << path << ": cannot read: " << SystemErrorText(error) << "\n";
  status = kUsage;
  return false;
}

std::string SummaryLine(const tm::StoreSummary& s) {
  return "added " + std::to_string(s.added) + ", kept " + std::to_string(s.kept) + ", removed " +
         std::to_string(s.removed);
}

// Compares the end of s with tail, lowering only ASCII A-Z in s; tail must already be lower case.
// "Memory.TMX" matches ".tmx".
bool EndsWithNoCase(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != tail[i]) return false;
  }
  return true;
}

// Reads one original and its translation, pairs them into units and stores them under the
// translation's absolute path, the folder, the language and the code page number. The pair's
// added, kept and removed counts are added into total.
int ImportPair(tm::Memory& memory, const std::string& original, const std::string& translation,
               const std::string& folder, const std::string& language, const CodePage& page,
               tm::StoreSummary& total) {
  int status = kOk;
  std::string o, t;
  // The translation is not read when the original cannot be; the status is kUsage either way.
  if (!ReadBytes(original, o, status) || !ReadBytes(translation, t, status)) return status;
  const auto units = tm::UnitsOfPair(o, t, page, language);
  tm::Source source{AbsolutePath(translation), folder, language, page.Number()};
  tm::StoreSummary summary;
  std::string error;
  if (!memory.Store(source, units, summary, error)) return MemoryError(error);
  total.added += summary.added;
  total.kept += summary.kept;
  total.removed += summary.removed;
  return kOk;
}

// The mode follows the operands: one name ending in .tmx is a TMX file, two names are one pair,
// and one other name is a folder of pairs.
int Import(const Options& o) {
  const auto usage = [] {
    return UsageError("tm import",
                      "give ORIGINAL TRANSLATION or FOLDER with --language LANG, or a FILE.tmx");
  };
  if (o.operands.empty() || o.operands.size() > 2) return usage();
  const bool tmx = o.operands.size() == 1 && EndsWithNoCase(o.operands[0], ".tmx");
  // Only a TMX import may leave out --language, since its units carry their own.
  if (!tmx && o.language.empty()) return usage();
  tm::Memory memory;
  int status = kOk;
  if (!OpenMemory(o, memory, status)) return status;
  tm::StoreSummary total;
  if (tmx) {
    std::string bytes, error;
    if (!ReadBytes(o.operands[0], bytes, status)) return status;
    std::vector<tm::Unit> units;
    if (!tm::ReadTmx(bytes, o.operands[0], units, error)) {
      std::cerr << "tralvo-lng: " << error << "\n";
      return kFailed;
    }
    // With --language only units of that language are stored, compared with SameLanguage. Without
    // it every language in the file is kept.
    if (!o.language.empty()) {
      std::erase_if(units, [&o](const tm::Unit& u) { return !tm::SameLanguage(o.language, u.language); });
    }
    // No folder and page number 0: these units were read from TMX, not through a code page.
    tm::Source source{AbsolutePath(o.operands[0]), "", o.language, 0};
    if (!memory.Store(source, units, total, error)) return MemoryError(error);
  } else if (o.operands.size() == 2) {
    if (const int s = ImportPair(memory, o.operands[0], o.operands[1], "", o.language, *o.page, total); s != kOk) return s;
  } else {
    // The folder is made absolute before it is stored with each pair, which lets remove find it by
    // the same absolute path.
    const std::string folder = AbsolutePath(o.operands[0]);
    if (!FolderExists(folder)) {
      std::cerr << "tralvo-lng: " << o.operands[0] << ": not a folder (give ORIGINAL TRANSLATION for one pair)\n";
      return kUsage;
    }
    std::vector<std::string> notes;
    const auto pairs = tm::FindPairs(folder, o.originalName, notes, *o.page);
    // FindPairs' notes are printed as they are; they do not stop the import.
    for (const std::string& note : notes) std::cerr << "tralvo-lng: " << note << "\n";
    for (const auto& pair : pairs) {
      // Progress goes to stderr, leaving stdout free.
      std::cerr << pair.translation << " (original " << FileNamePart(pair.original) << ")\n";
      // The first failing pair ends the import. Pairs stored before it stay stored, but the search
      // index update below is skipped.
      if (const int s = ImportPair(memory, pair.original, pair.translation, folder, o.language, *o.page, total); s != kOk)
        return s;
    }
    // Checked after the loop: with no pairs the loop does nothing, and the result is kFailed, not
    // kUsage.
    if (pairs.empty()) {
      std::cerr << "tralvo-lng: " << o.operands[0] << ": no pair of an original and a translation found\n";
      return kFailed;
    }
  }
  std::string error;
  // The search index is updated once, after every store, not after each pair.
  if (!memory.UpdateSearchIndex(error)) return MemoryError(error);
  std::cerr << SummaryLine(total) << "\n";
  return kOk;
}

int Export(const Options& o) {
  if (o.language.empty() || o.output.empty() || !o.operands.empty())
    return UsageError("tm export", "usage: tm export --language LANG -o FILE.tmx");
  tm::Memory memory;
  int status = kOk;
  if (!OpenMemory(o, memory, status)) return status;
  std::vector<tm::Unit> units;
  std::string error;
  // The callback moves each unit it is given into units, so the units are only valid inside this
  // vector afterwards.
  if (!memory.ForEachUnit(o.language, [&units](tm::Unit& u) {
        units.push_back(std::move(u));
        return true;
      }, error))
    return MemoryError(error);
  const std::string tmx = tm::WriteTmx(units);
  // "-" sends the TMX to stdout through Print, and the unit count is not reported then.
  if (o.output == "-") return Print(tmx, kOk);
  int code = 0;
  if (!WriteFileAtomic(o.output, tmx, code, Flush::No)) {
    std::cerr << "tralvo-lng: " << o.output << ": cannot write: " << SystemErrorText(code) << "\n";
    return kUsage;
  }
  std::cerr << "exported " << units.size() << " units\n";
  return kOk;
}

// Makes a text one row of tab-separated output: newline, tab and backslash become escapes and
// carriage returns are dropped. For example, a line break followed by a backslash becomes \n\\.
// Escaping the backslash keeps a literal backslash-n apart from a newline.
std::string OneLine(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else if (c != '\r') out += c;
  }
  return out;
}

// A text from the command line: UTF-8 as it comes, else the code page's bytes.
std::string ArgumentUtf8(const CodePage& page, const std::string& text) {
  std::string bytes;
  // The argument is kept as UTF-8 when the page can encode it or it looks like UTF-8. Otherwise
  // its bytes are taken as the page's own and converted.
  if (page.FromUtf8(text, bytes) || LooksLikeUtf8Text(text)) return text;
  return page.ToUtf8(text);
}

// Returns null on failure, with status already set to kUsage and the error printed.
std::shared_ptr<const tm::Index> LoadIndex(tm::Memory& memory, const std::string& language, int& status) {
  std::string error;
  auto index = tm::Index::Build(memory, language, error);
  if (!index) status = MemoryError(error);
  return index;
}

int Query(const Options& o) {
  if (o.language.empty() || o.operands.size() != 1)
    return UsageError("tm query", "usage: tm query --language LANG [--format json] TEXT");
  tm::Memory memory;
  int status = kOk;
  if (!OpenMemory(o, memory, status)) return status;
  const auto index = LoadIndex(memory, o.language, status);
  if (!index) return status;
  tm::Query query(index);
  // At most count matches (5 unless --count) at or above --min percent, else 50.
  const auto found = query.Best(ArgumentUtf8(*o.page, o.operands[0]), {}, o.count, o.minPercent > 0 ? o.minPercent : 50);
  std::string out;
  if (o.format == "json") {
    // A JSON array with one object per line; no match gives "[]".
    out = "[";
    for (std::size_t i = 0; i < found.size(); ++i) {
      const auto& s = found[i];
      out += i ? ",\n " : "\n ";
      out += "{\"percent\": " + std::to_string(s.percent) + ", \"id\": ";
      out += JsonStringOfUtf8(s.textId);
      out += ", \"original\": ";
      out += JsonStringOfUtf8(s.original);
      out += ", \"translation\": ";
      out += JsonStringOfUtf8(s.translation);
      out += ", \"language\": ";
      out += JsonStringOfUtf8(s.language);
      out += "}";
    }
    out += found.empty() ? "]\n" : "\n]\n";
  } else {
    // Text rows are percent, id, original and translation, tab-separated; the language appears
    // only in JSON.
    for (const auto& s : found)
      out += std::to_string(s.percent) + "%\t" + OneLine(s.textId) + "\t" + OneLine(s.original) + "\t" +
             OneLine(s.translation) + "\n";
  }
  // kFailed when nothing matched, so a script can test the exit status.
  return Print(out, found.empty() ? kFailed : kOk);
}

int Remove(const Options& o) {
  if (o.operands.size() != 1) return UsageError("tm remove", "usage: tm remove FILE|FOLDER");
  tm::Memory memory;
  int status = kOk;
  if (!OpenMemory(o, memory, status)) return status;
  const std::string path = AbsolutePath(o.operands[0]);
  int fromFile = 0, fromFolder = 0;
  std::string error;
  // The one path is tried both as a stored source and as a stored folder; a file removes 0 by
  // folder and a folder 0 by source. On the first failure error holds that call's message.
  if (!memory.RemoveSource(path, fromFile, error) || !memory.RemoveFolder(path, fromFolder, error) ||
      !memory.UpdateSearchIndex(error))
    return MemoryError(error);
  std::cerr << "removed " << fromFile + fromFolder << "\n";
  return kOk;
}

}  // namespace

int CmdTm(const Args& a, const CodePage& page) {
  if (a.empty()) return UsageError("tm", "give import, export, query or remove");
  // The verb is read before the options, so an option error is reported under "tm " plus the verb,
  // even for an unknown verb.
  const std::string verb = a[0];
  const Args rest(a.begin() + 1, a.end());
  Options o;
  o.page = &page;
  int status = kOk;
  if (!ParseOptions("tm " + verb, rest, o, status)) return status;
  if (verb == "import") return Import(o);
  if (verb == "export") return Export(o);
  if (verb == "query") return Query(o);
  if (verb == "remove") return Remove(o);
  return UsageError("tm", "unknown command: " + verb + " (import, export, query or remove)");
}

int CmdPretranslate(const Args& a, const CodePage& page) {
  Options o;
  int status = kOk;
  if (!ParseOptions("pretranslate", a, o, status)) return status;
  if (o.language.empty() || o.operands.size() != 2 || o.output.empty())
    return UsageError("pretranslate",
                      "usage: pretranslate --language LANG [--min PERCENT] ORIGINAL TRANSLATION -o OUT");
  std::string original, translation;
  // Both inputs are read before the memory is opened, so an unreadable file fails without touching
  // the memory.
  if (!ReadBytes(o.operands[0], original, status) || !ReadBytes(o.operands[1], translation, status)) return status;
  tm::Memory memory;
  if (!OpenMemory(o, memory, status)) return status;
  const auto index = LoadIndex(memory, o.language, status);
  if (!index) return status;
  tm::Query query(index);
  // The threshold is --min, or 100 when it is not given.
  const auto r = tm::Pretranslate(original, translation, query, o.minPercent > 0 ? o.minPercent : 100,
                                  page);
  if (o.output == "-") {
    // A failed print returns its own status and skips the summary.
    if (const int printed = Print(r.text, kOk); printed != kOk) return printed;
  } else {
    int code = 0;
    if (!WriteFileAtomic(o.output, r.text, code, Flush::ToDisk)) {
      std::cerr << "tralvo-lng: " << o.output << ": cannot write: " << SystemErrorText(code) << "\n";
      return kUsage;
    }
  }
  // The summary goes to stderr whether the result went to a file or to stdout.
  std::cerr << "untranslated " << r.summary.untranslated << ", filled " << r.summary.filled
            << ", not in the code page " << r.summary.notInCodePage << "\n";
  return kOk;
}

}  // namespace tralvo::cli
