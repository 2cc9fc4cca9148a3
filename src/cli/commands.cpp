#include "commands.h"

#include "text/code_page.h"
#include "glossary/cosmetic_change.h"
#include "glossary/word_stats.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include "language/acmp.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "io/atomic_file_writer.h"
#include "io/file_helpers.h"
#include "io/large_heap.h"
#include "io/messages.h"
#include "checks/missing_ids.h"
#include "update/original_diff.h"
#include "index/text_id_index.h"
#include "document/document_rules.h"
#include "update/translation_update.h"

namespace tralvo::cli {
namespace {

constexpr int kOk = 0, kFailed = 1, kUsage = 2;

int IoError(const std::string& path, const std::string& what, int error) {
  std::cerr << "tralvo-lng: " << path << ": " << what << ": " << SystemErrorText(error) << "\n";
  return kUsage;
}

// A file too large to read says how large it is.
int ReadError(const std::string& path, int error) {
  std::cerr << "tralvo-lng: " << path << ": cannot read: " << ReadErrorText(path, error) << "\n";
  return kUsage;
}

bool Read(const std::string& path, std::string& bytes, int& status) {
  int error = 0;
  if (ReadFileBytes(path, bytes, error)) return true;
  status = ReadError(path, error);
  return false;
}

// Writes bytes to a file (atomically) or to standard output for "-".
int Output(const std::string& out, const std::string& bytes) {
  if (out == "-") return Print(bytes, kOk);
  int error = 0;
  // Outputs here can be made again from their inputs: no wait for the disk.
  if (!WriteFileAtomic(out, bytes, error, Flush::No)) return IoError(out, "cannot write", error);
  return kOk;
}

// A module's text: decoded when it is a compiled module, else the bytes.
std::string ModuleSourceText(const std::string& bytes) {
  TACmp codec;
  if (codec.Decode(bytes)) return codec.Output();
  return bytes;
}

const char* AcmpReason(int code) {
  switch (code) {
    case kAcmpNotCompiled: return "not a compiled module (the first byte is not 2)";
    case kAcmpBadData: return "damaged compiled module (bad header, symbol list or bit stream)";
    case kAcmpOutOfMemory: return "out of memory";
    default: return "cannot be decoded";
  }
}

std::string ModuleNameOf(const std::string& path) {
  std::string name(FileNamePart(path));
  if (name.size() > 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".lng") name.resize(name.size() - 4);
  }
  return name;
}

// The index and the missing-ID check read the file as the window does: a
// NUL byte would cut the text short, so such a file is refused.
bool RefuseNul(const std::string& path, std::string_view bytes, int& status) {
  const auto line = LineWithNul(bytes);
  if (!line) return false;
  std::cerr << "tralvo-lng: " << path << ": line " << *line
            << " holds a NUL byte; an LNG source cannot hold it\n";
  status = kFailed;
  return true;
}

}  // namespace

// A script must not take an empty answer for a success.
int Print(std::string_view bytes, int status) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
    return status;
  return IoError("standard output", "cannot write", errno ? errno : EIO);
}

int CmdGet(const Args& a, const CodePage& page) {
  int status = kOk;
  std::string bytes;
  if (!Read(a[0], bytes, status)) return status;
  ModuleText module;
  module.AssignText(ModuleSourceText(bytes), page);
  std::string text = module.GetText(a[1]);
  text += '\n';
  return Print(text, kOk);
}

int CmdCheck(const Args& a, const CodePage& page) {
  ProductIdentity product;
  std::string path;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--product" && i + 1 < a.size()) product.name = a[++i];
    else if (a[i] == "--version" && i + 1 < a.size()) product.version = a[++i];
    else if (path.empty() && (a[i].empty() || a[i][0] != '-' || a[i] == "-")) path = a[i];
    else {
      std::cerr << "tralvo-lng check: unexpected argument: " << a[i] << "\n";
      return kUsage;
    }
  }
  if (path.empty()) {
    std::cerr << "tralvo-lng check: a module file is needed\n";
    return kUsage;
  }
  TACmp codec;
  const ModuleLoadResult r = LoadModuleFile(ModuleNameOf(path), path, product, codec, page);
  if (r.readFailed) {
    for (const auto& n : r.notices)
      if (n.kind == Notice::Kind::LastError) return ReadError(path, n.error);
  }
  // The report box when one is shown, otherwise the box shown instead.
  std::string shown = r.report;
  if (shown.empty() && !r.notices.empty()) shown = r.notices.front().text;
  // A report for a log: UTF-8 whatever the code page, ending its last line.
  shown = BytesToUtf8(page, shown);
  if (!shown.empty() && shown.back() != '\n') shown += '\n';
  return Print(shown, r.ok ? kOk : kFailed);
}

