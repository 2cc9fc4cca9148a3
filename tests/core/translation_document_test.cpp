// Names, questions and file bytes of the translation document; the shell's
// failure messages.
#include <gtest/gtest.h>

#include "text/lng_lines.h"
#include "io/shell_failures.h"
#include "document/document_rules.h"
#include "text/code_page.h"

namespace {

using tralvo::LineEnd;

TEST(TranslationNames, UnnamedAndSaveAsProposal) {
  EXPECT_TRUE(tralvo::IsUnnamedTranslation(""));
  EXPECT_TRUE(tralvo::IsUnnamedTranslation("*New Translation"));
  // The unnamed marker matches only in its exact letter case; a lower-case spelling counts as a
  // real path.
  EXPECT_FALSE(tralvo::IsUnnamedTranslation("*new translation"));
  EXPECT_FALSE(tralvo::IsUnnamedTranslation("/w/de.txt"));

  // An unnamed translation is proposed as mylanguage.txt in the original's folder; with no
  // original path the bare name is proposed, and a named translation keeps its own path.
  EXPECT_EQ(tralvo::ProposedSaveAsName("*New Translation", "/w/orig/en.txt"), "/w/orig/mylanguage.txt");
  EXPECT_EQ(tralvo::ProposedSaveAsName("", ""), "mylanguage.txt");
  EXPECT_EQ(tralvo::ProposedSaveAsName("/w/de.txt", "/w/orig/en.txt"), "/w/de.txt");
  // A translation that is still the original's own file is never saved
  // over it: Save asks for a name as for a new translation.
  EXPECT_EQ(tralvo::ProposedSaveAsName("/w/orig/en.txt", "/w/orig/en.txt", true), "/w/orig/mylanguage.txt");
  // The second argument marks a translation that is still the original's own file; with it set,
  // even a real path makes Save ask for a name.
  EXPECT_TRUE(tralvo::SaveAsksForName("/w/orig/en.txt", true));
  EXPECT_TRUE(tralvo::SaveAsksForName("*New Translation", false));
  EXPECT_FALSE(tralvo::SaveAsksForName("/w/de.txt", false));
}

// Each case pairs the path chosen with the name saved. ".txt" is added unless the last path part
// already ends in it, compared without letter case; a dot in a folder name, a trailing dot or a
// later extension does not count.
TEST(TranslationNames, TxtExtensionRule) {
  struct Case {
    const char* chosen;
    const char* name;
  } cases[] = {
      {"/w/french", "/w/french.txt"},           {"/w/french.lng", "/w/french.lng.txt"},
      {"/w/french.TXT", "/w/french.TXT"},       {"/w/french.txt", "/w/french.txt"},
      {"/w/a.b/french", "/w/a.b/french.txt"},   {"/w/french.txt.bak", "/w/french.txt.bak.txt"},
      {"/w/.txt", "/w/.txt"},                   {"/w/french.", "/w/french..txt"},
  };
  // Streaming the chosen path names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(tralvo::WithTxtExtension(c.chosen), c.name) << c.chosen;
}

// The question quotes the name and puts the given question on the next line; each load or save
// error carries its own code prefix.
TEST(TranslationTexts, QuestionAndErrors) {
  EXPECT_EQ(tralvo::SaveChangesQuestion("*New Translation", "not saved. Save Changes?"),
            "\"*New Translation\"\nnot saved. Save Changes?");
  EXPECT_EQ(tralvo::OriginalLoadError("/w/x.txt"), "E01: cannot load /w/x.txt");
  EXPECT_EQ(tralvo::TranslationLoadError("/w/x.txt"), "E02: cannot load /w/x.txt");
  EXPECT_EQ(tralvo::TranslationSaveError("/w/x.txt"), "E03: Cannot save the file\n\"/w/x.txt\"");
  const std::string why = tralvo::UnencodableCharacterProblem(tralvo::DefaultCodePage(), 12, 5, U'\u0416');
  // rfind from position 0 checks a prefix: the message must begin with this sentence, whatever
  // follows it.
  EXPECT_EQ(why.rfind("Line 12, column 5 holds the character U+0416,", 0), 0u) << why;
  // A character beyond four hex digits is shown with all five.
  EXPECT_NE(tralvo::UnencodableCharacterProblem(tralvo::DefaultCodePage(), 1, 1, U'\U0001F600').find("U+1F600"), std::string::npos);
}

// The begin marker counts only as a whole line: a blank before or after it rejects it, letter case
// does not, and an empty list has none.
TEST(OriginalChecks, BeginLineIsWholeLineIgnoringCase) {
  using V = std::vector<std::string_view>;
  // The marker byte is a separate literal because a hex escape is greedy and would swallow the
  // following hex letters B and E.
  EXPECT_TRUE(tralvo::HasBeginLine(tralvo::DefaultCodePage(), V{"x", "\xA7" "BEGIN"}));
  EXPECT_TRUE(tralvo::HasBeginLine(tralvo::DefaultCodePage(), V{"\xA7" "begin"}));
  EXPECT_FALSE(tralvo::HasBeginLine(tralvo::DefaultCodePage(), V{" \xA7" "BEGIN"}));
  EXPECT_FALSE(tralvo::HasBeginLine(tralvo::DefaultCodePage(), V{"\xA7" "BEGIN "}));
  EXPECT_FALSE(tralvo::HasBeginLine(tralvo::DefaultCodePage(), V{}));
}

// The result is the number of the first line holding a NUL byte, counted from 1, or nullopt when
// there is none; "\r\n", a lone "\n" and a lone "\r" each end a line.
TEST(OriginalChecks, NulByteLineNumber) {
  using namespace std::string_literals;
  EXPECT_EQ(tralvo::LineWithNul("abc\r\ndef"), std::nullopt);
  // The s suffix keeps the NUL in the string; a plain literal would stop before it and look empty.
  EXPECT_EQ(tralvo::LineWithNul("\0"s), 1);
  EXPECT_EQ(tralvo::LineWithNul("a\r\nb\nc\rd\0"s), 4);
  EXPECT_EQ(tralvo::LineWithNul("a\r\n\0"s), 2);
}

// Only the file whose breaks are all "\n" gives LF; mixed breaks, a lone "\r", no break at all and
// an empty file give CRLF.
TEST(TranslationFile, LineEndOfTheFileRead) {
  EXPECT_EQ(tralvo::LineEndOfFile("a\nb\n"), LineEnd::Lf);
  EXPECT_EQ(tralvo::LineEndOfFile("a\r\nb\r\n"), LineEnd::CrLf);
  EXPECT_EQ(tralvo::LineEndOfFile("a\nb\r\n"), LineEnd::CrLf);
  EXPECT_EQ(tralvo::LineEndOfFile("a\rb"), LineEnd::CrLf);
  EXPECT_EQ(tralvo::LineEndOfFile("no break"), LineEnd::CrLf);
  EXPECT_EQ(tralvo::LineEndOfFile(""), LineEnd::CrLf);
}

// Every break form in the pane becomes the chosen one, a last line without a break gets one, and
// an empty pane stays empty.
TEST(TranslationFile, EveryLineEndsWithTheChosenBreak) {
  struct Case {
    const char* pane;
    LineEnd end;
    const char* file;
  } cases[] = {
      {"a\r\nb", LineEnd::CrLf, "a\r\nb\r\n"},     {"a\r\nb\r\n", LineEnd::CrLf, "a\r\nb\r\n"},
      {"a\nb\rc", LineEnd::CrLf, "a\r\nb\r\nc\r\n"}, {"a\r\nb\r\n", LineEnd::Lf, "a\nb\n"},
      {"a\r\n\r\n", LineEnd::CrLf, "a\r\n\r\n"},   {"", LineEnd::CrLf, ""},
      {"\r\n", LineEnd::Lf, "\n"},                 {"x", LineEnd::Lf, "x\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tralvo::TranslationFileBytes(c.pane, c.end), c.file) << c.pane;
}

TEST(TranslationFile, EveryOtherByteIsWrittenAsItIs) {
  std::string line;
  // Every byte value from 1 to 255 except the two break bytes goes on one line, so the writer must
  // pass each of them through unchanged.
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') line += static_cast<char>(b);
  const std::string file = line + "\r\n" + line + "\r\n";
  EXPECT_EQ(tralvo::TranslationFileBytes(file, LineEnd::CrLf), file);
  // Reading the file back with the loaders' split gives the same lines.
  EXPECT_EQ(tralvo::SplitLines(file), (std::vector<std::string>{line, line}));
}

}  // namespace

namespace {

// Not-found messages name the target and put the folder in parentheses; each code in the silent
// list gives nullopt, so nothing is shown.
TEST(ShellFailures, TableMessagesNameTargetAndFolder) {
  EXPECT_EQ(tralvo::ShellFailureMessage(2, "null.htm", "/home/a"), "null.htm not found (/home/a)");
  EXPECT_EQ(tralvo::ShellFailureMessage(31, "x.xyz", "/"),
            "There is no application associated with the given filename extension.");
  EXPECT_EQ(tralvo::ShellFailureMessage(5, "/x", "/"), "The operating system denied access to /x");
  // Codes 0 and 8 give one and the same message.
  EXPECT_EQ(tralvo::ShellFailureMessage(0, "", ""), tralvo::ShellFailureMessage(8, "", ""));
  for (int silent : {1, 4, 32, 33})
    EXPECT_EQ(tralvo::ShellFailureMessage(silent, "t", "/"), std::nullopt) << silent;
}

// No program took the target: a missing web browser or mail program is
// named in plain words; other documents keep the shell's text.
TEST(ShellFailures, NoHandlerNamesTheMissingProgram) {
  // Every browser case shares this opening, then names its own target and the advice.
  const std::string kBrowser = "No web browser is set up on this computer, so ";
  const struct {
    std::string target, message;
  } cases[] = {
      {"mailto:team@example.org?subject=translation",
       "No mail program is set up on this computer, so the new mail to team@example.org could not "
       "be started. Set up a default mail program and try again."},
      {"MAILTO:a@b", "No mail program is set up on this computer, so the new mail to a@b could not "
                     "be started. Set up a default mail program and try again."},
      {"https://example.org/", kBrowser + "https://example.org/ could not be shown. Set up a "
                                          "default web browser and try again."},
      {"http://x", kBrowser + "http://x could not be shown. Set up a default web browser and try again."},
      {"prehelp.htm", kBrowser + "prehelp.htm could not be shown. Set up a default web browser and try again."},
      {"/p/help.HTML", kBrowser + "/p/help.HTML could not be shown. Set up a default web browser and try again."},
      {"notes.xyz", "There is no application associated with the given filename extension."},
  };
  // A mailto target is named by its address alone, without the query and whatever the scheme's
  // case; http and https URLs and .htm or .html files in any letter case are named in full; other
  // targets keep the shell's text.
  for (const auto& c : cases) EXPECT_EQ(tralvo::NoHandlerMessage(c.target), c.message) << c.target;
}

}  // namespace
