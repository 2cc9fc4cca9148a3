// Message, path and file helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support.h"
#include "workbench/file_helpers.h"
#include "workbench/messages.h"
#include "workbench/redirect_page.h"

namespace {

using tralvo::Icon;
using tralvo::test::ScriptedPrompter;
using tralvo::test::TempFolder;

bool RunningAsRoot() { return geteuid() == 0; }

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
    EXPECT_EQ(r.icon, c.icon) << c.passed.substr(0, 20);
    EXPECT_EQ(r.caption, c.shown) << c.passed.substr(0, 20);
  }
}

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
  ui.answers = {tralvo::Answer::No, tralvo::Answer::Yes};
  EXPECT_FALSE(tralvo::AskConfirm(ui, "q1"));
  EXPECT_TRUE(tralvo::AskConfirm(ui, "q2"));
  EXPECT_EQ(ui.shown[0].caption, "Please confirm");
}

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
  EXPECT_EQ(tralvo::FileNamePart("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(tralvo::FileNamePart("C:\\A\\X.TXT"), "X.TXT");
  EXPECT_EQ(tralvo::FileNamePart("*empty"), "*empty");
  EXPECT_EQ(tralvo::FolderPart("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(tralvo::FolderPart("c.txt"), "");
}

TEST(YesNo, ConvertsAndAbortsSilently) {
  EXPECT_EQ(tralvo::BoolToYN(true), "Y");
  EXPECT_EQ(tralvo::BoolToYN(false), "N");
  EXPECT_TRUE(tralvo::YNToBool("Y"));
  EXPECT_TRUE(tralvo::YNToBool("y"));
  EXPECT_FALSE(tralvo::YNToBool("N"));
  EXPECT_FALSE(tralvo::YNToBool("n"));
  for (const char* bad : {"", "yes", "YY", " Y"})
    EXPECT_THROW(tralvo::YNToBool(bad), tralvo::SilentAbort) << bad;
}

TEST(Folders, ExistsAndProgramFolderFallback) {
  TempFolder dir;
  EXPECT_TRUE(tralvo::FolderExists(""));
  EXPECT_TRUE(tralvo::FolderExists(dir.Folder()));
  EXPECT_FALSE(tralvo::FolderExists(dir.Path("none")));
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
  setenv("XDG_DATA_HOME", data.Folder().c_str(), 1);
  EXPECT_EQ(tralvo::ProgramFolderFor(unwritable), data.Folder() + "/Tralvo/");
  EXPECT_TRUE(tralvo::FolderExists(data.Folder() + "/Tralvo/"));
  unsetenv("XDG_DATA_HOME");
}

TEST(DeleteFile, MissingReadOnlyAndSilent) {
  TempFolder dir;
  ScriptedPrompter ui;
  EXPECT_FALSE(tralvo::DeleteFileChecked(ui, dir.Path("none"), true));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(tralvo::DeleteFileChecked(ui, dir.Path("none"), false));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Cannot delete file");
  EXPECT_EQ(ui.shown[0].text, "\"" + dir.Path("none") + "\" not found");

  const std::string ro = dir.Write("ro.txt", "x");
  chmod(ro.c_str(), 0444);
  if (!RunningAsRoot()) {
    ui.shown.clear();
    ui.answers = {tralvo::Answer::No};
    EXPECT_FALSE(tralvo::DeleteFileChecked(ui, ro, false));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The program needs to delete \"" + ro +
                                    "\", that is a read-only file\nDo you wan to continue?");
  }
  ui.shown.clear();
  EXPECT_TRUE(tralvo::DeleteFileChecked(ui, ro, true));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(ro));
}

TEST(CopyFile, CreatesOneMissingFolderLevel) {
  TempFolder dir;
  ScriptedPrompter ui;
  const std::string src = dir.Write("a.txt", "bytes\xA7\r\n");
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
  if (!RunningAsRoot()) {
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(tralvo::WriteFileAtomic(path, "newer", error));
    EXPECT_EQ(TempFolder::Read(path), "new\r\n");
  }
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Folder())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(AtomicWrite, ThroughASymbolicLinkTheTargetIsWrittenAndTheLinkStays) {
  TempFolder dir;
  int error = 0;
  std::filesystem::create_directory(dir.Path("real"));
  const std::string target = dir.Write("real/t.txt", "old");
  chmod(target.c_str(), 0640);
  // A relative link, and a link to that link.
  std::filesystem::create_symlink("real/t.txt", dir.Path("link.txt"));
  std::filesystem::create_symlink(dir.Path("link.txt"), dir.Path("link2.txt"));
  ASSERT_TRUE(tralvo::WriteFileAtomic(dir.Path("link2.txt"), "new", error));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link2.txt")));
  EXPECT_EQ(TempFolder::Read(target), "new");
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the permission bits are kept";
  EXPECT_EQ(tralvo::ResolveSymlinks(dir.Path("link2.txt")), dir.Path("real/t.txt"));
  // A loop of links is refused and stays as it was.
  std::filesystem::create_symlink(dir.Path("loop2"), dir.Path("loop1"));
  std::filesystem::create_symlink(dir.Path("loop1"), dir.Path("loop2"));
  EXPECT_FALSE(tralvo::WriteFileAtomic(dir.Path("loop1"), "x", error));
  EXPECT_EQ(error, ELOOP);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("loop1")));
}

