// Loading a language module and checking it: every decision of the load,
// without showing anything. A window shows the notices in order and then
// relabels itself from the lines in force.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/acmp.h"
#include "language/module_text.h"
#include "io/prompter.h"
#include "version.h"

namespace tralvo {

inline constexpr std::int64_t kMaxModuleFileSize = 65536;  // a module must be smaller
inline constexpr std::string_view kBuiltInModuleName = "Default";

// The nine whole lines a source module must hold, tested in this order.
extern const std::array<std::string_view, 9> kRequiredLines;

struct ProductIdentity {
  std::string name = "Tralvo";
  std::string version{kVersion};
};

struct ModuleLoadResult {
  bool ok = false;      // the requested module came into force
  bool source = false;  // read as a source (as opposed to compiled)
  bool tooLarge = false;
  bool readFailed = false;
  std::string report;            // the load report ("" when none is shown)
  std::vector<Notice> notices;   // every box the user sees, in order (report last)
  std::vector<std::string> lines;  // the module in force afterwards
  std::string moduleName;          // caption of the hidden LNG label afterwards
};

// Size of a file: 0 when there is none, -1 when it exists but its entry
// cannot be read.
std::int64_t FileSizeOf(const std::string& path);

// Every load reads the module's bytes in page, the code page it is in.
//
// Loads the file at path as module `name` (no "Default" rule here).
ModuleLoadResult LoadModuleFile(std::string_view name, const std::string& path,
                                const ProductIdentity& product, TACmp& codec, const CodePage& page);

// The checks of a load for a source text held in memory (no size limit, no
// file): the same outcome, report and notices as loading it from a file.
ModuleLoadResult CheckSourceModule(std::string_view name, std::string_view text,
                                   const ProductIdentity& product, const CodePage& page);

// The Language menu's load: "Default" (exactly) means the built-in module and
// touches no file; any other name is programFolder + name + ".lng".
ModuleLoadResult LoadLanguageModuleDecision(std::string_view name, const std::string& programFolder,
                                            const ProductIdentity& product, TACmp& codec, const CodePage& page);

// The load of a file the Language menu listed: fileName is the file's own
// name in programFolder, with its extension in whatever letter case
// ("Deutsch.LNG"); the module is named by the name without that extension,
// and the name "Default" still means the built-in module.
ModuleLoadResult LoadListedModuleFile(const std::string& fileName, const std::string& programFolder,
                                      const ProductIdentity& product, TACmp& codec, const CodePage& page);

// The built-in module's lines.
std::vector<std::string> BuiltInModuleLines();

}  // namespace tralvo
