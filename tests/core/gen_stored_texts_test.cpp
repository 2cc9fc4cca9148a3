// The build-time generator of the stored texts, run as the build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

using tralvo::test::TempFolder;

const char kGoodSettings[] =
    "; notes are skipped\n"
    "MakersName=Tralvo Team\n"
    "CreditLine1=Design and code: the Tralvo developers\n"
    "CreditLine2=Icons: the Tralvo developers\n"
    "HomePage=https://tralvo.example.org/\n"
    "ForumPage=https://tralvo.example.org/forum/\n"
    "DownloadPage=https://tralvo.example.org/languages/\n"
    "TranslationsPage=https://tralvo.example.org/translations/\n"
    "ProblemReportAddress=mailto:bugs@tralvo.example.org\n"
    "LicencePassword=secret\n";

// status is the child's exit code, or -1 when the pipe could not be opened or the process did not
// exit normally.
struct GenRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs the generator at TRALVO_GEN_STORED_TEXTS through the shell with the settings, licence and
// output paths, each in single quotes so blanks in temporary paths survive; 2>&1 sends its error
// messages into the same captured output.
GenRun Generate(const std::string& settings, const std::string& licence, const std::string& out) {
  const std::string command = std::string("'") + TRALVO_GEN_STORED_TEXTS + "' '" + settings +
                              "' '" + licence + "' '" + out + "' 2>&1";
  GenRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
  const int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code; WEXITSTATUS extracts the code only when the
  // child exited normally.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Replaces the first occurrence only, and returns s unchanged when from is absent.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const std::size_t p = s.find(from);
  if (p != std::string::npos) s.replace(p, from.size(), to);
  return s;
}

TEST(GenStoredTexts, WritesTheSourceFromGoodInput) {
  TempFolder dir;
  // The licence contains a byte above 0x7F, so a successful run shows the generator accepts an RTF
  // body that is not plain ASCII.
  const GenRun r = Generate(dir.Write("texts.ini", kGoodSettings), dir.Write("licence.rtf", "{\\rtf1 \xA7}"),
                         dir.Path("out.cpp"));
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string cpp = TempFolder::Read(dir.Path("out.cpp"));
  // Only the presence of these names is checked, not the data they hold.
  EXPECT_NE(cpp.find("kScrambled[kIdCount]"), std::string::npos);
  EXPECT_NE(cpp.find("kLicenceResource"), std::string::npos);
  EXPECT_EQ(cpp.find("Tralvo Team"), std::string::npos) << "no setting in plain text";
}

// Every bad input must make the generator exit with status 1 and print a message naming the file,
// and the line where one line is at fault, with no output file left behind.
TEST(GenStoredTexts, BadInputIsNamedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string settings;
    std::string licence;
    std::string message;  // after the file name
  };
  const Case cases[] = {
      {"a key missing", Replace(kGoodSettings, "CreditLine2=Icons: the Tralvo developers\n", ""),
       "{\\rtf1 x}", "texts.ini: CreditLine2 is missing"},
      {"an unknown key", std::string(kGoodSettings) + "Colour=blue\n", "{\\rtf1 x}",
       "texts.ini:11: unknown key \"Colour\""},
      {"a key twice", std::string(kGoodSettings) + "MakersName=Others\n", "{\\rtf1 x}",
       "texts.ini:11: MakersName is given twice"},
      {"no value", Replace(kGoodSettings, "=Tralvo Team", "="), "{\\rtf1 x}",
       "texts.ini:2: MakersName has no value"},
      {"a line without =", std::string(kGoodSettings) + "just words\n", "{\\rtf1 x}",
       "texts.ini:11: expected key=value"},
      {"a web address that is not http", Replace(kGoodSettings, "https://tralvo.example.org/forum/",
                                                  "file:///etc/passwd"),
       "{\\rtf1 x}", "texts.ini:6: ForumPage must be an http or https address"},
      {"a report address that is not mail",
       Replace(kGoodSettings, "mailto:bugs@tralvo.example.org", "https://example.org"), "{\\rtf1 x}",
       "texts.ini:9: ProblemReportAddress must be a mailto: address"},
      {"an empty licence", kGoodSettings, "", "licence.rtf: the licence is empty"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so a file left by an earlier case cannot affect the existence
    // checks.
    TempFolder dir;
    const GenRun r = Generate(dir.Write("texts.ini", c.settings), dir.Write("licence.rtf", c.licence),
                           dir.Path("out.cpp"));
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << ": " << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.cpp"))) << c.what;
    // Both names are checked, so a failed run may leave a partial file under neither the final
    // name nor the temporary one.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.cpp.tmp"))) << c.what;
  }
}

TEST(GenStoredTexts, AMissingFileIsNamed) {
  TempFolder dir;
  // The licence exists, so only the settings path is missing, and the message must start with that
  // path followed by "cannot read".
  const GenRun r = Generate(dir.Path("nowhere.ini"), dir.Write("licence.rtf", "x"), dir.Path("out.cpp"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("nowhere.ini: cannot read"), std::string::npos) << r.output;
}

}  // namespace