TEST(AtomicWrite, RootKeepsTheFilesOwner) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file to another user";
  TempFolder dir;
  int error = 0;
  const std::string path = dir.Write("t.txt", "old");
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
  std::filesystem::create_symlink(other, temp);
  ASSERT_TRUE(tralvo::WriteFileAtomic(path, "newer", error));
  EXPECT_EQ(TempFolder::Read(other), "keep");
  EXPECT_EQ(TempFolder::Read(path), "newer");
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
  EXPECT_TRUE(tralvo::ReadFileBytes(path, bytes, error, 101));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(tralvo::ReadFileBytes(path, bytes, error, 100));
  EXPECT_EQ(error, EFBIG);
}

TEST(ReadFile, ReadsTheWholeFileWhateverSizeItReports) {
  TempFolder dir;
  std::string every;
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
    ASSERT_TRUE(tralvo::ReadFileBytes(c.path, bytes, error)) << c.path;
    if (c.path.rfind("/proc/", 0) == 0)
      EXPECT_NE(bytes.find("Name:"), std::string::npos);
    else
      EXPECT_EQ(bytes, c.expected) << c.path;
  }
  // Still held to a limit when it reported less.
  std::string bytes;
  int error = 0;
  EXPECT_FALSE(tralvo::ReadFileBytes("/proc/self/status", bytes, error, 10));
  EXPECT_EQ(error, EFBIG);
}

TEST(RedirectPage, CompletesAndEscapesTheAddress) {
  EXPECT_EQ(tralvo::CompleteAddress("www.example.org"), "http://www.example.org");
  EXPECT_EQ(tralvo::CompleteAddress("mailto:a@example.org"), "mailto:a@example.org");
  EXPECT_EQ(tralvo::CompleteAddress("example.org:8080"), "example.org:8080");

  const std::string page = tralvo::RedirectPageHtml("http://example.org/?a=1&b=\"><script>");
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  const std::string escaped = "http://example.org/?a=1&amp;b=&quot;&gt;&lt;script&gt;";
  std::size_t count = 0;
  for (std::size_t p = page.find(escaped); p != std::string::npos; p = page.find(escaped, p + 1)) ++count;
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(page.rfind("<html><body bgcolor=0></body><head><meta http-equiv=\"Refresh\" content=\"0; URL=", 0), 0u);
  EXPECT_NE(page.find("<a href=\"" + escaped + "\">click here</a></font></center></html>"), std::string::npos);
}

TEST(RedirectPage, OnlyWebAndMailAddressesAllowed) {
  for (const char* ok : {"http://example.org", "HTTPS://example.org/x", "mailto:team@example.org"})
    EXPECT_TRUE(tralvo::IsAllowedAddress(ok)) << ok;
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "C:\\x.exe",
                          "mailto:", "http:", "ftp://example.org", "example.org:8080"})
    EXPECT_FALSE(tralvo::IsAllowedAddress(bad)) << bad;
}

}  // namespace
