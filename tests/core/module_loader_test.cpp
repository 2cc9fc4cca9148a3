// Loading and checking a language module: the decision and the report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "language/acmp.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "test_support.h"
#include "text/code_page.h"

namespace {

using tralvo::Notice;
using tralvo::test::JoinCrLf;
using tralvo::test::TempFolder;
using Lines = std::vector<std::string>;

// Advice appended to the end of every success report box.
const char kAdvice[] =
    "\n\nPlease check the result: if you see a (?) in the\ntranslated text, it means Text-ID was "
    "not found.";

// A small module that passes every check; tests bend one thing at a time.
Lines GoodModule() {
  // The product Tralvo and version 0.5 match the identity the loader checks by default. Entries
  // are separated by blank lines.
  return {"\xA7" "BEGIN", "", "[TargetProduct]", "Tralvo", "", "[TargetVersion]", "0.5", "",
          "[TranslatorName]", "Traduzione italiana", "", "[?MENU]", "&Domande|Forum", "",
          "[MAINMENU]", "&File", "", "[HH:TITLE]", "Guida", "", "[HH:NAVBAR]", "File LNG=synt", "",
          "[HH:TEXT]", "Testo", "", "[README]", "Leggimi", "\xA7" "END"};
}

// Removes every line equal to the given one, not just the first.
Lines Without(Lines lines, const std::string& line) {
  std::erase(lines, line);
  return lines;
}

// Replaces every exactly equal line. For example, replacing 0.5 with 0.4 changes only the version
// value, since no other line is exactly 0.5.
Lines Replace(Lines lines, const std::string& from, const std::string& to) {
  for (auto& l : lines)
    if (l == from) l = to;
  return lines;
}

// Holds a load result; text looks up an ID in the loaded lines through ModuleText.
struct Loaded {
  tralvo::ModuleLoadResult r;
  std::string text(const std::string& id) const { return tralvo::ModuleText(r.lines).GetText(id); }
};

// Writes the bytes to name.lng in a fresh folder and runs the load decision with a fresh codec.
// The folder is removed on return, so tests use only what the result carries.
Loaded LoadBytes(const std::string& bytes, const std::string& name = "Italiano") {
  TempFolder dir;
  dir.Write(name + ".lng", bytes);
  tralvo::TACmp codec;
  return {tralvo::LoadLanguageModuleDecision(name, dir.Folder(), {}, codec, tralvo::DefaultCodePage())};
}

// Returns the notice captioned "Language file debugger". If there is none, it records a failure
// and returns an empty Notice, so the caller's comparison fails without crashing.
const Notice& ReportBox(const tralvo::ModuleLoadResult& r) {
  static const Notice none;
  for (const auto& n : r.notices)
    if (n.caption == "Language file debugger") return n;
  ADD_FAILURE() << "no report box";
  return none;
}

TEST(ModuleLoad, GoodSourceComesIntoForceWithSuccessReport) {
  const auto l = LoadBytes(JoinCrLf(GoodModule()));
  EXPECT_TRUE(l.r.ok);
  EXPECT_TRUE(l.r.source);
  EXPECT_EQ(l.r.moduleName, "Italiano");
  EXPECT_EQ(l.text("TranslatorName"), "Traduzione italiana");
  // A good source module shows exactly one notice, the success report.
  ASSERT_EQ(l.r.notices.size(), 1u);
  EXPECT_EQ(ReportBox(l.r).text,
            std::string("SUCCESS!\n-(OK) Source file loaded\n-(OK) No critical errors") + kAdvice);
}

TEST(ModuleLoad, LongTranslatorTextsWarnButLoad) {
  // A name of 51 characters warns, while the next test shows that 50 does not. The URL label of 33
  // characters warns too.
  Lines m = Replace(GoodModule(), "Traduzione italiana", std::string(51, 'n'));
  // Inserted right after the blank line following BEGIN. Its warning is still listed after the
  // name's, although the label comes earlier in the file.
  m.insert(m.begin() + 2, {"[TranslatorURLLabel]", std::string(33, 'u'), ""});
  const auto l = LoadBytes(JoinCrLf(m));
  EXPECT_TRUE(l.r.ok);
  EXPECT_EQ(ReportBox(l.r).text,
            std::string("SUCCESS!\n-(OK) Source file loaded\n-(OK) No critical errors"
                        "\n-(Warning) Very long [TranslatorName]"
                        "\n-(Warning) Very long [TranslatorURLLabel]") +
                kAdvice);
}

TEST(ModuleLoad, FiftyCharactersDoNotWarn) {
  const auto l = LoadBytes(JoinCrLf(Replace(GoodModule(), "Traduzione italiana", std::string(50, 'n'))));
  EXPECT_EQ(ReportBox(l.r).text.find("Warning"), std::string::npos);
}

// A refused case holds the module lines and the report text expected after "ERRORS FOUND!".
struct RefusedCase {
  const char* name;
  Lines module;
  std::string reportTail;  // after "ERRORS FOUND!"
};

// Lets gtest print a case by its name instead of dumping its lines.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSource : public ::testing::TestWithParam<RefusedCase> {};

// Every refused source falls back to the built-in lines under the name Default, and the report box
// is its only notice.
TEST_P(RefusedSource, FallsBackToBuiltInWithReport) {
  const auto l = LoadBytes(JoinCrLf(GetParam().module));
  EXPECT_FALSE(l.r.ok);
  EXPECT_EQ(l.r.moduleName, "Default");
  EXPECT_EQ(l.r.lines, tralvo::BuiltInModuleLines());
  ASSERT_EQ(l.r.notices.size(), 1u);
  EXPECT_EQ(ReportBox(l.r).text, "ERRORS FOUND!" + GetParam().reportTail);
}

// Version and product compare as exact text: a trailing blank or a lower-case product is refused.
// NoBeginLine also carries version 0.4, yet only the missing BEGIN is reported. Missing required
// lines are reported as END before HH:NAVBAR.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSource,
    ::testing::Values(
        RefusedCase{"OlderVersion", Replace(GoodModule(), "0.5", "0.4"),
                    "\n-(Error) This LNG file is for Tralvo v0.4 (must be: v0.5)"},
        RefusedCase{"VersionWithTrailingBlank", Replace(GoodModule(), "0.5", "0.5 "),
                    "\n-(Error) This LNG file is for Tralvo v0.5  (must be: v0.5)"},
        RefusedCase{"OtherProduct", Replace(GoodModule(), "Tralvo", "Other"),
                    "\n-(Error) This LNG file is for Other v0.5 (must be: v0.5)"},
        RefusedCase{"ProductCaseCounts", Replace(GoodModule(), "Tralvo", "tralvo"),
                    "\n-(Error) This LNG file is for tralvo v0.5 (must be: v0.5)"},
        RefusedCase{"NoBeginLine", Replace(Without(GoodModule(), "\xA7" "BEGIN"), "0.5", "0.4"),
                    "\n-(Error) Missing \xA7" "BEGIN"},
        RefusedCase{"NoProductLine", Without(GoodModule(), "[TargetProduct]"),
                    "\n-(Error) This is not a language module for Tralvo v0.5"},
        RefusedCase{"ProductLineFirstDoesNotCount",
                    [] {
                      // The version is also made old, but the product entry is moved before BEGIN,
                      // and the report is "not a language module" with no version error. A product
                      // entry before BEGIN is not taken as one.
                      Lines m = Replace(GoodModule(), "0.5", "0.4");
                      m.erase(m.begin() + 2, m.begin() + 5);
                      m.insert(m.begin(), {"[TargetProduct]", "Tralvo"});
                      return m;
                    }(),
                    "\n-(Error) This is not a language module for Tralvo v0.5"},
        RefusedCase{"MissingRequiredLinesInOrder",
                    Without(Without(GoodModule(), "[HH:NAVBAR]"), "\xA7" "END"),
                    "\n-(Error) \xA7" "END not found\n-(Error) [HH:NAVBAR] not found"},
        RefusedCase{"EmptyFile", {}, "\n-(Error) This is not a language module for Tralvo v0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Required entries match regardless of case, unlike the product name.
TEST(ModuleLoad, RequiredLinesMatchWithoutCase) {
  const auto l = LoadBytes(JoinCrLf(Replace(GoodModule(), "[HH:NAVBAR]", "[hh:navbar]")));
  EXPECT_TRUE(l.r.ok);
}

// The limit is 65,535 bytes: a file of exactly that size loads, and one byte more is too large.
TEST(ModuleLoad, SizeLimitIsBelow64KiB) {
  std::string body = JoinCrLf(GoodModule());
  // Each remark line is 2 + 60 + 1 + 2 = 65 bytes. Lines are prepended until one more would reach
  // 65,535.
  const std::string fill = "[>" + std::string(60, 'x') + "]\r\n";
  std::string big = body;
  while (big.size() + fill.size() < 65535) big.insert(0, fill);
  // Pad to exactly 65,535 bytes inside the first remark.
  big.insert(2, std::string(65535 - big.size(), 'y'));
  ASSERT_EQ(big.size(), 65535u);
  EXPECT_TRUE(LoadBytes(big).r.ok);

  const auto tooLarge = LoadBytes(big + "z");
  EXPECT_FALSE(tooLarge.r.ok);
  EXPECT_TRUE(tooLarge.r.tooLarge);
  ASSERT_EQ(tooLarge.r.notices.size(), 1u);
  // Too large gives a single message box naming the file in place of the report.
  EXPECT_EQ(tooLarge.r.notices[0],
            (Notice{Notice::Kind::MessageBox, "$WLNG File debugger", "Italiano.lng is too large.", 0}));
  EXPECT_EQ(tooLarge.r.moduleName, "Default");
}

TEST(ModuleLoad, MissingFileShowsLastErrorThenReport) {
  TempFolder dir;
  tralvo::TACmp codec;
  const auto r = tralvo::LoadLanguageModuleDecision("Italiano", dir.Folder(), {}, codec, tralvo::DefaultCodePage());
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.notices.size(), 2u);
  // A missing file gives a last-error notice with a nonzero error code, followed by a bare ERRORS
  // FOUND report.
  EXPECT_EQ(r.notices[0].kind, Notice::Kind::LastError);
  EXPECT_EQ(r.notices[0].text, "Cannot load language file Italiano.lng");
  EXPECT_NE(r.notices[0].error, 0);
  EXPECT_EQ(r.notices[1].text, "ERRORS FOUND!");
  EXPECT_EQ(r.moduleName, "Default");
}

TEST(ModuleLoad, AListedFileLoadsFromItsOwnNameWhateverTheCaseOfItsExtension) {
  TempFolder dir;
  tralvo::TACmp codec;
  for (const char* file : {"Deutsch.LNG", "Deutsch.Lng", "Deutsch.lng"}) {
    // Each file's HH:TEXT holds its own file name, which shows which file was read. Removing the
    // file after each round keeps the next round from finding it.
    dir.Write(file, JoinCrLf(Replace(GoodModule(), "Testo", file)));
    const auto r = tralvo::LoadListedModuleFile(file, dir.Folder(), {}, codec, tralvo::DefaultCodePage());
    EXPECT_TRUE(r.ok) << file;
    EXPECT_EQ(r.moduleName, "Deutsch") << file;
    // The extension's letter case does not matter, and the module name is the file name without
    // it.
    EXPECT_EQ(tralvo::ModuleText(r.lines).GetText("HH:TEXT"), file);
    std::filesystem::remove(dir.Path(file));
  }
  dir.Write("Default.LNG", "garbage");
  // Listed as Default.LNG, the built-in lines come back and the garbage file causes no notice.
  const auto builtIn = tralvo::LoadListedModuleFile("Default.LNG", dir.Folder(), {}, codec, tralvo::DefaultCodePage());
  EXPECT_TRUE(builtIn.notices.empty());
  EXPECT_EQ(builtIn.lines, tralvo::BuiltInModuleLines());
}

TEST(ModuleLoad, APipeOrADeviceIsRefusedWithoutWaiting) {
  TempFolder dir;
  // Neither a FIFO without a writer nor a link to an endless device gives a finite file to read.
  // Both must come back as a load error with the Default name.
  ASSERT_EQ(mkfifo(dir.Path("Pipe.lng").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.Path("Zero.lng"));
  tralvo::TACmp codec;
  for (const char* name : {"Pipe", "Zero"}) {
    const auto r = tralvo::LoadLanguageModuleDecision(name, dir.Folder(), {}, codec, tralvo::DefaultCodePage());
    EXPECT_FALSE(r.ok) << name;
    ASSERT_FALSE(r.notices.empty()) << name;
    EXPECT_EQ(r.notices[0].kind, Notice::Kind::LastError) << name;
    EXPECT_EQ(r.notices[0].text, "Cannot load language file " + std::string(name) + ".lng");
    EXPECT_EQ(r.moduleName, "Default");
  }
}

TEST(ModuleLoad, DefaultMeansBuiltInAndTouchesNoFile) {
  TempFolder dir;
  dir.Write("Default.lng", "garbage");
  tralvo::TACmp codec;
  // Exactly "Default" yields the built-in lines, and the folder's Default.lng is not read.
  const auto r = tralvo::LoadLanguageModuleDecision("Default", dir.Folder(), {}, codec, tralvo::DefaultCodePage());
  EXPECT_TRUE(r.notices.empty());
  EXPECT_EQ(r.moduleName, "Default");
  EXPECT_EQ(r.lines, tralvo::BuiltInModuleLines());
  // Only the exact name is special.
  dir.Write("default.lng", JoinCrLf(GoodModule()));
  // Lower-case default is an ordinary name, so its file is loaded and the name kept.
  const auto lower = tralvo::LoadLanguageModuleDecision("default", dir.Folder(), {}, codec, tralvo::DefaultCodePage());
  EXPECT_TRUE(lower.ok);
  EXPECT_EQ(lower.moduleName, "default");
}

TEST(ModuleLoad, CompiledModuleLoadsSilently) {
  const auto enc = tralvo::EncodeModule(JoinCrLf(GoodModule()));
  ASSERT_TRUE(enc.ok) << enc.error;
  const auto l = LoadBytes(enc.bytes);
  EXPECT_TRUE(l.r.ok);
  // An encoded module loads as compiled: source is false and no report box is shown.
  EXPECT_FALSE(l.r.source);
  EXPECT_TRUE(l.r.notices.empty());
  EXPECT_EQ(l.text("TranslatorName"), "Traduzione italiana");
}

TEST(ModuleLoad, CompiledModuleSkipsRequiredLinesButNotProduct) {
  const auto enc = tralvo::EncodeModule(JoinCrLf(Without(GoodModule(), "[HH:NAVBAR]")));
  ASSERT_TRUE(enc.ok);
  // Compiled modules skip the required-entry check, so a missing HH:NAVBAR still loads.
  EXPECT_TRUE(LoadBytes(enc.bytes).r.ok);

  const auto old = tralvo::EncodeModule(JoinCrLf(Replace(GoodModule(), "0.5", "0.4")));
  const auto l = LoadBytes(old.bytes);
  EXPECT_FALSE(l.r.ok);
  ASSERT_EQ(l.r.notices.size(), 1u);
  // The product and version are still checked, but refusal is one message box instead of the
  // debugger report.
  EXPECT_EQ(l.r.notices[0], (Notice{Notice::Kind::MessageBox, "$WBad file",
                                    "This LNG file is for Tralvo v0.4 (must be: v0.5)", 0}));
}

TEST(ModuleLoad, BrokenCompiledModuleIsReadAsSource) {
  auto enc = tralvo::EncodeModule(JoinCrLf(GoodModule()));
  enc.bytes.resize(enc.bytes.size() / 2);
  // Half an encoded module is read as source, where its bytes give no product entry, so the report
  // says it is not a language module.
  const auto l = LoadBytes(enc.bytes);
  EXPECT_FALSE(l.r.ok);
  EXPECT_TRUE(l.r.source);
  EXPECT_EQ(ReportBox(l.r).text,
            "ERRORS FOUND!\n-(Error) This is not a language module for Tralvo v0.5");
}

TEST(ModuleLoad, CompiledTextIsCutAtNul) {
  // A writer refuses NUL, so encode a stand-in byte and turn its symbol into NUL.
  const std::string text = JoinCrLf(GoodModule()) + "\x01[TargetVersion]\r\n0.4\r\n";
  auto enc = tralvo::EncodeModule(text);
  ASSERT_TRUE(enc.ok) << enc.error;
  const int n = static_cast<unsigned char>(enc.bytes[1]);
  for (int i = 0; i < n; ++i)
    if (enc.bytes[12 + i] == '\x01') enc.bytes[12 + i] = '\0';
  const auto l = LoadBytes(enc.bytes);
  EXPECT_TRUE(l.r.ok);
  // The NUL cut comes before the appended 0.4 version entry, so loading succeeds and the last line
  // is END.
  EXPECT_EQ(l.r.lines.back(), "\xA7" "END");
}

TEST(ModuleLoad, OtherIdentityCanBeChecked) {
  TempFolder dir;
  const std::string path = dir.Write("x.lng", JoinCrLf(Replace(Replace(GoodModule(), "Tralvo", "Other"), "0.5", "2.0")));
  tralvo::TACmp codec;
  // Product Other at 2.0 loads when that pair is the identity checked.
  EXPECT_TRUE(tralvo::LoadModuleFile("x", path, {"Other", "2.0"}, codec, tralvo::DefaultCodePage()).ok);
}

TEST(FileSize, MissingIsZero) {
  TempFolder dir;
  // A missing file reports size 0, the same as an empty one.
  EXPECT_EQ(tralvo::FileSizeOf(dir.Path("none.lng")), 0);
  EXPECT_EQ(tralvo::FileSizeOf(dir.Write("a.lng", "abc")), 3);
}

}  // namespace
