// Message, path and file helpers.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "io/atomic_file_writer.h"

#include "test_support.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "io/redirect_page.h"

namespace {

using tralvo::Icon;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;

// Root ignores permission bits, so tests that rely on chmod making something unwritable take
// another route or skip when this is true.
bool RunningAsRoot() { return geteuid() == 0; }

// A "$E" or "$W" prefix picks the icon and is removed, and a '&' is dropped. Only the exact text
// "Error" gets the error icon without a prefix. A long caption is cut: "$E" plus 4000 'c' shows as
// 3200 'c'.
TEST(Captions, PrefixChoosesIcon) {
  struct Case {
    std::string passed;
    Icon icon;
    std::string shown;
  } cases[] = {
      {"$EE6: Reopen menu", Icon::Error, "E6: Reopen menu"},
      {"$WLNG File debugger", Icon::Warning, "LNG File debugger"},
      {"$W", Icon::Warning, ""},
      {"&Language", Icon::Information, "Language"},
      {"Error", Icon::Error, "Error"},
      {"error", Icon::Information, "error"},
      {"Debug", Icon::Information, "Debug"},
      {"$E" + std::string(4000, 'c'), Icon::Error, std::string(3200, 'c')},
  };
  for (const auto& c : cases) {
    const auto r = tralvo::ResolveCaption(c.passed);
    // Only the first 20 characters go into a failure message, so the 4000-character case stays
    // readable.
    EXPECT_EQ(r.icon, c.icon) << c.passed.substr(0, 20);
    EXPECT_EQ(r.caption, c.shown) << c.passed.substr(0, 20);
  }
}

// The error number's system text goes on a new line after the message, with a '.' added. The
// caption is "Error" but the icon is a warning.
TEST(Messages, LastErrorAddsSystemText) {
  ScriptedPrompter ui;
  tralvo::ShowLastError(ui, "E01: cannot load x", ENOENT);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Error");
  EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
  EXPECT_EQ(ui.shown[0].text, "E01: cannot load x.\nNo such file or directory");
}

TEST(Messages, AskConfirmIsYesNoUnderPleaseConfirm) {
  ScriptedPrompter ui;
  // Answers are used in order: the first question gets No, the second Yes.
  ui.answers = {tralvo::Answer::No, tralvo::Answer::Yes};
  EXPECT_FALSE(tralvo::AskConfirm(ui, "q1"));
  EXPECT_TRUE(tralvo::AskConfirm(ui, "q2"));
  EXPECT_EQ(ui.shown[0].caption, "Please confirm");
}

// Only a dot in the last part of the path starts an extension, with either '/' or '\\' as
// separator. "/a.b/file" keeps its text and "C:\\work\\de.TXT" loses ".TXT". A name that is all
// extension, like ".hidden", becomes "".
TEST(Paths, StripExtensionAndParts) {
  struct Case {
    const char* name;
    const char* stripped;
  } cases[] = {
      {"/work/de.txt", "/work/de"},       {"/work/de", "/work/de"},
      {"/a.b/file", "/a.b/file"},         {"C:\\a.b\\file", "C:\\a.b\\file"},
      {"C:\\work\\de.TXT", "C:\\work\\de"}, {"my.module.lng", "my.module"},
      {"noext", "noext"},                 {".hidden", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tralvo::StripExtension(c.name), c.stripped) << c.name;
  // FileNamePart returns the whole text when there is no separator. FolderPart keeps the trailing
  // '/' and gives "" when there is no folder.
  EXPECT_EQ(tralvo::FileNamePart("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(tralvo::FileNamePart("C:\\A\\X.TXT"), "X.TXT");
  EXPECT_EQ(tralvo::FileNamePart("*empty"), "*empty");
  EXPECT_EQ(tralvo::FolderPart("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(tralvo::FolderPart("c.txt"), "");
}

TEST(YesNo, ConvertsAndAnswersNothingForOtherText) {
  EXPECT_EQ(tralvo::BoolToYN(true), "Y");
  EXPECT_EQ(tralvo::BoolToYN(false), "N");
  EXPECT_EQ(tralvo::YNToBool("Y"), true);
  EXPECT_EQ(tralvo::YNToBool("y"), true);
  EXPECT_EQ(tralvo::YNToBool("N"), false);
  EXPECT_EQ(tralvo::YNToBool("n"), false);
  // Only the single letters Y, y, N and n convert; anything else, including "" or a leading space,
  // gives no value.
  for (const char* bad : {"", "yes", "YY", " Y"}) EXPECT_EQ(tralvo::YNToBool(bad), std::nullopt) << bad;
}

TEST(Folders, ExistsAndProgramFolderFallback) {
  TempFolder dir;
  // An empty folder name counts as existing.
  EXPECT_TRUE(tralvo::FolderExists(""));
  EXPECT_TRUE(tralvo::FolderExists(dir.Folder()));
  EXPECT_FALSE(tralvo::FolderExists(dir.Path("none")));
  // A writable program folder is used as it is.
  EXPECT_EQ(tralvo::ProgramFolderFor(dir.Folder()), dir.Folder());
  const std::string exe = tralvo::ExecutableFolder();
  EXPECT_EQ(exe.back(), '/');
}

TEST(Folders, UnwritableProgramFolderFallsBackToUserData) {
  TempFolder dir, data;
  // A folder that cannot be written (root writes anywhere, so a missing
  // folder stands in for a read-only one there).
  std::string unwritable = dir.Folder();
  if (RunningAsRoot()) unwritable = dir.Path("not-there") + "/";
  else chmod(dir.Folder().c_str(), 0555);
  // The third argument 1 overwrites any XDG_DATA_HOME already set. The unsetenv after the checks
  // keeps it from leaking into later tests.
  setenv("XDG_DATA_HOME", data.Folder().c_str(), 1);
  EXPECT_EQ(tralvo::ProgramFolderFor(unwritable), data.Folder() + "/Tralvo/");
  // The fallback folder is created, not only named.
  EXPECT_TRUE(tralvo::FolderExists(data.Folder() + "/Tralvo/"));
  unsetenv("XDG_DATA_HOME");
}

TEST(Folders, WithoutAHomeTheFallbackIsPrivateNeverASharedFolder) {
  TempFolder dir;
  const std::string unwritable = RunningAsRoot() ? dir.Path("not-there") + "/" : dir.Folder();
  if (!RunningAsRoot()) chmod(dir.Folder().c_str(), 0555);
  const char* home = std::getenv("HOME");
  // The value is copied before unsetenv, because the pointer getenv returned may not stay valid
  // once the environment changes.
  const std::string savedHome = home ? home : "";
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  const std::string folder = tralvo::ProgramFolderFor(unwritable);
  // HOME is restored before the assertions, so a failing ASSERT cannot leave later tests without
  // it.
  if (home) setenv("HOME", savedHome.c_str(), 1);
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder, "/tmp/Tralvo/");
  // The fallback is not under a shared "/Tralvo/" name. It is checked to be a folder, mode 0700
  // and owned by this user. Repeated calls give that same folder.
  EXPECT_EQ(folder.find("/Tralvo/"), std::string::npos) << folder;
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "only this user may use it";
  EXPECT_EQ(st.st_uid, geteuid());
  EXPECT_EQ(tralvo::PrivateTemporaryFolder(), folder) << "one folder for the process";
}

TEST(DeleteFile, MissingReadOnlyAndSilent) {
  TempFolder dir;
  ScriptedPrompter ui;
  // With the last argument true a missing file fails silently; with false it shows "not found"
  // under "Cannot delete file".
  EXPECT_FALSE(tralvo::DeleteFileChecked(ui, dir.Path("none"), true));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(tralvo::DeleteFileChecked(ui, dir.Path("none"), false));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Cannot delete file");
  EXPECT_EQ(ui.shown[0].text, "\"" + dir.Path("none") + "\" not found");

  const std::string ro = dir.Write("ro.txt", "x");
  chmod(ro.c_str(), 0444);
  // Root could delete the read-only file anyway, so the question about it is only tested for other
  // users.
  if (!RunningAsRoot()) {
    ui.shown.clear();
    ui.answers = {tralvo::Answer::No};
    EXPECT_FALSE(tralvo::DeleteFileChecked(ui, ro, false));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The program needs to delete \"" + ro +
                                    "\", that is a read-only file\nDo you wan to continue?");
  }
  ui.shown.clear();
  // The quiet form deletes a read-only file without asking.
  EXPECT_TRUE(tralvo::DeleteFileChecked(ui, ro, true));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(ro));
}

TEST(CopyFile, CreatesOneMissingFolderLevel) {
  TempFolder dir;
  ScriptedPrompter ui;
  // A high byte and a CR LF in the source check that the copy is byte for byte.
  const std::string src = dir.Write("a.txt", "bytes\xA7\r\n");
  // One missing folder level is created without asking when the last argument is false. Two
  // missing levels fail with no message. With true, the test answers No to the question about the
  // folder, so nothing is copied.
  EXPECT_TRUE(tralvo::CopyFileChecked(ui, src, dir.Path("new/a.lng"), false));
  EXPECT_EQ(TempFolder::Read(dir.Path("new/a.lng")), "bytes\xA7\r\n");
  EXPECT_TRUE(ui.shown.empty());

  EXPECT_FALSE(tralvo::CopyFileChecked(ui, src, dir.Path("x/y/a.lng"), false));
  EXPECT_TRUE(ui.shown.empty());

  ui.answers = {tralvo::Answer::No};
  EXPECT_FALSE(tralvo::CopyFileChecked(ui, src, dir.Path("asked/a.lng"), true));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "COPY: folder \"" + dir.Path("asked") + "\" not found.\nCreate it now?");

  ui.shown.clear();
  // A missing source is reported under "Can not copy file".
  EXPECT_FALSE(tralvo::CopyFileChecked(ui, dir.Path("none.txt"), dir.Path("b.txt"), false));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Can not copy file");
  EXPECT_EQ(ui.shown[0].text, "\"" + dir.Path("none.txt") + "\" not found");
}

TEST(AtomicWrite, ReplacesWholeOrNothing) {
  TempFolder dir;
  int error = 0;
  const std::string path = dir.Write("t.txt", "old");
  ASSERT_TRUE(tralvo::WriteFileAtomic(path, "new\r\n", error));
  EXPECT_EQ(TempFolder::Read(path), "new\r\n");
  // A folder that cannot take the temporary file: the old file stays.
  EXPECT_FALSE(tralvo::WriteFileAtomic(dir.Path("missing/t.txt"), "x", error));
  EXPECT_EQ(error, ENOENT);
  // Only a non-root user is stopped by 0444, so this check of the old text surviving runs only
  // then.
  if (!RunningAsRoot()) {
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(tralvo::WriteFileAtomic(path, "newer", error));
    EXPECT_EQ(TempFolder::Read(path), "new\r\n");
  }
  // No temporary file is left behind.
  int files = 0;
  // Only t.txt should be left, which shows no temporary file stayed behind after success or
  // failure.
  for (auto& e : std::filesystem::directory_iterator(dir.Folder())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(AtomicWrite, ThroughASymbolicLinkTheTargetIsWrittenAndTheLinkStays) {
  TempFolder dir;
  int error = 0;
  std::filesystem::create_directory(dir.Path("real"));
  const std::string target = dir.Write("real/t.txt", "old");
  // Mode 0640 differs from a usual default, so keeping it shows the write preserved the bits.
  chmod(target.c_str(), 0640);
  // A relative link, and a link to that link.
  std::filesystem::create_symlink("real/t.txt", dir.Path("link.txt"));
  std::filesystem::create_symlink(dir.Path("link.txt"), dir.Path("link2.txt"));
  // The write goes through two links, one of them relative, to the real file. Both links stay
  // links.
  ASSERT_TRUE(tralvo::WriteFileAtomic(dir.Path("link2.txt"), "new", error));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link2.txt")));
  EXPECT_EQ(TempFolder::Read(target), "new");
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the permission bits are kept";
  // The relative link is resolved against its own folder, giving the full path of the real file.
  EXPECT_EQ(tralvo::ResolveSymlinks(dir.Path("link2.txt")), dir.Path("real/t.txt"));
  // A loop of links is refused and stays as it was.
  std::filesystem::create_symlink(dir.Path("loop2"), dir.Path("loop1"));
  std::filesystem::create_symlink(dir.Path("loop1"), dir.Path("loop2"));
  // The links point at each other, so resolving fails with ELOOP and neither link is replaced.
  EXPECT_FALSE(tralvo::WriteFileAtomic(dir.Path("loop1"), "x", error));
  EXPECT_EQ(error, ELOOP);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("loop1")));
}

TEST(AtomicWrite, RootKeepsTheFilesOwner) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file to another user";
  TempFolder dir;
  int error = 0;
  const std::string path = dir.Write("t.txt", "old");
  // The ids only need to differ from root's own, so the test can tell whether the owner was kept.
  ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(tralvo::WriteFileAtomic(path, "new", error));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

TEST(AtomicWrite, AKilledSaveLeavesOneStableTemporaryFileThatTheNextSaveRemoves) {
  TempFolder dir;
  int error = 0;
  const std::string path = dir.Write("t.txt", "old");
  // The temporary name is the target's folder, then a dot, the file name and ".tralvo-save". A
  // fixed name means a leftover from a killed save is found and replaced by the next one.
  const std::string temp = tralvo::SaveTempName(path);
  EXPECT_EQ(temp, dir.Folder() + ".t.txt.tralvo-save");
  // What a save killed after writing part of its bytes leaves behind; the
  // same name every time, so kills never pile up files.
  dir.Write(".t.txt.tralvo-save", "half");
  ASSERT_TRUE(tralvo::WriteFileAtomic(path, "new", error));
  EXPECT_EQ(TempFolder::Read(path), "new");
  EXPECT_FALSE(std::filesystem::exists(temp));
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Folder())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  // A link planted under the temporary name is replaced, not followed.
  const std::string other = dir.Write("other.txt", "keep");
  // A link at the temporary name pointing elsewhere: the write must replace it rather than write
  // through it, so "other.txt" keeps its text.
  std::filesystem::create_symlink(other, temp);
  ASSERT_TRUE(tralvo::WriteFileAtomic(path, "newer", error));
  EXPECT_EQ(TempFolder::Read(other), "keep");
  EXPECT_EQ(TempFolder::Read(path), "newer");
}

// Whether the path is still what the test made it: same file type.
mode_t TypeOf(const std::string& path) {
  struct stat st {};
  // lstat reports a link as a link, and a missing path gives 0. A changed result means the path
  // was replaced.
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

TEST(AtomicWrite, OnlyARegularFileIsWrittenOver) {
  TempFolder dir;
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  std::filesystem::create_directory(dir.Path("folder"));
  // A socket bound to a name.
  const std::string socketPath = dir.Path("socket");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  // Binding can fail, for example if the path is longer than `sun_path` allows. The socket case is
  // then skipped.
  const bool haveSocket = sock >= 0 && socketPath.size() < sizeof address.sun_path &&
                          bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  // A device node of the null device, made here; only root may.
  const std::string device = dir.Path("null-device");
  // mknod only succeeds for root; otherwise the device case is skipped.
  const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  // A link to the fifo is refused too, because the type of its target is checked.
  std::filesystem::create_symlink(fifo, dir.Path("link-to-fifo"));
  struct Case {
    std::string path;
    int error;
    bool made;
  } cases[] = {
      {fifo, tralvo::kNotRegularTargetError, true},
      {dir.Path("link-to-fifo"), tralvo::kNotRegularTargetError, true},
      {dir.Path("folder"), EISDIR, true},
      {socketPath, tralvo::kNotRegularTargetError, haveSocket},
      {device, tralvo::kNotRegularTargetError, haveDevice},
  };
  for (const auto& c : cases) {
    if (!c.made) continue;
    // The resolved target's type is read before the write and compared after it.
    const std::string target = tralvo::ResolveSymlinks(c.path);
    const mode_t type = TypeOf(target);
    int error = 0;
    EXPECT_FALSE(tralvo::WriteFileAtomic(c.path, "text", error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(TypeOf(target), type) << c.path << " was replaced";
    // A refused write leaves no temporary file next to the target.
    EXPECT_FALSE(std::filesystem::exists(tralvo::SaveTempName(target))) << c.path;
    // The streaming writer refuses at Open, before a byte is made.
    tralvo::AtomicFileWriter writer(tralvo::Flush::No);
    error = 0;
    EXPECT_FALSE(writer.Open(c.path, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  // The socket is closed only if it was opened.
  if (sock >= 0) close(sock);
  EXPECT_NE(tralvo::SystemErrorText(tralvo::kNotRegularTargetError).find("Not a regular file"), std::string::npos);
}

// The file becomes a fifo between Open and Commit, so Commit checks the type again, refuses, and
// leaves the fifo in place.
TEST(AtomicWrite, ATargetThatBecomesAPipeBeforeTheCommitIsRefused) {
  TempFolder dir;
  const std::string path = dir.Write("t.txt", "old");
  tralvo::AtomicFileWriter writer;
  int error = 0;
  ASSERT_TRUE(writer.Open(path, error));
  writer.Write("new");
  std::filesystem::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(writer.Commit(error));
  EXPECT_EQ(error, tralvo::kNotRegularTargetError);
  EXPECT_EQ(TypeOf(path), static_cast<mode_t>(S_IFIFO));
}

// With umask 0 a new file is 0664, not 0666: the bit that lets everyone write is dropped anyway.
// With umask 022 it is 0644, so the umask still applies.
TEST(AtomicWrite, ANewFileIsNeverWritableByEveryone) {
  TempFolder dir;
  const mode_t old = umask(0);
  int error = 0;
  const bool written = tralvo::WriteFileAtomic(dir.Path("new.txt"), "x", error);
  umask(022);
  const bool second = tralvo::WriteFileAtomic(dir.Path("new2.txt"), "x", error);
  // The old umask is restored before any assertion can end the test.
  umask(old);
  ASSERT_TRUE(written && second);
  struct stat st {};
  ASSERT_EQ(stat(dir.Path("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  ASSERT_EQ(stat(dir.Path("new2.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// Two names share the file. After each write both names show the new text and the inode and link
// count are unchanged. So the new text goes into the existing file instead of a new file renamed
// over one name.
TEST(AtomicWrite, AFileWithTwoNamesKeepsBoth) {
  TempFolder dir;
  const std::string path = dir.Write("t.txt", std::string(100000, 'o'));
  chmod(path.c_str(), 0640);
  const std::string other = dir.Path("other-name.txt");
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  int error = 0;
  // Shorter, then longer than the file was: the tail is cut, the file grows.
  for (const std::string& text : {std::string("short\r\n"), std::string(300000, 'n')}) {
    ASSERT_TRUE(tralvo::WriteFileAtomic(path, text, error)) << tralvo::SystemErrorText(error);
    EXPECT_EQ(TempFolder::Read(path), text);
    EXPECT_EQ(TempFolder::Read(other), text) << "the other name still shows the old text";
    struct stat after {};
    ASSERT_EQ(stat(other.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(tralvo::SaveTempName(path)));
  }
  // In pieces, through the other name.
  tralvo::AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(other, error));
  writer.Write("one ");
  writer.Write("two");
  ASSERT_TRUE(writer.Commit(error));
  EXPECT_EQ(TempFolder::Read(path), "one two");
}

TEST(ReadFile, OnlyRegularFilesAreReadAndNothingWaits) {
  TempFolder dir;
  const std::string fifo = dir.Path("fifo.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {fifo, tralvo::kNotRegularFileError},  // opening would wait for a writer
      {"/dev/zero", tralvo::kNotRegularFileError},  // would never end
      {dir.Folder(), EISDIR},
      {dir.Path("none.txt"), ENOENT},
  };
  for (const auto& c : cases) {
    std::string bytes = "untouched";
    int error = 0;
    EXPECT_FALSE(tralvo::ReadFileBytes(c.path, bytes, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    // The mapped read refuses the same paths with the same errors as ReadFileBytes.
    tralvo::MappedFile mapped;
    error = 0;
    EXPECT_FALSE(mapped.Open(c.path, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  EXPECT_NE(tralvo::SystemErrorText(tralvo::kNotRegularFileError).find("Not a regular file"), std::string::npos);
}

TEST(ReadFile, ALimitRefusesAFileOfThatSizeOrMore) {
  TempFolder dir;
  std::string bytes;
  int error = 0;
  const std::string path = dir.Write("m.lng", std::string(100, 'x'));
  // The limit is exclusive: 100 bytes pass a limit of 101 and fail a limit of 100 with EFBIG.
  EXPECT_TRUE(tralvo::ReadFileBytes(path, bytes, error, 101));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(tralvo::ReadFileBytes(path, bytes, error, 100));
  EXPECT_EQ(error, EFBIG);
}

TEST(ReadFile, ReadsTheWholeFileWhateverSizeItReports) {
  TempFolder dir;
  std::string every;
  // Because 7 is odd, every run of 256 steps yields each byte value once, so all byte values are
  // read back.
  for (int i = 0; i < 300000; ++i) every += static_cast<char>(i * 7 % 256);
  struct Case {
    std::string path;
    std::string expected;  // empty: only some text is asked for
  } cases[] = {
      {dir.Write("empty.txt", ""), ""},
      {dir.Write("every.bin", every), every},
      // Reports a size of 0 and has text all the same.
      {"/proc/self/status", ""},
  };
  for (const auto& c : cases) {
    std::string bytes = "old";
    int error = 0;
    // The /proc file reports size 0, so reading must go on to the end of the data rather than stop
    // at the reported size.
    ASSERT_TRUE(tralvo::ReadFileBytes(c.path, bytes, error)) << c.path;
    if (c.path.rfind("/proc/", 0) == 0)
      EXPECT_NE(bytes.find("Name:"), std::string::npos);
    else
      EXPECT_EQ(bytes, c.expected) << c.path;
  }
  // Still held to a limit when it reported less.
  std::string bytes;
  int error = 0;
  // The limit is checked against the bytes actually read, not the reported size.
  EXPECT_FALSE(tralvo::ReadFileBytes("/proc/self/status", bytes, error, 10));
  EXPECT_EQ(error, EFBIG);
}

TEST(RedirectPage, CompletesAndEscapesTheAddress) {
  EXPECT_EQ(tralvo::CompleteAddress("www.example.org"), "http://www.example.org");
  EXPECT_EQ(tralvo::CompleteAddress("mailto:a@example.org"), "mailto:a@example.org");
  EXPECT_EQ(tralvo::CompleteAddress("example.org:8080"), "example.org:8080");

  // Quotes, '&', '<' and '>' in the address are escaped. The escaped address appears three times
  // in the page, and the raw tag never does.
  const std::string page = tralvo::RedirectPageHtml("http://example.org/?a=1&b=\"><script>");
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  const std::string escaped = "http://example.org/?a=1&amp;b=&quot;&gt;&lt;script&gt;";
  std::size_t count = 0;
  for (std::size_t p = page.find(escaped); p != std::string::npos; p = page.find(escaped, p + 1)) ++count;
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(page.rfind("<html><body bgcolor=0></body><head><meta http-equiv=\"Refresh\" content=\"0; URL=", 0), 0u);
  EXPECT_NE(page.find("<a href=\"" + escaped + "\">click here</a></font></center></html>"), std::string::npos);
}

// Only http and https, in any letter case, and mailto with a recipient are allowed. An empty
// "http:", a path, a port-only form, or another scheme is refused.
TEST(RedirectPage, OnlyWebAndMailAddressesAllowed) {
  for (const char* ok : {"http://example.org", "HTTPS://example.org/x", "mailto:team@example.org"})
    EXPECT_TRUE(tralvo::IsAllowedAddress(ok)) << ok;
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "C:\\x.exe",
                          "mailto:", "http:", "ftp://example.org", "example.org:8080"})
    EXPECT_FALSE(tralvo::IsAllowedAddress(bad)) << bad;
}

// Only the recipients and the first subject and body are kept; other fields and any fragment are
// dropped. Field names are compared ignoring case and after percent-decoding. A '?', '=' or
// encoded separator inside a value or the recipients stays text, re-encoded where needed. A name
// without '=' is dropped, a stray '%' becomes "%25", and a non-mail address passes unchanged.
TEST(RedirectPage, AMailLinkKeepsOnlyRecipientsSubjectAndBody) {
  struct Case {
    const char* given;
    const char* kept;
  } cases[] = {
      {"mailto:a@example.org", "mailto:a@example.org"},
      {"mailto:a@example.org,b@example.org?subject=Hello%20there&body=Line%0D%0Atwo",
       "mailto:a@example.org,b@example.org?subject=Hello%20there&body=Line%0D%0Atwo"},
      {"mailto:a@example.org?attach=/etc/passwd", "mailto:a@example.org"},
      {"mailto:a@example.org?subject=s&cc=x@evil&bcc=y@evil&to=z@evil&body=b", "mailto:a@example.org?subject=s&body=b"},
      // Letter case and percent-encoding of a name change nothing.
      {"MailTo:a@example.org?ATTACH=/etc/passwd&Attachment=/x&SUBJECT=s", "mailto:a@example.org?subject=s"},
      {"mailto:a@example.org?%61ttach=/etc/passwd&%73ubject=s&b%6Fdy=b", "mailto:a@example.org?subject=s&body=b"},
      // A second "?" is text of the value, never the start of a field.
      {"mailto:a@example.org?subject=Why?attach=/etc/passwd", "mailto:a@example.org?subject=Why%3Fattach%3D/etc/passwd"},
      {"mailto:a@example.org??attach=/etc/passwd", "mailto:a@example.org"},
      // Encoded separators in a value or in the recipients stay encoded.
      {"mailto:a@example.org?subject=x%26attach%3D%2Fetc%2Fpasswd", "mailto:a@example.org?subject=x%26attach%3D/etc/passwd"},
      {"mailto:a@example.org%3Fattach=/etc/passwd", "mailto:a@example.org%3Fattach%3D%2Fetc%2Fpasswd"},
      // Only the first subject and body; a fragment goes.
      {"mailto:a@example.org?subject=one&subject=two&body=b1&body=b2#attach=/x", "mailto:a@example.org?subject=one&body=b1"},
      {"mailto:a@example.org#?attach=/x", "mailto:a@example.org"},
      // A name without a value is no field; a stray "%" is kept as text.
      {"mailto:a@example.org?subject&body=100%", "mailto:a@example.org?body=100%25"},
      {"mailto:?attach=/etc/passwd", "mailto:"},
      {"https://example.org/?attach=x", "https://example.org/?attach=x"},
  };
  for (const auto& c : cases) EXPECT_EQ(tralvo::SafeMailAddress(c.given), c.kept) << c.given;
}

}  // namespace