int CmdIndex(const Args& a, const CodePage& page) {
  int status = kOk;
  std::string bytes;
  if (!Read(a[0], bytes, status) || RefuseNul(a[0], bytes, status)) return status;
  std::string out;
  for (const auto& id : BuildTextIdIndex(page, SplitLineViews(bytes))) out.append(id).append("\n");
  return Print(out, kOk);
}

int CmdMissing(const Args& a, const CodePage& page) {
  MappedFile original, translation;
  int error = 0;
  if (!original.Open(a[0], error)) return ReadError(a[0], error);
  if (!translation.Open(a[1], error)) return ReadError(a[1], error);
  int status = kOk;
  if (RefuseNul(a[0], original.Bytes(), status) || RefuseNul(a[1], translation.Bytes(), status))
    return status;

  // The check lists what is missing in the index's order and sorts only
  // those; of the translation only lines that can be Text-ID or frame lines
  // matter.
  // Both lists are sized once for every line (memory only touched as used):
  // a list that grows faults in fresh pages again and again on big files.
  const auto lineCount = [](std::string_view text) {
    std::size_t n = 1;
    for (const char* p = text.data(); (p = static_cast<const char*>(
                                           std::memchr(p, '\n', static_cast<std::size_t>(text.data() + text.size() - p))));
         ++p)
      ++n;
    return n;
  };
  std::vector<std::string_view> ids;
  ids.reserve(lineCount(original.Bytes()));
  ForEachLine(original.Bytes(), [&ids](std::string_view line) {
    if (auto id = IndexTextIdOfLine(line)) ids.push_back(*id);
  });
  std::vector<std::string_view> candidates;
  candidates.reserve(lineCount(translation.Bytes()));
  ForEachLine(translation.Bytes(), [&candidates](std::string_view line) {
    if (!line.empty() && (line[0] == '[' || line[0] == kSection)) candidates.push_back(line);
  });
  // The words of the built-in module, which is the module in force here.
  const ModuleText builtIn(BuiltInModuleLines(), page);
  const MissingIdReport r = CheckMissingIds(page, ids, candidates, builtIn.GetText("MISSING_IDs"),
                                            builtIn.GetText("NO_MISSING_IDS"));
  return Print(r.text, r.missing == 0 ? kOk : kFailed);
}

int CmdCompile(const Args& a, const CodePage& /*page*/) {
  int status = kOk;
  std::string bytes;
  if (!Read(a[0], bytes, status)) return status;
  const EncodeResult r = EncodeModule(bytes);
  if (!r.ok) {
    std::cerr << "tralvo-lng: " << a[0] << ": " << r.error << "\n";
    return kFailed;
  }
  return Output(a[1], r.bytes);
}

int CmdDecompile(const Args& a, const CodePage& /*page*/) {
  int status = kOk;
  std::string bytes;
  if (!Read(a[0], bytes, status)) return status;
  TACmp codec;
  if (!codec.Decode(bytes)) {
    std::cerr << "tralvo-lng: " << a[0] << ": " << AcmpReason(codec.ErrorCode()) << "\n";
    return kFailed;
  }
  return Output(a[1], codec.Output());
}

}  // namespace tralvo::cli

