// Where the program keeps its files. A copy run from a folder it can write
// to keeps everything beside itself; an installed copy follows the desktop's
// base directories (XDG): settings under the config home, the user's
// language modules under the data home beside the installed ones, generated
// pages under the cache home. Recovery copies always go to the state home.
#pragma once

#include <string>
#include <vector>

namespace tralvo {

struct FolderInputs {
  std::string executableFolder;  // ends in "/"
  bool executableFolderWritable = false;
  // The executable sits in an installed tree: "../share/tralvo/" exists
  // beside its folder (true for an install into a writable prefix too).
  bool installedLayout = false;
  // The environment; empty when unset.
  std::string home, xdgConfigHome, xdgDataHome, xdgCacheHome, xdgStateHome;
};

struct UserFolders {
  bool installed = false;
  std::string settings;               // holds Tralvo.ini
  std::string pages;                  // generated pages; the working folder
  std::vector<std::string> modules;   // searched in this order; the first holding a name wins
  std::string recovery;               // recovery copies of unsaved translations
  std::string state;                  // the program's own remembered state (the recovery folder's parent)
  // Without HOME (and without the XDG variable for a folder) the user has
  // no folder of their own: a folder that would lie there is "" (settings
  // are neither read nor saved, no recovery copies are kept, the user's
  // module folder is left out; pages go to a private temporary folder),
  // and this says why, for the window to show once. Nothing falls back to
  // a fixed folder in /tmp, which every user of the machine could write to.
  std::string withoutHome;
};

// Every folder ends in "/". Pure: decides from the inputs alone.
UserFolders ChooseUserFolders(const FolderInputs& in);

// The inputs of this process (its executable, the environment).
FolderInputs FolderInputsOfThisProgram();
// The folders of this process, with settings, pages and the user's module
// folder created when missing (the recovery folder is made when first written);
// pages without a home go to PrivateTemporaryFolder().
UserFolders UserFoldersOfThisProgram();

// The path of module `name` (without ".lng"): in the first folder that holds
// it, else in the first folder (so a failed load names that path).
std::string ModuleFilePath(const std::vector<std::string>& folders, const std::string& name);
// The folder of the module file `fileName` (as listed, any case of ".lng"):
// the first folder that holds it, else the first folder ("" without folders).
std::string ModuleFolderOf(const std::vector<std::string>& folders, const std::string& fileName);

}  // namespace tralvo
