/*
 * Decides every outcome of loading a language module without showing anything. Named loads send
 * "Default" to the built-in lines and every other name to LoadModuleFile, which reads the file
 * under a size limit and either decodes it or keeps its raw bytes as a source. CheckSourceModule
 * passes in-memory text to the same FinishLoad. FinishLoad checks the product, the required lines
 * and the text lengths, then picks the lines in force and builds the report.
 */
#include "language/module_loader.h"

#include <cerrno>
#include <filesystem>

#include "language/builtin_module.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "io/file_helpers.h"

namespace tralvo {

const std::array<std::string_view, 9> kRequiredLines = {
    kBeginLine,        kEndLine,       "[?MENU]",        "[README]", "[MAINMENU]",
    "[TargetVersion]", "[HH:TITLE]", "[HH:NAVBAR]", "[HH:TEXT]"};

namespace {

const char kReportCaption[] = "Language file debugger";

bool HasLineNoCase(const ModuleText& module, std::string_view wanted) {
  for (const auto& line : module.Lines())
    if (EqualsNoCase(module.Page(), line, wanted)) return true;
  return false;
}

std::string ProductMessage(const ModuleText& module, const ProductIdentity& product) {
  const int productLine = module.FindTextId("TargetProduct");
  const int versionLine = module.FindTextId("TargetVersion");
  // FindTextId counts a hit at index 0 as absent here. When both Text-IDs exist, the message
  // quotes the module's product and version only if kBeginLine is present.
  if (productLine > 0 && versionLine > 0) {
    if (HasLineNoCase(module, kBeginLine))
      return "This LNG file is for " + module.GetText("TargetProduct") + " v" +
             module.GetText("TargetVersion") + " (must be: v" + product.version + ")";
    return "Missing \xA7" "BEGIN";
  }
  return "This is not a language module for " + product.name + " v" + product.version;
}

void FinishWithBuiltIn(ModuleLoadResult& r) {
  r.lines = BuiltInModuleLines();
  r.moduleName = std::string(kBuiltInModuleName);
}

// The checks and the report that follow reading the module.
void FinishLoad(std::string_view name, const ProductIdentity& product, const ModuleText& module,
                bool ok, ModuleLoadResult& r);

}  // namespace

std::vector<std::string> BuiltInModuleLines() { return SplitLines(BuiltInModuleSource()); }

std::int64_t FileSizeOf(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A dangling link is an entry whose target cannot be reached: it gives -1, while no entry at all
  // gives 0.
  if (ec || !std::filesystem::exists(status)) {
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) ? -1 : 0;
  }
  if (std::filesystem::is_directory(status)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return -1;
  return static_cast<std::int64_t>(size);
}

ModuleLoadResult LoadModuleFile(std::string_view name, const std::string& path,
                                const ProductIdentity& product, TACmp& codec, const CodePage& page) {
  ModuleLoadResult r;
  bool ok = true;
  ModuleText module;

  std::string bytes;
  int error = 0;
  // The limit holds while reading too: a file whose size is not known
  // beforehand must not be read without end.
  const bool read = FileSizeOf(path) < kMaxModuleFileSize &&
                    ReadFileBytes(path, bytes, error, static_cast<std::size_t>(kMaxModuleFileSize));
  // The size check short-circuits the read and leaves error at 0. For example, a 70000-byte file
  // gets the too-large box rather than a read error. A size of -1 passes the check and leaves the
  // decision to the read and its limit.
  if (!read && (error == 0 || error == EFBIG)) {
    ok = false;
    r.tooLarge = true;
    r.notices.push_back({Notice::Kind::MessageBox, "$WLNG File debugger",
                         std::string(name) + ".lng is too large.", 0});
  } else {
    if (!read) {
      // A failed read still counts as a source load, so FinishLoad falls back to the built-in
      // module and adds the report after the error box.
      r.readFailed = true;
      r.source = true;
      ok = false;
      r.notices.push_back({Notice::Kind::LastError, "Error",
                           "Cannot load language file " + std::string(name) + ".lng", error});
    } else if (codec.Decode(bytes)) {
      module.AssignText(codec.Output(), page);
    } else {
      // Bytes the codec cannot decode are taken as a source text, which turns on the required-line
      // checks and the report.
      module.AssignText(bytes, page);
      r.source = true;
    }
  }

  FinishLoad(name, product, module, ok, r);
  return r;
}

ModuleLoadResult CheckSourceModule(std::string_view name, std::string_view text,
                                   const ProductIdentity& product, const CodePage& page) {
  ModuleLoadResult r;
  r.source = true;
  ModuleText module;
  module.AssignText(text, page);
  FinishLoad(name, product, module, true, r);
  return r;
}

namespace {

void FinishLoad(std::string_view name, const ProductIdentity& product, const ModuleText& module,
                bool ok, ModuleLoadResult& r) {
  std::string report;
  if (ok) {
    // The comparison is exact, byte for byte. A missing Text-ID yields its fallback text ending in
    // "[?]", which fails here unless the product field is that very text.
    if (module.GetText("TargetProduct") != product.name ||
        module.GetText("TargetVersion") != product.version) {
      ok = false;
      const std::string message = ProductMessage(module, product);
      // A compiled module has no report, so the mismatch gets a box of its own instead.
      if (r.source)
        report += "\n-(Error) " + message;
      else
        r.notices.push_back({Notice::Kind::MessageBox, "$WBad file", message, 0});
    }
  }

  if (ok && r.source) {
    // Every missing line is reported, not just the first, and each must match a whole line
    // regardless of letter case.
    for (std::string_view required : kRequiredLines) {
      if (!HasLineNoCase(module, required)) {
        report += "\n-(Error) " + std::string(required) + " not found";
        ok = false;
      }
    }
  }

  if (ok) {
    if (module.GetText("TranslatorName").size() > 50)
      report += "\n-(Warning) Very long [TranslatorName]";
    if (module.GetText("TranslatorURLLabel").size() > 32)
      report += "\n-(Warning) Very long [TranslatorURLLabel]";
  }

  if (ok) {
    r.lines = module.Lines();
    r.moduleName = std::string(name);
    report = "SUCCESS!\n-(OK) Source file loaded\n-(OK) No critical errors" + report +
             "\n\nPlease check the result: if you see a (?) in the\ntranslated text, it means "
             "Text-ID was not found.";
  } else {
    // Any failure leaves the built-in module in force, so the window always has lines to relabel
    // from.
    FinishWithBuiltIn(r);
    report = "ERRORS FOUND!" + report;
  }
  r.ok = ok;

  // Only source loads show the report, and it is always the last notice.
  if (r.source) {
    r.report = report;
    r.notices.push_back({Notice::Kind::MessageBox, kReportCaption, report, 0});
  }
}

}  // namespace

ModuleLoadResult LoadLanguageModuleDecision(std::string_view name, const std::string& programFolder,
                                            const ProductIdentity& product, TACmp& codec, const CodePage& page) {
  if (name == kBuiltInModuleName) {
    ModuleLoadResult r;
    FinishWithBuiltIn(r);
    return r;
  }
  return LoadModuleFile(name, programFolder + std::string(name) + ".lng", product, codec, page);
}

ModuleLoadResult LoadListedModuleFile(const std::string& fileName, const std::string& programFolder,
                                      const ProductIdentity& product, TACmp& codec, const CodePage& page) {
  const std::string name = StripExtension(fileName);
  // A listed "Default.lng" still gives the built-in module and the file is not read.
  if (name == kBuiltInModuleName) return LoadLanguageModuleDecision(name, programFolder, product, codec, page);
  return LoadModuleFile(name, programFolder + fileName, product, codec, page);
}

}  // namespace tralvo
