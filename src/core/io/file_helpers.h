// File and path helpers shared by every command.
#pragma once

#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>

#include "io/prompter.h"

namespace tralvo {

// The folder of the running executable, ending in "/".
std::string ExecutableFolder();
// The folder the program keeps its files in: the executable's folder, or,
// when that is not writable (an installed copy), the per-user data folder
// ($XDG_DATA_HOME/Tralvo or ~/.local/share/Tralvo), created on demand.
std::string ProgramFolder();
// The same choice for a given executable folder (for tests). Without a
// home folder: PrivateTemporaryFolder().
std::string ProgramFolderFor(const std::string& executableFolder);
// A folder made for this process alone (mode 0700, a fresh random name in
// $TMPDIR or /tmp), the same one on every call; "" when none can be made.
std::string PrivateTemporaryFolder();

// The text after the last "/", "\" or ":".
std::string_view FileNamePart(std::string_view path);
// The path up to and including its last "/", "\" or ":" ("" when none).
std::string_view FolderPart(std::string_view path);
// The name without the extension of its file-name part ("a.b/file" unchanged).
std::string StripExtension(std::string_view name);

bool FolderExists(const std::string& path);

// Whether both names are one existing file (the same device and inode),
// however each is spelled: through links, "..", another case of letters on
// a folder that ignores it. A name that is no file is nobody's.
bool SameFile(const std::string& a, const std::string& b);

// Deletes a file; asks before deleting a read-only one unless silent.
bool DeleteFileChecked(Prompter& ui, const std::string& path, bool silent);
// Copies source over destination, creating the destination's folder (one
// level) after a question when ask is true, without one when false.
// error (when given) receives the system's error number of a failed read,
// folder creation or write; it stays 0 for a missing source or a No.
bool CopyFileChecked(Prompter& ui, const std::string& source, const std::string& destination,
                     bool ask, int* error = nullptr);

std::string BoolToYN(bool flag);
// "Y"/"y" true, "N"/"n" false; anything else nothing.
std::optional<bool> YNToBool(std::string_view text);

// The largest file that is read: line numbers and offsets into a text are
// counted in int, and the work on a text takes several times its size in
// memory. A larger file is refused with EFBIG before a byte is read
// (ReadErrorText says how large it is).
inline constexpr std::size_t kMaxReadBytes = (std::size_t{1} << 31) - 1;

// Whole-file I/O on bytes. Reading fails with errno in error. Only regular
// files are read: a folder fails with EISDIR, a pipe, device or socket with
// kNotRegularFileError (messages.h), without waiting for it; a file of more
// than kMaxReadBytes with EFBIG, and one that memory cannot hold with ENOMEM.
bool ReadFileBytes(const std::string& path, std::string& out, int& error);
// The same, refusing with EFBIG a file of limit bytes or more before (and
// while) it is read.
bool ReadFileBytes(const std::string& path, std::string& out, int& error, std::size_t limit);
// A whole file as read-only bytes: mapped when it is a regular file with
// bytes in it; anything else goes through ReadFileBytes and its refusals
// (kMaxReadBytes holds for both).
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool Open(const std::string& path, int& error);
  std::string_view Bytes() const { return map_ ? std::string_view(map_, size_) : std::string_view(copy_); }

 private:
  const char* map_ = nullptr;
  std::size_t size_ = 0;
  std::string copy_;
};

// Writes into a temporary file in the same folder and renames it over the
// target, so a failed write never leaves a damaged or half-written file.
// A symbolic link is followed: the file it points to is replaced and the
// link stays. The replaced file's permission bits are kept (and its owner
// when written by root). The temporary file has one stable hidden name per
// target (SaveTempName), so a killed save leaves at most that one file,
// which the next save replaces and removes.
// flush: wait until the bytes are on the disk before the rename, so even a
// crash leaves the old or the new file; output that can be made again
// (a compiled module written by a script) may skip that wait.
enum class Flush { ToDisk, No };
// The file a symbolic link finally points to (the path itself when it is
// no link).
std::string ResolveSymlinks(const std::string& path);
// "<folder>/.<name>.tralvo-save" beside the target.
std::string SaveTempName(const std::string& path);
bool WriteFileAtomic(const std::string& path, std::string_view bytes, int& error,
                     Flush flush = Flush::ToDisk);

}  // namespace tralvo
