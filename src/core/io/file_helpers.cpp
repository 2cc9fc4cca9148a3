/*
 * Holds shared path and file helpers: name splitting, the choice of the program's folder, checked
 * delete and copy, bounded whole-file reads, mapping and atomic writes. A copy goes from
 * ReadFileBytes to WriteFileAtomic, which runs AtomicFileWriter's Open, Write and Commit in that
 * order. Paths treat "/", "\" and ":" alike as separators. PrivateTemporaryFolder makes its folder
 * once per process and returns that same result afterwards.
 */
#include "io/file_helpers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <new>

#include "text/letter_case.h"
#include "io/atomic_file_writer.h"
#include "io/messages.h"

namespace fs = std::filesystem;

namespace tralvo {

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

// Scans from the end: "a/b\c" gives 3, and a path with no separator gives npos.
std::size_t LastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}
}  // namespace

std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without /proc/self/exe the folder is "./", relative to the current folder.
  if (ec) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramFolderFor(const std::string& executableFolder) {
  if (access(executableFolder.c_str(), W_OK) == 0) return executableFolder;
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home == '/') base = std::string(home) + "/.local/share";
  else return PrivateTemporaryFolder();  // never a fixed folder that all users share
  std::string folder = base + "/Tralvo/";
  std::error_code ec;
  // A failure to create the folder is ignored; the path is returned anyway.
  fs::create_directories(folder, ec);
  return folder;
}

std::string PrivateTemporaryFolder() {
  // Built on the first call only; an empty result from a failed mkdtemp is kept for later calls
  // too.
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700.
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/tralvo-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern + "/";
  }();
  return folder;
}

std::string ProgramFolder() { return ProgramFolderFor(ExecutableFolder()); }

std::string_view FileNamePart(std::string_view path) {
  const std::size_t s = LastSeparator(path);
  // "dir/a.txt" gives "a.txt".
  return s == std::string_view::npos ? path : path.substr(s + 1);
}

std::string_view FolderPart(std::string_view path) {
  const std::size_t s = LastSeparator(path);
  // The separator is kept: "dir/a.txt" gives "dir/".
  return s == std::string_view::npos ? std::string_view() : path.substr(0, s + 1);
}

