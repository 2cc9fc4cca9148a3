/*
 * Decides where the program's files live. FolderInputsOfThisProgram gathers the executable folder,
 * whether it is writable, whether an installed tree sits beside it, and the environment.
 * ChooseUserFolders turns those inputs alone into UserFolders, and UserFoldersOfThisProgram joins
 * the two and creates folders for an installed copy. ModuleFilePath and ModuleFolderOf search the
 * module folders in order.
 */
#include "io/user_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "io/file_helpers.h"

namespace fs = std::filesystem;

namespace tralvo {

namespace {

std::string WithSlash(std::string folder) {
  // Every result ends in exactly one "/", so Under and the callers can append names directly.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A base directory from the environment; a relative value is invalid and
// ignored, as the XDG base-directory rules say. "" when there is none.
std::string Base(const std::string& value, const std::string& home, const char* underHome) {
  // An absolute variable wins. A relative one such as "cfg" falls back to HOME, and a relative or
  // empty HOME gives "".
  if (!value.empty() && value.front() == '/') return WithSlash(value);
  if (!home.empty() && home.front() == '/') return WithSlash(home) + underHome;
  return std::string();
}

std::string Under(const std::string& base, const char* folder) {
  // An empty base stays empty rather than becoming a relative path such as "Tralvo/".
  return base.empty() ? std::string() : base + folder;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

UserFolders ChooseUserFolders(const FolderInputs& in) {
  UserFolders f;
  const std::string exe = WithSlash(in.executableFolder);
  // The state folder, and with it recovery, is chosen the same way whatever the layout.
  f.state = Under(Base(in.xdgStateHome, in.home, ".local/state/"), "Tralvo/");
  f.recovery = Under(f.state, "recovery/");
  // An unwritable executable folder counts as installed even without a share tree beside it.
  f.installed = in.installedLayout || !in.executableFolderWritable;
  if (!f.installed) {
    f.settings = f.pages = exe;
    f.modules = {exe};
  } else {
    f.settings = Under(Base(in.xdgConfigHome, in.home, ".config/"), "Tralvo/");
    f.pages = Under(Base(in.xdgCacheHome, in.home, ".cache/"), "Tralvo/");
    const std::string data = Under(Base(in.xdgDataHome, in.home, ".local/share/"), "Tralvo/");
    // The user's folder comes first, so its modules win over the installed ones; without a home it
    // is left out.
    if (!data.empty()) f.modules.push_back(data);
    f.modules.push_back(exe + "../share/tralvo/modules/");
  }
  std::string lost;
  // Pages and modules are not listed here: pages get a temporary folder later, and the installed
  // modules remain.
  if (f.settings.empty()) lost = "settings (window size, files opened last, code page) are neither read nor saved";
  if (f.recovery.empty())
    lost += std::string(lost.empty() ? "" : ", and ") + "no recovery copies of unsaved work are kept";
  if (!lost.empty())
    f.withoutHome = "HOME is not set, so this user has no folder of their own for Tralvo's files: " + lost +
                    " in this session. Set HOME (or the XDG_CONFIG_HOME and XDG_STATE_HOME folders) to keep them.";
  return f;
}

FolderInputs FolderInputsOfThisProgram() {
  FolderInputs in;
  in.executableFolder = ExecutableFolder();
  in.executableFolderWritable = access(in.executableFolder.c_str(), W_OK) == 0;
  std::error_code ec;
  // The error_code overload turns a failure into false instead of an exception.
  in.installedLayout = fs::is_directory(in.executableFolder + "../share/tralvo", ec);
  in.home = Env("HOME");
  in.xdgConfigHome = Env("XDG_CONFIG_HOME");
  in.xdgDataHome = Env("XDG_DATA_HOME");
  in.xdgCacheHome = Env("XDG_CACHE_HOME");
  in.xdgStateHome = Env("XDG_STATE_HOME");
  return in;
}

UserFolders UserFoldersOfThisProgram() {
  UserFolders f = ChooseUserFolders(FolderInputsOfThisProgram());
  if (f.installed) {
    if (f.pages.empty()) f.pages = PrivateTemporaryFolder();
    std::error_code ec;
    // For an installed copy, modules always holds at least the share entry, so front() exists.
    // Creation errors go into ec and are ignored.
    for (const std::string& folder : {f.settings, f.pages, f.modules.front()})
      if (!folder.empty()) fs::create_directories(folder, ec);
  }
  return f;
}

std::string ModuleFilePath(const std::vector<std::string>& folders, const std::string& name) {
  const std::string file = name + ".lng";
  return ModuleFolderOf(folders, file) + file;
}

std::string ModuleFolderOf(const std::vector<std::string>& folders, const std::string& fileName) {
  std::error_code ec;
  for (const std::string& folder : folders)
    if (fs::is_regular_file(folder + fileName, ec)) return folder;
  return folders.empty() ? std::string() : folders.front();
}

}  // namespace tralvo