namespace tralvo::cli {
namespace {

// Opens an LNG source for diff and update, where status 1 has a meaning of
// its own: every refusal is status 2.
bool OpenSource(const std::string& path, MappedFile& file, int& status) {
  int error = 0;
  if (!file.Open(path, error)) {
    status = ReadError(path, error);
    return false;
  }
  if (RefuseNul(path, file.Bytes(), status)) {
    status = kUsage;
    return false;
  }
  return true;
}

void AppendIndented(std::string& out, std::string_view mark, std::string_view text) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    out.append("    ").append(mark).append(text.substr(start, end - start)).append("\n");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

int CmdDiff(const Args& a, const CodePage& page) {
  std::vector<std::string> paths;
  bool withText = false;
  for (const auto& arg : a) {
    if (arg == "--text") withText = true;
    else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      std::cerr << "tralvo-lng diff: unexpected argument: " << arg << "\n";
      return kUsage;
    } else paths.push_back(arg);
  }
  if (paths.size() != 2) {
    std::cerr << "usage: tralvo-lng diff OLD_ORIGINAL NEW_ORIGINAL [--text]\n";
    return kUsage;
  }
  MappedFile oldFile, newFile;
  int status = kOk;
  if (!OpenSource(paths[0], oldFile, status) || !OpenSource(paths[1], newFile, status)) return status;
  // The layouts of the two files take two to three times their size; in
  // huge pages they cost a fraction of the page faults and address misses.
  const LargeHeapScope heap(3 * (oldFile.Bytes().size() + newFile.Bytes().size()));
  const auto changes = CompareOriginals(page, oldFile.Bytes(), newFile.Bytes());
  std::string out;
  for (const auto& c : changes) {
    using Kind = OriginalChange::Kind;
    out.append(c.kind == Kind::Added ? "+ " : c.kind == Kind::Removed ? "- " : "~ ").append(c.id).append("\n");
    if (withText && c.kind == Kind::Changed) {
      AppendIndented(out, "< ", c.oldText);
      AppendIndented(out, "> ", c.newText);
      // The words that went and came, each run on a line of its own.
      
      for (const WordDiffPart& part : WordDiff(page, c.oldText, c.newText)) {
        if (part.kind == WordDiffPart::Kind::Same) continue;
        const std::size_t from = part.text.find_first_not_of(" \t\n");
        if (from == std::string::npos) continue;
        const std::size_t to = part.text.find_last_not_of(" \t\n");
        AppendIndented(out, part.kind == WordDiffPart::Kind::Deleted ? "- " : "+ ", std::string_view(part.text).substr(from, to - from + 1));
      }
      if (IsCosmeticChange(page, c.oldText, c.newText))
        out.append("    = cosmetic: only punctuation, blanks, letter case or the accelerator changed\n");
    }
  }
  return Print(out, changes.empty() ? kOk : kFailed);
}

int CmdUpdate(const Args& a, const CodePage& page) {
  std::vector<std::string> paths;
  std::string previous, out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--previous" && i + 1 < a.size()) previous = a[++i];
    else if (a[i] == "-o" && i + 1 < a.size()) out = a[++i];
    else if (!a[i].empty() && a[i][0] == '-' && a[i] != "-") {
      std::cerr << "tralvo-lng update: unexpected argument: " << a[i] << "\n";
      return kUsage;
    } else paths.push_back(a[i]);
  }
  if (paths.size() != 2 || out.empty()) {
    std::cerr << "usage: tralvo-lng update NEW_ORIGINAL TRANSLATION [--previous OLD_ORIGINAL] -o OUT\n";
    return kUsage;
  }
  MappedFile newFile, translation, previousFile;
  int status = kOk;
  if (!OpenSource(paths[0], newFile, status) || !OpenSource(paths[1], translation, status)) return status;
  if (!previous.empty() && !OpenSource(previous, previousFile, status)) return status;
  std::optional<std::string_view> previousBytes;
  if (!previous.empty()) previousBytes = previousFile.Bytes();
  UpdateSummary summary;
  if (out == "-") {
    const UpdateResult r = UpdateTranslation(page, translation.Bytes(), newFile.Bytes(), previousBytes);
    if (const int printed = Print(r.text, kOk); printed != kOk) return printed;
    summary = r.summary;
  } else {
    // The translator's work: on the disk before it replaces the old file.
    // It goes to the disk in pieces while the rest is made.
    int error = 0;
    AtomicFileWriter file;
    if (!file.Open(out, error)) return IoError(out, "cannot write", error);
    summary = UpdateTranslationInto(page, translation.Bytes(), newFile.Bytes(), previousBytes,
                                    [&file](std::string_view piece) { file.Write(piece); });
    if (!file.Commit(error)) return IoError(out, "cannot write", error);
  }
  std::cerr << SummaryText(summary) << "\n";
  return kOk;
}

int CmdStats(const Args& a, const CodePage& page) {
  std::vector<std::string> paths;
  bool json = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--format" && i + 1 < a.size()) {
      const std::string& f = a[++i];
      if (f != "json" && f != "text") {
        std::cerr << "tralvo-lng stats: --format takes text or json, not " << f << "\n";
        return kUsage;
      }
      json = f == "json";
    } else if (!a[i].empty() && a[i][0] == '-' && a[i] != "-") {
      std::cerr << "tralvo-lng stats: unexpected argument: " << a[i] << "\n";
      return kUsage;
    } else {
      paths.push_back(a[i]);
    }
  }
  if (paths.size() != 2) {
    std::cerr << "usage: tralvo-lng stats ORIGINAL TRANSLATION [--format text|json]\n";
    return kUsage;
  }
  MappedFile original, translation;
  int status = kOk;
  if (!OpenSource(paths[0], original, status) || !OpenSource(paths[1], translation, status)) return status;
  const WordStats stats = CountProgressWords(page, original.Bytes(), translation.Bytes());
  return Print(json ? WordStatsJson(stats) : WordStatsText(stats), kOk);
}

}  // namespace tralvo::cli