std::string StripExtension(std::string_view name) {
  const std::string_view file = FileNamePart(name);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return std::string(name);
  // Only a dot in the file-name part counts: "a.b/file.txt" gives "a.b/file", and "a/.rc" gives
  // "a/".
  return std::string(name.substr(0, name.size() - (file.size() - dot)));
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // stat follows links; a name that cannot be stat'ed makes the answer false.
  return !a.empty() && !b.empty() && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool FolderExists(const std::string& path) {
  // An empty path stands for the current folder.
  if (path.empty()) return true;
  std::error_code ec;
  const fs::path old = fs::current_path(ec);
  if (ec) return fs::is_directory(path, ec);
  // This changes the process's current folder and then changes it back; a folder that cannot be
  // entered counts as missing.
  fs::current_path(path, ec);
  const bool ok = !ec;
  fs::current_path(old, ec);
  return ok;
}

bool DeleteFileChecked(Prompter& ui, const std::string& path, bool silent) {
  std::error_code ec;
  // symlink_status makes a dangling link count as present, and the link itself is what gets
  // removed.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    if (!silent) ShowMessageBox(ui, "Cannot delete file", "\"" + path + "\" not found");
    return false;
  }
  // Only EACCES leads to the question; when silent, the write bit is added without asking.
  if (access(path.c_str(), W_OK) != 0 && errno == EACCES) {
    if (!silent &&
        !AskConfirm(ui, "The program needs to delete \"" + path +
                            "\", that is a read-only file\nDo you wan to continue?"))
      return false;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  // remove returns false when nothing was removed.
  return fs::remove(path, ec) && !ec;
}

bool CopyFileChecked(Prompter& ui, const std::string& source, const std::string& destination,
                     bool ask, int* error) {
  int ignored = 0;
  // failure refers either to the caller's number or to a local, so the code below always writes
  // through one name.
  int& failure = error ? *error : ignored;
  failure = 0;
  std::error_code ec;
  // A folder given as the source is reported as not found, and failure stays 0.
  if (!fs::exists(source, ec) || fs::is_directory(source, ec)) {
    ShowMessageBox(ui, "Can not copy file", "\"" + source + "\" not found");
    return false;
  }
  // A bare name becomes absolute against the current folder, so its parent is that folder.
  const fs::path full = fs::absolute(destination, ec);
  if (ec) {
    failure = ec.value();
    return false;
  }
  const std::string folder = full.parent_path().string();
  if (!FolderExists(folder)) {
    if (ask && !AskConfirm(ui, "COPY: folder \"" + folder + "\" not found.\nCreate it now?"))
      return false;
    // Only the last level is made; a missing parent above it fails with ec.
    fs::create_directory(folder, ec);  // one level only
    if (ec) {
      failure = ec.value();
      return false;
    }
  }
  std::string bytes;
  if (!ReadFileBytes(source, bytes, failure)) return false;
  // Goes through WriteFileAtomic, so links are followed and the old permission bits are kept.
  return WriteFileAtomic(full.string(), bytes, failure);
}

std::string BoolToYN(bool flag) { return flag ? "Y" : "N"; }

std::optional<bool> YNToBool(std::string_view text) {
  const std::string up = AsciiLowerCase(text);
  if (up == "y") return true;
  if (up == "n") return false;
  return std::nullopt;
}

bool ReadFileBytes(const std::string& path, std::string& out, int& error) {
  // With kMaxReadBytes + 1 as the limit, a file of exactly kMaxReadBytes is still read.
  return ReadFileBytes(path, out, error, kMaxReadBytes + 1);
}

bool ReadFileBytes(const std::string& path, std::string& out, int& error, std::size_t limit) {
  // The caller's limit can only lower the cap, never raise it.
  limit = std::min(limit, kMaxReadBytes + 1);
  // Not blocking: opening a pipe for reading would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    error = errno;
    close(fd);
    return false;
  }
  // Only regular files: a pipe may never end and a device such as
  // /dev/zero never does.
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFileError;
    close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  // For example, with a limit of 100, a 100-byte file is refused and a 99-byte file is read.
  if (limit != std::string::npos && size >= limit) {
    error = EFBIG;
    close(fd);
    return false;
  }
  // Read straight into place as far as the size told; what a file that
  // grows meanwhile holds beyond it comes in pieces.
  try {
    // Resized to the size stat reported so the reads below fill it in place.
    out.resize(size);
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
    close(fd);
    return false;
  }
  std::size_t got = 0;
  char buffer[65536];
  for (;;) {
    // Once got reaches size, the remaining bytes come through the buffer and are appended.
    const bool inPlace = got < size;
    const ssize_t n = inPlace ? read(fd, out.data() + got, size - got) : read(fd, buffer, sizeof buffer);
    // Zero bytes means end of file, which comes early for a file that shrank.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      close(fd);
      return false;
    }
    if (!inPlace) {
      try {
        out.append(buffer, static_cast<std::size_t>(n));
      } catch (const std::bad_alloc&) {
        error = ENOMEM;
        close(fd);
        return false;
      }
    }
    got += static_cast<std::size_t>(n);
    // A file that grows while it is read is still held to the limit.
    if (limit != std::string::npos && got >= limit) {
      error = EFBIG;
      close(fd);
      return false;
    }
  }
  // Drops the unfilled tail left when the file shrank.
  out.resize(got);  // less, when it shrank
  close(fd);
  return true;
}

MappedFile::~MappedFile() {
  if (map_) munmap(const_cast<char*>(map_), size_);
}

bool MappedFile::Open(const std::string& path, int& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st {};
  // The same cap as ReadFileBytes, checked before mapping.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes) {
    close(fd);
    error = EFBIG;
    return false;
  }
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    if (p != MAP_FAILED) {
      map_ = static_cast<const char*>(p);
      size_ = static_cast<std::size_t>(st.st_size);
      return true;
    }
  } else {
    close(fd);
  }
  // An empty file, a file that is not regular, or a failed mmap ends up here, and the answer and
  // error come from ReadFileBytes.
  return ReadFileBytes(path, copy_, error);
}

std::string ResolveSymlinks(const std::string& path) {
  fs::path p(path);
  std::error_code ec;
  // A bounded number of hops: a loop of links ends here, still on a link,
  // which WriteFileAtomic refuses.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative target is taken relative to the link's own folder.
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.string();
}

std::string SaveTempName(const std::string& path) {
  const std::string folder(FolderPart(path));
  // For example, "dir/a.txt" gives "dir/.a.txt.tralvo-save".
  return folder + "." + std::string(FileNamePart(path)) + ".tralvo-save";
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, int& error, Flush flush) {
  AtomicFileWriter file(flush);
  if (!file.Open(path, error)) return false;
  // A write failure is kept inside the writer and reported by Commit, which then removes the
  // temporary file.
  file.Write(bytes);
  return file.Commit(error);
}

}  // namespace tralvo
