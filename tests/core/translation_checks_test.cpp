// The translation checks: one table of (original entry, translation entry,
// expected findings) per check, the ignore remark, the Text-ID checks, and
// the incremental re-check, which must always agree with a full check.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "checks/entry_checks.h"
#include "checks/lint_report.h"
#include "checks/text_scan.h"
#include "checks/translation_checks.h"
#include "checks/unheld_characters.h"
#include "text/lng_lines.h"
#include "checks/missing_ids.h"
#include "index/text_id_index.h"

namespace tralvo {
namespace {

// A file around the given entry lines: frame lines, product and version.
std::string FileWith(const std::vector<std::string>& entry) {
  std::string s = "\xA7" "BEGIN\r\n[TargetProduct]\r\nTralvo\r\n[TargetVersion]\r\n0.5\r\n";
  for (const auto& l : entry) s += l + "\r\n";
  return s + "\xA7" "END\r\n";
}
constexpr int kFirstEntryLine = 6;  // 1-based line of the first given line

// "check@line" for each finding, lines counted from the first given line.
std::vector<std::string> Found(const std::vector<std::string>& original,
                               const std::vector<std::string>& translation, const std::string& only) {
  CheckOptions options;
  options.only = {only};
  TranslationChecks checks(options);
  checks.SetOriginal(FileWith(original));
  checks.SetTranslation(FileWith(translation));
  std::vector<std::string> out;
  for (const Finding& f : checks.Findings())
    out.push_back(std::string(f.check) + "@" + std::to_string(f.line - kFirstEntryLine + 1));
  return out;
}

struct Case {
  const char* name;
  std::string check;
  std::vector<std::string> original, translation;
  std::vector<std::string> expected;
};

class EntryCheckTable : public ::testing::TestWithParam<Case> {};

TEST_P(EntryCheckTable, ReportsExactlyTheExpectedFindings) {
  const Case& c = GetParam();
  EXPECT_EQ(Found(c.original, c.translation, c.check), c.expected) << c.name;
}

const Case kCases[] = {
    // Untranslated: identical text counts only where there are letters to translate.
    {"same text", "untranslated", {"[A]", "Open file"}, {"[A]", "Open file"}, {"untranslated@2"}},
    {"translated", "untranslated", {"[A]", "Open file"}, {"[A]", "Apri file"}, {}},
    {"no letters", "untranslated", {"[A]", "-", "[B]", "100"}, {"[A]", "-", "[B]", "100"}, {}},
    {"address only", "untranslated", {"[A]", "http://x.org", "[B]", "me@x.org"},
     {"[A]", "http://x.org", "[B]", "me@x.org"}, {}},
    {"place marker only", "untranslated", {"[A]", "%s: %d"}, {"[A]", "%s: %d"}, {}},
    {"empty translation", "untranslated", {"[A]", "Open file", "[B]", "x"}, {"[A]", "", "[B]", "y"}, {"untranslated@1"}},
    {"empty where nothing needs translating", "untranslated", {"[A]", "-", "[B]", "x"}, {"[A]", "", "[B]", "y"}, {}},
    // Item lines.
    {"bar lost", "item-bar", {"[DESCRIPTION]", "About|What it does"}, {"[DESCRIPTION]", "Info"}, {"item-bar@2"}},
    {"bar added to an item entry", "item-bar", {"[SPD:Btn]", "Hint"}, {"[SPD:Btn]", "a|b"}, {"item-bar@2"}},
    {"bar in a message is text", "item-bar", {"[A]", "one"}, {"[A]", "a|b"}, {}},
    {"hint of 257", "hint-length", {"[SPD:Btn]", "|x"}, {"[SPD:Btn]", "|" + std::string(257, 'x')},
     {"hint-length@2"}},
    {"hint of 256", "hint-length", {"[SPD:Btn]", "|x"}, {"[SPD:Btn]", "|" + std::string(256, 'x')}, {}},
    {"menu line missing", "item-count", {"[MAINMENU]", "&File", "[>==]", "&Edit", "&Undo"},
     {"[MAINMENU]", "&File", "[>==]", "&Modifica"}, {"item-count@1"}},
    {"menu remarks do not count", "item-count", {"[MAINMENU]", "&File", "[>==]", "&Edit"},
     {"[MAINMENU]", "&File", "&Modifica", ""}, {}},
    {"?MENU line added", "item-count", {"[?MENU]", "a|b", "c|d"}, {"[?MENU]", "a|b", "c|d", "e|f"},
     {"item-count@1"}},
    {"all-bar entry", "item-count", {"[X]", "a|b", "c|d"}, {"[X]", "a|b"}, {"item-count@1"}},
    // Accelerators.
    {"accelerator lost", "accelerator", {"[A]", "&Open|Opens"}, {"[A]", "Apri|Apre"}, {"accelerator@2"}},
    {"two accelerators", "accelerator", {"[A]", "&Open"}, {"[A]", "&Ap&ri"}, {"accelerator@2"}},
    {"&& is no accelerator", "accelerator", {"[A]", "Q&&A"}, {"[A]", "D&&R"}, {}},
    {"moved accelerator", "accelerator", {"[A]", "&Open"}, {"[A]", "Ap&ri"}, {}},
    {"menu bar clash", "accelerator-clash", {"[MAINMENU]", "&File", "[>=]", "&Edit"},
     {"[MAINMENU]", "&File", "[>=]", "&Finestra"}, {"accelerator-clash@4"}},
    {"same letter in different menus", "accelerator-clash", {"[MAINMENU]", "&File", "&Open", "[>=]", "&Edit", "&Undo"},
     {"[MAINMENU]", "&File", "&Apri", "[>=]", "&Modifica", "&Annulla"}, {}},
    {"clash inside one menu", "accelerator-clash", {"[MAINMENU]", "&File", "&Open", "&Save"},
     {"[MAINMENU]", "&File", "&Apri", "S&alva"}, {"accelerator-clash@4"}},
    {"clash the original has too", "accelerator-clash", {"[MAINMENU]", "&File", "&Open", "&Old"},
     {"[MAINMENU]", "&File", "&Apri", "&Antico"}, {}},
    // Only an earlier item whose original letter differs counts, and a
    // later one is still found after such a pair.
    {"clash after a shared letter", "accelerator-clash", {"[MAINMENU]", "&File", "&Open", "&Old", "&Quit"},
     {"[MAINMENU]", "&File", "&Apri", "&Antico", "&Abbandona"}, {"accelerator-clash@5"}},
    {"clash with the second of a letter", "accelerator-clash", {"[MAINMENU]", "&File", "&Open", "&Print", "&Other"},
     {"[MAINMENU]", "&File", "&Apri", "&Anteprima", "&Altro"}, {"accelerator-clash@4", "accelerator-clash@5"}},
    {"an original without a letter", "accelerator-clash", {"[MAINMENU]", "&File", "Open", "&Save"},
     {"[MAINMENU]", "&File", "&Apri", "&Archivia"}, {"accelerator-clash@4"}},
    // Place markers, addresses, tags.
    {"marker changed", "placeholders", {"[A]", "%d of %s"}, {"[A]", "%d di %d"}, {"placeholders@2"}},
    {"markers reordered", "placeholders", {"[A]", "%1 of %2"}, {"[A]", "%2 di %1"}, {}},
    {"percent sign", "placeholders", {"[A]", "100%% done"}, {"[A]", "fatto al 100%%"}, {}},
    // A "%" before a blank or a letter that is no conversion is a percent sign.
    {"percent before a blank", "placeholders", {"[A]", "Completed 100% of the files"},
     {"[A]", "Termin\xE9 \xE0 100 % des fichiers"}, {}},
    {"percent before a word", "placeholders", {"[A]", "100% wrong"}, {"[A]", "100% falsch"}, {}},
    {"marker beside a percent sign", "placeholders", {"[A]", "%d% done"}, {"[A]", "%d %% fatto"}, {}},
    {"flags, width and precision count", "placeholders", {"[A]", "%-5.2f"}, {"[A]", "%5.2f"}, {"placeholders@2"}},
    {"length counts", "placeholders", {"[A]", "%ld files"}, {"[A]", "%d file"}, {"placeholders@2"}},
    {"positional and plain are one set", "placeholders", {"[A]", "%s of %d"}, {"[A]", "%2$d di %1$s"}, {}},
    {"positional changed", "placeholders", {"[A]", "%s of %d"}, {"[A]", "%2$s di %1$d"}, {"placeholders@2"}},
    {"plain reordered", "placeholders", {"[A]", "%s of %d"}, {"[A]", "%d di %s"}, {"placeholders@2"}},
    {"marker dropped", "placeholders", {"[A]", "%s of %d"}, {"[A]", "%s"}, {"placeholders@2"}},
    // .NET and Python braces.
    {"brace dropped", "placeholders", {"[A]", "File {0} of {1}"}, {"[A]", "File {1}"}, {"placeholders@2"}},
    {"braces reordered", "placeholders", {"[A]", "{0} of {1}"}, {"[A]", "{1} di {0}"}, {}},
    {"named brace renamed", "placeholders", {"[A]", "Hello {name}"}, {"[A]", "Ciao {nome}"}, {"placeholders@2"}},
    {"brace with a format", "placeholders", {"[A]", "{0:N2} MB"}, {"[A]", "{0} MB"}, {"placeholders@2"}},
    {"doubled braces are braces", "placeholders", {"[A]", "{{0}} set"}, {"[A]", "{{0}} insieme"}, {}},
    {"a brace with blanks is text", "placeholders", {"[A]", "{ a b }"}, {"[A]", "x"}, {}},
    {"url kept", "urls", {"[A]", "See http://x.org/a."}, {"[A]", "Vedi http://x.org/a"}, {}},
    {"url lost", "urls", {"[A]", "See http://x.org/a"}, {"[A]", "Vedi x.org"}, {"urls@2"}},
    {"mail lost", "urls", {"[A]", "Write to me@x.org"}, {"[A]", "Scrivi a noi"}, {"urls@2"}},
    {"tag lost", "html", {"[HH:TEXT]", "<b>bold</b>"}, {"[HH:TEXT]", "grassetto"}, {"html@2"}},
    {"bad nesting", "html", {"[HH:TEXT]", "<b><i>x</i></b>"}, {"[HH:TEXT]", "<b><i>x</b></i>"}, {"html@2"}},
    {"tags over lines", "html", {"[HH:TEXT]", "<ul>", "<li>a", "</ul>"}, {"[HH:TEXT]", "<ul>", "<li>b", "</ul>"}, {}},
    // Only real tags: element names, or names with a closing partner.
    {"a word in angle brackets", "html", {"[A]", "<none>"}, {"[A]", "<aucun>"}, {}},
    {"a file name in angle brackets", "html", {"[HH:TEXT]", "<b>x</b> <file name>"}, {"[HH:TEXT]", "<b>y</b> <nome file>"}, {}},
    {"a tag with its partner", "html", {"[A]", "<key>a</key>"}, {"[A]", "a"}, {"html@2"}},
    {"tag added where the original has none", "html", {"[A]", "Hello"}, {"[A]", "Bonjour<br>"}, {"html@2"}},
    {"tag added in a help page", "html", {"[HH:TEXT]", "Hello"}, {"[HH:TEXT]", "<i>Bonjour</i>"}, {"html@2"}},
    {"link kept", "html", {"[HH:TEXT]", "<a href=\"a.htm\">A</a> <img src='p.png'>"},
     {"[HH:TEXT]", "<a href=\"a.htm\">B</a> <img src='p.png'>"}, {}},
    {"link changed", "html", {"[HH:TEXT]", "<a href=\"a.htm\">A</a>"}, {"[HH:TEXT]", "<a href=\"b.htm\">A</a>"}, {"html@2"}},
    {"picture changed", "html", {"[HH:TEXT]", "<img src=p.png>"}, {"[HH:TEXT]", "<img src=q.png>"}, {"html@2"}},
    // Blanks and punctuation.
    {"trailing blank lost", "whitespace", {"[A]", "Name: "}, {"[A]", "Nome:"}, {"whitespace@2"}},
    {"leading blank added", "whitespace", {"[A]", "Name"}, {"[A]", " Nome"}, {"whitespace@2"}},
    {"double blank", "double-space", {"[A]", "a b"}, {"[A]", "a  b"}, {"double-space@2"}},
    {"end punctuation", "end-punctuation", {"[A]", "Save?", "[B]", "Wait..."}, {"[A]", "Salvare", "[B]", "Attendi\x85"},
     {"end-punctuation@2"}},
    {"repeated word", "repeated-word", {"[A]", "the file"}, {"[A]", "il il file"}, {"repeated-word@2"}},
    {"repeated in the original too", "repeated-word", {"[A]", "bye bye"}, {"[A]", "ciao ciao"}, {}},
    // Code page.
    {"unassigned byte", "codepage", {"[A]", "x"}, {"[A]", "a\x81"}, {"codepage@2"}},
    {"utf-8 text", "codepage", {"[A]", "x"}, {"[A]", "Citt\xC3\xA0"}, {"codepage@2"}},
    {"windows-1252 text", "codepage", {"[A]", "x"}, {"[A]", "Citt\xE0 \x80"}, {}},
    {"control bytes are characters", "codepage", {"[A]", "x"}, {"[A]", "a\x01\tb\x1F\x7F \xE0"}, {}},
    // Review marks of the translation update.
    {"review mark", "review", {"[A]", "x"}, {"[>tralvo:review changed]", "[A]", "y"}, {"review@1"}},
    {"review mark with the old text", "review", {"[A]", "x"},
     {"[>tralvo:review changed: was \"Delete \\\"it\\\"\"]", "[A]", "y"}, {"review@1"}},
    // Product and version.
    {"version", "target", {"[B]", "x"}, {"[B]", "x"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Checks, EntryCheckTable, ::testing::ValuesIn(kCases));

// Where both sides' texts are the same, the entry checks run only the
// checks of the translation's own lines; the findings must be those of
// every check. Each side of every case above is checked against itself,
// every case's pair as it is, and pairs whose texts are the same while the
// lines around them differ (remarks among menu items, marks above).
TEST(EntryChecks, SameTextGivesTheFindingsOfEveryCheck) {
  using Lines = std::vector<std::string>;
  std::vector<std::pair<Lines, Lines>> pairs = {
      {{"[MAINMENU]", "&File", "&Open", "[>=]", "&Edit", "&Exit"}, {"[MAINMENU]", "&File", "&Open", "&Edit", "[>=]", "&Exit"}},
      {{"[MAINMENU]", "&File", "&Open", "&Old"}, {"[MAINMENU]", "&File", "[>=]", "&Open", "&Old"}},
      {{"[A]", "Open"}, {"[>tralvo:ignore untranslated]", "[A]", "Open"}},
      {{"[A]", "Open"}, {"[>tralvo:review reused]", "[A]", "Open"}},
      {{"[SPD:Btn]", "x|" + std::string(300, 'y')}, {"[SPD:Btn]", "x|" + std::string(300, 'y')}},
      {{"[A]", "Citt\xC3\xA0 a\x81"}, {"[A]", "Citt\xC3\xA0 a\x81"}},
      {{"[TargetVersion]", "1"}, {"[TargetVersion]", "1"}},
  };
  for (const Case& c : kCases) {
    pairs.emplace_back(c.original, c.original);
    pairs.emplace_back(c.translation, c.translation);
    pairs.emplace_back(c.original, c.translation);
  }
  const auto segments = [](const LineTable& lines) {
    std::vector<Segment> all;
    ForEachSegment(DefaultCodePage(), lines, 0, static_cast<int>(lines.size()), [&](const Segment& s) { all.push_back(s); });
    return all;
  };
  const auto brief = [](const std::vector<Finding>& found) {
    std::vector<std::string> out;
    for (const Finding& f : found)
      out.push_back(std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) + " " +
                    std::string(SeverityName(f.severity)) + " " + f.message + " [" + f.textId + "]");
    return out;
  };
  int same = 0;
  for (const auto& [original, translation] : pairs) {
    const LineTable o(FileWith(original)), t(FileWith(translation));
    const std::vector<Segment> os = segments(o), ts = segments(t);
    ASSERT_EQ(os.size(), ts.size()) << ::testing::PrintToString(translation);
    for (std::size_t i = 0; i < ts.size(); ++i) {
      if (!ts[i].IsEntry()) continue;
      const EntrySide oSide{o, os[i]}, tSide{t, ts[i]};
      EntryResult skip, compare;
      CheckEntry(&oSide, tSide, CheckOptions{}, skip, EntryCheckMode::SkipSameText);
      CheckEntry(&oSide, tSide, CheckOptions{}, compare, EntryCheckMode::Compare);
      EXPECT_EQ(brief(skip.findings), brief(compare.findings)) << ::testing::PrintToString(translation);
      EXPECT_EQ(skip.translated, compare.translated) << ::testing::PrintToString(translation);
      same += !skip.translated;
    }
  }
  EXPECT_GT(same, 10);  // the shortcut was taken
}

TEST(TranslationChecks, TargetVersionMustStayExactly) {
  CheckOptions options;
  options.only = {"target"};
  TranslationChecks checks(options);
  checks.SetOriginal(FileWith({}));
  std::string tr = FileWith({});
  tr.replace(tr.find("0.5"), 3, "0.5 ");
  checks.SetTranslation(tr);
  ASSERT_EQ(checks.Findings().size(), 1u);
  EXPECT_EQ(checks.Findings()[0].line, 5);
}

TEST(TranslationChecks, IgnoreRemarkSwitchesOneCheckOffForOneEntry) {
  CheckOptions options;
  options.only = {"untranslated", "end-punctuation"};
  TranslationChecks checks(options);
  checks.SetOriginal(FileWith({"[A]", "Text.", "[B]", "Text."}));
  checks.SetTranslation(FileWith({"[>tralvo:ignore untranslated]", "[A]", "Text.", "[B]", "Text"}));
  const auto f = checks.Findings();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].check, "end-punctuation");
  EXPECT_EQ(f[0].textId, "B");
  // The ignored entry counts as translated.
  EXPECT_EQ(checks.GetProgress().translated, 4);  // product, version, A, B
  EXPECT_EQ(checks.StateOf("a"), IdState::Done);
  EXPECT_EQ(checks.StateOf("B"), IdState::HasFindings);
}

TEST(TranslationChecks, TextIdChecks) {
  TranslationChecks checks;
  checks.SetOriginal(FileWith({"[AA]", "a", "[BB]", "b"}));
  std::string tr = "[TargetProduct]\r\nTralvo\r\n[TargetVersion]\r\n0.5\r\n[aa]\r\nx\r\n[CC]\r\nc\r\n[AA]\r\ny\r\n";
  checks.SetTranslation(tr);
  std::vector<std::string> got;
  for (const Finding& f : checks.Findings())
    got.push_back(std::string(f.check) + "@" + std::to_string(f.line) + (f.inOriginal ? "o" : ""));
  // On the first line the module check does not see [TargetProduct].
  EXPECT_EQ(got, (std::vector<std::string>{"missing-id@8o", "frame-lines@1", "target@1", "obsolete-id@7",
                                           "duplicate-id@9", "frame-lines@10"}));
  EXPECT_EQ(checks.StateOf("BB"), IdState::Missing);
  const Progress p = checks.GetProgress();
  EXPECT_EQ(p.total, 4);
  EXPECT_EQ(p.translated, 3);
  EXPECT_EQ(p.errors, 4);
  EXPECT_EQ(p.warnings, 2);
}

// The Checks pane and the missing-ID report name the same Text-IDs: those
// of the original's index (lines trimmed first, four characters at least)
// that the translation lacks as a whole line.
struct MissingCase {
  const char* name;
  std::vector<std::string> original, translation;
  std::vector<std::string> missing;  // in the index's order
};

const MissingCase kMissingCases[] = {
    {"plain", {"[AB]", "x", "[CD]", "y"}, {"[AB]", "x"}, {"CD"}},
    {"indented in both", {"  [Indent]", "x"}, {"  [Indent]", "x"}, {"Indent"}},
    {"indented in the translation only", {"[Indent]", "x"}, {"\t[Indent]", "x"}, {"Indent"}},
    {"trailing blank in the original", {"[Blank] ", "x"}, {"[Blank]", "x"}, {}},
    {"no closing bracket", {"[notag] end", "x"}, {"[notag] end", "x"}, {"notag] en"}},
    {"bracket inside", {"[notag] end]", "x"}, {"x"}, {"notag] end"}},
    {"one-character ID", {"[A]", "x"}, {"x"}, {}},
    {"in the readme of both", {"[README]", "r", "[InReadme]"}, {"[README]", "r", "[inreadme]"}, {}},
    {"in the original's readme only", {"[README]", "r", "[InReadme]"}, {"[README]", "r"}, {"InReadme"}},
    {"letter case ignored", {"[Mixed]", "x"}, {"[MIXED]", "y"}, {}},
};

TEST(TranslationChecks, MissingIdsAgreeWithTheMissingIdReport) {
  for (const MissingCase& c : kMissingCases) {
    SCOPED_TRACE(c.name);
    const std::string original = FileWith(c.original), translation = FileWith(c.translation);
    TranslationChecks checks;
    checks.SetPair(original, translation);
    // The figures count the missing Text-IDs with the other errors.
    const auto missingAndOthers = [&checks] {
      std::vector<std::string> missing;
      int others = 0;
      for (const Finding& f : checks.Findings()) {
        if (f.check == "missing-id") missing.push_back(f.textId);
        else others += f.severity == Severity::Error;
      }
      EXPECT_EQ(checks.GetProgress().errors, static_cast<int>(missing.size()) + others);
      return missing;
    };
    EXPECT_EQ(missingAndOthers(), c.missing);

    const MissingIdReport report = CheckMissingIds(DefaultCodePage(), BuildTextIdIndex(DefaultCodePage(), SplitLineViews(original)),
                                                   SplitLineViews(translation), "H", "none");
    EXPECT_EQ(report.missing, static_cast<int>(c.missing.size()));
    for (const std::string& id : c.missing) EXPECT_NE(report.text.find("[" + id + "]\n"), std::string::npos) << id;

    // Typing the missing line in makes the finding go, as a full check would.
    if (c.missing.empty()) continue;
    std::vector<std::string> added;
    for (const std::string& id : c.missing) added.push_back("[" + id + "]");
    checks.ReplaceLines(1, 0, added);
    EXPECT_EQ(missingAndOthers(), std::vector<std::string>{});
  }
}

TEST(TranslationChecks, ReadmeReadsOnOverBracketLines) {
  TranslationChecks checks;
  checks.SetOriginal(FileWith({"[README]", "Read", "[not an id]", "more"}));
  checks.SetTranslation(FileWith({"[README]", "Leggi", "[not an id]", "altro"}));
  EXPECT_TRUE(checks.Findings().empty());
}

TEST(TranslationChecks, ProgressText) {
  Progress p{1234, 5000, 3, 12, 0};
  EXPECT_EQ(ProgressText(DefaultCodePage(), p), "1,234 of 5,000 translated (24.7%) \xB7 3 errors \xB7 12 warnings");
  EXPECT_EQ(ProgressText(DefaultCodePage(), Progress{1, 1, 1, 1, 0}), "1 of 1 translated (100.0%) \xB7 1 error \xB7 1 warning");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
  // A module's wording: figures in any order, a "%" of its own kept, and a
  // figure is not read again as a marker.
  ProgressWording it{"%3% (%1/%2) tradotti", "%1 errore", "%1 errori", "%1 avviso", "%1 avvisi"};
  EXPECT_EQ(ProgressText(DefaultCodePage(), p, it), "24.7% (1,234/5,000) tradotti \xB7 3 errori \xB7 12 avvisi");
  EXPECT_EQ(ProgressText(DefaultCodePage(), Progress{1, 1, 1, 1, 0}, it), "100.0% (1/1) tradotti \xB7 1 errore \xB7 1 avviso");
  EXPECT_EQ(ProgressText(DefaultCodePage(), Progress{0, 0, 0, 0, 0}, ProgressWording{"%1%%4 %", "e", "%1e", "w", "%1w"}),
            "0%%4 % \xB7 0e \xB7 0w");
}

TEST(TextScan, PlaceMarkersAndAddresses) {
  const auto markers = FindPlaceMarkers("%s %-5.2f %1 %2$s %% %ld 50%");
  EXPECT_EQ(markers, (std::vector<std::string_view>{"%s", "%-5.2f", "%1", "%2$s", "%ld"}));
  const auto addresses = FindAddresses("See https://a.org/x?y=1, www.b.com. Or mail c.d@e.org!");
  EXPECT_EQ(addresses, (std::vector<std::string_view>{"https://a.org/x?y=1", "www.b.com", "c.d@e.org"}));
  EXPECT_FALSE(NeedsTranslation(DefaultCodePage(), "- 100 % http://x.org"));
  EXPECT_TRUE(NeedsTranslation(DefaultCodePage(), "\xE9"));
}

// The incremental re-check must end where a full check of the same text
// ends: the same findings, the same figures, whatever was edited.
std::vector<std::string> Describe(const TranslationChecks& c) {
  std::vector<std::string> out;
  // Asked without the notes, the checks leave out exactly the notes.
  std::size_t serious = 0;
  for (const Finding& f : c.Findings()) serious += f.severity != Severity::Note;
  EXPECT_EQ(c.Findings(Severity::Warning).size(), serious);
  // One at a time (as lint prints them): the same findings in the same order.
  const auto text = [](const Finding& f) {
    return std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) + " " +
           std::string(SeverityName(f.severity)) + " [" + f.textId + "] " + f.message + (f.inOriginal ? " o" : "");
  };
  for (const Severity upTo : {Severity::Note, Severity::Warning}) {
    std::vector<std::string> listed, visited;
    for (const Finding& f : c.Findings(upTo)) listed.push_back(text(f));
    c.ForEachFinding([&](const Finding& f) { visited.push_back(text(f)); }, upTo);
    EXPECT_EQ(visited, listed);
  }
  for (const Finding& f : c.Findings())
    out.push_back(std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) +
                  (f.inOriginal ? "o " : " ") + f.message + " [" + f.textId + "]");
  const Progress p = c.GetProgress();
  out.push_back("progress " + std::to_string(p.translated) + "/" + std::to_string(p.total) + " " +
                std::to_string(p.errors) + " " + std::to_string(p.warnings) + " " + std::to_string(p.notes));
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// A finding with every field, for lists compared without regard to order.
std::string Whole(const Finding& f) {
  return std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) +
         (f.inOriginal ? "o " : " ") + std::string(SeverityName(f.severity)) + " " + f.textId + " " + f.message;
}
std::vector<std::string> Sorted(const std::vector<Finding>& list) {
  std::vector<std::string> out;
  for (const Finding& f : list) out.push_back(Whole(f));
  std::sort(out.begin(), out.end());
  return out;
}

// A list kept by the changes alone, as the window keeps its own.
void Follow(std::vector<Finding>& list, const TranslationChecks& c) {
  const FindingsChange& change = c.LastChange();
  if (change.all) {
    list = c.Findings();
    return;
  }
  for (const Finding& gone : change.removed) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const Finding& f) { return Whole(f) == Whole(gone); });
    ASSERT_NE(at, list.end()) << "removed but never listed: " << Whole(gone);
    list.erase(at);
  }
  for (Finding& f : list)
    if (!f.inOriginal && f.line >= change.shiftFrom) f.line += change.shift;
  list.insert(list.end(), change.added.begin(), change.added.end());
}

// With a readme (which reads on to the end line) and without one (where a
// frame line only bounds the segments next to it); the translation given
// apart, or starting as the original itself (one text and one line table
// for both sides until the first edit).
class IncrementalChecks : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(IncrementalChecks, AgreeWithFullCheck) {
  std::vector<std::string> original = {
      "\xA7" "BEGIN", "[TargetProduct]", "Tralvo", "[TargetVersion]", "0.5", "[A]", "Open file", "",
      "[B]", "&Save|Saves", "", "[C]", "%d items", "", "[MAINMENU]", "&File", "&Open", "[>=]", "&Edit", "",
      "[README]", "Read me", "[x]", "\xA7" "END"};
  const auto [readme, untranslatedStart] = GetParam();
  if (!readme) original.erase(original.end() - 4, original.end() - 1);
  std::vector<std::string> lines = original;
  TranslationChecks live;
  if (untranslatedStart) {
    live.SetPair(Joined(original), Joined(lines));
    ASSERT_TRUE(live.SharesOriginalText());
  } else {
    live.SetOriginal(Joined(original));
    live.SetTranslation(Joined(lines));
  }
  std::vector<Finding> followed = live.Findings();
  // Lines the edits draw from: Text-ID lines (new, existing, duplicate),
  // remarks, marks, texts, frame lines.
  const std::vector<std::string> pool = {"[A]", "[b]", "[D]", "[>tralvo:ignore untranslated]",
                                         "[>tralvo:review changed]", "Apri file", "Open file", "&Salva",
                                         "Salva|Salva", "%s elementi", "", "-", "[>=]", "&Finestra",
                                         "\xA7" "END", "\xA7" "BEGIN", "[README]", "[END_README]", "ciao  ciao"};
  std::mt19937 rng(7);
  for (int step = 0; step < 1000; ++step) {
    const int n = static_cast<int>(lines.size());
    const int first = static_cast<int>(rng() % (n + 1));
    const int removed = std::min(static_cast<int>(rng() % 3), n - first);
    std::vector<std::string> added(rng() % 3);
    for (auto& l : added) l = pool[rng() % pool.size()];
    lines.erase(lines.begin() + first, lines.begin() + first + removed);
    lines.insert(lines.begin() + first, added.begin(), added.end());
    live.ReplaceLines(first, removed, added);

    TranslationChecks full;
    full.SetOriginal(Joined(original));
    full.SetTranslation(Joined(lines));
    ASSERT_EQ(Describe(live), Describe(full)) << "after step " << step;
    for (const char* id : {"A", "B", "C", "MAINMENU"}) ASSERT_EQ(live.StateOf(id), full.StateOf(id)) << id;
    // The changes told lead from the list before to the list after.
    Follow(followed, live);
    ASSERT_EQ(Sorted(followed), Sorted(live.Findings())) << "after step " << step;
    // Each line's findings, as the marks read them, are the list's.
    std::vector<std::vector<Finding>> byLine(lines.size() + 2);
    for (const Finding& f : live.Findings())
      if (!f.inOriginal) byLine[static_cast<std::size_t>(f.line)].push_back(f);
    for (int line = 1; line <= static_cast<int>(lines.size()) + 1; ++line)
      ASSERT_EQ(Sorted(live.FindingsInLines(line, line)), Sorted(byLine[static_cast<std::size_t>(line)]))
          << "line " << line << " after step " << step;
  }
}
// The consistency findings of an entry depend on other entries of the same
// original or translation: an edit of one must bring the others' findings
// up to date, as a full check has them.
TEST(TranslationChecks, ConsistencyAfterEditsAgreesWithFullCheck) {
  const std::vector<std::string> original = {
      "\xA7" "BEGIN", "[A]", "Open file", "[B]", "&Open File", "[C]", "open file", "[D]", "Close", "[E]",
      "Shut", "[F]", "Open file.", "\xA7" "END"};
  std::vector<std::string> lines = original;
  TranslationChecks live;
  live.SetPair(Joined(original), Joined(lines));
  std::vector<Finding> followed = live.Findings();
  const std::vector<std::string> pool = {"Apri file", "&Apri file", "Apri documento", "Chiudi", "Open file",
                                         "[>tralvo:ignore consistency]", "[G]", ""};
  std::mt19937 rng(11);
  bool sawWarning = false, sawNote = false;
  for (int step = 0; step < 600; ++step) {
    // Mostly text lines replaced in place, now and then a line added or taken out.
    const int n = static_cast<int>(lines.size());
    const int first = 1 + static_cast<int>(rng() % static_cast<unsigned>(n - 2));
    const int removed = rng() % 8 == 0 ? 0 : 1;
    std::vector<std::string> added(rng() % 8 == 0 ? 0 : 1);
    for (auto& l : added) l = pool[rng() % pool.size()];
    if (removed && lines[static_cast<std::size_t>(first)].substr(0, 1) == "[") continue;  // keep the Text-IDs
    lines.erase(lines.begin() + first, lines.begin() + first + removed);
    lines.insert(lines.begin() + first, added.begin(), added.end());
    live.ReplaceLines(first, removed, added);
    TranslationChecks full;
    full.SetPair(Joined(original), Joined(lines));
    ASSERT_EQ(Describe(live), Describe(full)) << "after step " << step;
    Follow(followed, live);
    ASSERT_EQ(Sorted(followed), Sorted(live.Findings())) << "after step " << step;
    for (const Finding& f : live.Findings())
      if (f.check == "consistency") (f.severity == Severity::Warning ? sawWarning : sawNote) = true;
  }
  EXPECT_TRUE(sawWarning);
  EXPECT_TRUE(sawNote);
}

// A re-check after an edit works out the edited entries only, so a
// message must not name anything that an edit elsewhere moves (a line).
TEST(TranslationChecks, AClashMessageStaysRightWhenLinesAboveGo) {
  const std::vector<std::string> original = {
      "\xA7" "BEGIN", "[A]", "Open file", "", "[B]", "Save", "", "[MAINMENU]", "&File", "&Open", "&Print", "&Other",
      "\xA7" "END"};
  std::vector<std::string> lines = {
      "\xA7" "BEGIN", "[A]", "Apri file", "", "[B]", "Salva", "", "[MAINMENU]", "&File", "&Apri", "&Anteprima", "&Altro",
      "\xA7" "END"};
  TranslationChecks live;
  live.SetOriginal(Joined(original));
  live.SetTranslation(Joined(lines));
  live.ReplaceLines(1, 3, {});  // entry A goes
  lines.erase(lines.begin() + 1, lines.begin() + 4);
  TranslationChecks full;
  full.SetOriginal(Joined(original));
  full.SetTranslation(Joined(lines));
  EXPECT_EQ(Describe(live), Describe(full));
  std::vector<std::string> messages;
  for (const Finding& f : live.Findings())
    if (std::string(f.check) == "accelerator-clash") messages.push_back(f.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"accelerator \"A\" is also used by \"&Apri\" in [MAINMENU]",
                                                "accelerator \"A\" is also used by \"&Anteprima\" in [MAINMENU]"}));
}

INSTANTIATE_TEST_SUITE_P(TranslationChecks, IncrementalChecks, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "WithReadme" : "WithoutReadme") +
                                  (std::get<1>(info.param) ? "FromTheOriginal" : "");
                         });

// A pair big enough to be read and checked on two threads, with a known
// fault every few entries: each must be reported once, on its own line,
// whichever half of the file it lies in, and the figures must add up.
TEST(TranslationChecks, BigPairOnTwoThreadsFindsEveryFaultOnce) {
  constexpr int kEntries = 9000;
  std::vector<std::string> original = {"\xA7" "BEGIN"}, translation = {"\xA7" "BEGIN"};
  std::vector<std::string> expected;
  int missing = 0, untranslated = 0, itemBars = 0;
  for (int i = 0; i < kEntries; ++i) {
    const std::string id = "[ID_" + std::to_string(i) + "]";
    const std::string text = "Open the file number " + std::to_string(i) + "|Opens it";
    original.insert(original.end(), {id, text, ""});
    if (i % 13 == 0) {
      expected.push_back("missing-id@" + std::to_string(original.size() - 2) + "o");
      ++missing;
      continue;
    }
    translation.push_back(id);
    const std::string line = std::to_string(translation.size() + 1);
    if (i % 7 == 3) {
      translation.push_back(text);
      expected.push_back("untranslated@" + line);
      ++untranslated;
    } else if (i % 11 == 5) {
      translation.push_back("Apri il file numero " + std::to_string(i));
      expected.push_back("item-bar@" + line);
      ++itemBars;
    } else {
      translation.push_back("Apri il file numero " + std::to_string(i) + "|Lo apre");
    }
    translation.push_back("");
  }
  original.push_back("\xA7" "END");
  translation.push_back("\xA7" "END");
  const std::string originalText = Joined(original), translationText = Joined(translation);
  ASSERT_GT(originalText.size() + translationText.size(), 256u * 1024);

  TranslationChecks checks;
  checks.SetPair(originalText, translationText);
  std::vector<std::string> found;
  for (const Finding& f : checks.Findings())
    found.push_back(std::string(f.check) + "@" + std::to_string(f.line) + (f.inOriginal ? "o" : ""));
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  const Progress p = checks.GetProgress();
  EXPECT_EQ(p.total, kEntries);
  EXPECT_EQ(p.translated, kEntries - missing - untranslated);
  EXPECT_EQ(p.errors, missing + itemBars);
  EXPECT_EQ(p.notes, untranslated);
  EXPECT_EQ(checks.StateOf("id_0"), IdState::Missing);
  EXPECT_EQ(checks.StateOf("ID_8998"), IdState::Untranslated);  // 8998 % 7 == 3
  EXPECT_EQ(checks.StateOf("ID_8999"), IdState::Done);

  // The same pair set one file at a time ends the same.
  TranslationChecks oneByOne;
  oneByOne.SetOriginal(originalText);
  oneByOne.SetTranslation(translationText);
  EXPECT_EQ(Describe(oneByOne), Describe(checks));
}

TEST(LintReport, LineAndJsonForms) {
  Finding f{"urls", Severity::Warning, 3, 7, "the address \"x\" \xE0", "A", false};
  EXPECT_EQ(LintLine(DefaultCodePage(), f, "o.lng", "t.lng"), "t.lng:3:7: warning: the address \"x\" \xC3\xA0 [urls]\n");
  EXPECT_EQ(LintJson(DefaultCodePage(), {f}, "o.lng", "t.lng"),
            "[\n  {\"file\": \"t.lng\", \"line\": 3, \"column\": 7, \"severity\": \"warning\", \"check\": "
            "\"urls\", \"id\": \"A\", \"message\": \"the address \\\"x\\\" \xC3\xA0\"}\n]\n");
  EXPECT_EQ(LintJson(DefaultCodePage(), {}, "o", "t"), "[]\n");
}

}  // namespace
}  // namespace tralvo

namespace tralvo {
namespace {

TEST(TranslationChecks, NextPlacesToWorkOnGoRoundTheFile) {
  TranslationChecks checks;
  checks.SetOriginal(FileWith({"[A]", "one", "[B]", "two.", "[C]", "three"}));
  // Lines: 6 [A], 7 one (untranslated), 8 [B], 9 "due" (end punctuation), 10 [C], 11 three.
  checks.SetTranslation(FileWith({"[A]", "one", "[B]", "due", "[C]", "three"}));
  EXPECT_EQ(checks.NextUntranslated(1, true), 7);
  EXPECT_EQ(checks.NextUntranslated(7, true), 11);
  EXPECT_EQ(checks.NextUntranslated(11, true), 7);  // round the end
  EXPECT_EQ(checks.NextUntranslated(9, false), 7);
  EXPECT_EQ(checks.NextUntranslated(7, false), 11);
  EXPECT_EQ(checks.NextFinding(1, true), 9);
  EXPECT_EQ(checks.NextFinding(9, true), 9);  // the only one: found again round the file
  EXPECT_EQ(checks.NextFinding(12, false), 9);
  // Notes only with Severity::Note.
  EXPECT_EQ(checks.Findings(Severity::Warning).size(), 1u);
  EXPECT_EQ(checks.Findings().size(), 3u);
}

}  // namespace
}  // namespace tralvo

#include <filesystem>
#include <fstream>

#include "checks/spelling.h"

namespace tralvo {
namespace {

TEST(TranslationChecks, SpellingWithAHunspellDictionary) {
  const auto folder = std::filesystem::temp_directory_path() / "tralvo-spelling-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "it.aff") << "SET UTF-8\n";
  std::ofstream(folder / "it.dic") << "4\napri\nil\nfile\ncitt\xC3\xA0\n";
  std::string error;
  CheckOptions options;
  options.only = {"spelling"};
  options.speller = SpellChecker::Open((folder / "it").string(), error);
  ASSERT_TRUE(options.speller) << error;
  EXPECT_FALSE(SpellChecker::Open((folder / "none").string(), error));
  EXPECT_NE(error.find("none.aff"), std::string::npos);

  TranslationChecks checks(options);
  checks.SetOriginal(FileWith({"[A]", "&Open the file %s of Tralvo"}));
  // "&" is left out of the word, markers are no words, the original's name stays.
  checks.SetTranslation(FileWith({"[A]", "&Apri il fille %s di Tralvo citt\xE0"}));
  std::vector<std::string> words;
  for (const Finding& f : checks.Findings()) words.push_back(f.message + "@" + std::to_string(f.column));
  EXPECT_EQ(words, (std::vector<std::string>{"unknown word \"fille\"@10", "unknown word \"di\"@19"}));
  // Without a dictionary the check stays off.
  EXPECT_FALSE(CheckOptions{}.Enabled("spelling"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tralvo

#include <iostream>

#include "text/code_page.h"
#include "update/entry_layout.h"

namespace tralvo {
namespace {

TEST(PlaceMarkers, ReadByTheirGrammar) {
  const struct {
    std::string text;
    std::vector<std::string> markers;
  } cases[] = {
      {"100% of the files", {}},
      {"100 % des fichiers", {}},
      {"100%% done", {}},
      {"%s: %d", {"%s", "%d"}},
      {"%-5.2f|%+d|%#x|%05d|%'d", {"%-5.2f", "%+d", "%#x", "%05d", "%'d"}},
      {"%*d %.*s", {"%*d", "%.*s"}},
      {"%ld %lld %hhu %zu %Lf", {"%ld", "%lld", "%hhu", "%zu", "%Lf"}},
      {"%2$s %1$d", {"%2$s", "%1$d"}},
      {"%0:s", {"%0:s"}},
      {"%1 of %2", {"%1", "%2"}},
      {"%1: file", {"%1"}},
      {"%3%)", {"%3"}},
      {"% d %y %", {}},
      {"{0} {name} {1:N2} {2,5}", {"{0}", "{name}", "{1:N2}", "{2,5}"}},
      {"{{0}} { x } {} {a b}", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> found;
    for (std::string_view m : FindPlaceMarkers(c.text)) found.emplace_back(m);
    EXPECT_EQ(found, c.markers) << c.text;
  }
}

TEST(TranslationChecks, CodePageFindingNamesTheDocumentsCodePage) {
  const struct {
    int codePage;
    std::string line;
    std::string message;
  } cases[] = {
      {1252, "a\x81", "byte 0x81 is no character of Windows-1252"},
      {1250, "a\x83", "byte 0x83 is no character of Windows-1250"},
      {1251, "a\x98", "byte 0x98 is no character of Windows-1251"},
      {874, "a\xDB", "byte 0xDB is no character of Windows-874"},
  };
  for (const auto& c : cases) {
    CheckOptions options;
    options.only = {"codepage"};
    options.codePage = FindCodePage(c.codePage);
    TranslationChecks checks(options);
    checks.SetOriginal(FileWith({"[A]", "x"}));
    checks.SetTranslation(FileWith({"[A]", c.line}));
    const auto findings = checks.Findings();
    ASSERT_EQ(findings.size(), 1u) << c.codePage;
    EXPECT_EQ(findings[0].message.rfind(c.message, 0), 0u) << findings[0].message;
    EXPECT_EQ(findings[0].column, 2);
  }
}

// Text typed into the window reaches the checks with an undefined byte in
// place of a character the code page lacks; the finding names the character.
TEST(TranslationChecks, CodePageFindingNamesTheTypedCharacter) {
  const struct {
    int codePage;
    std::string typed;    // UTF-8, as the pane holds it
    std::string message;  // the start of the message shown, UTF-8
    int column;
  } cases[] = {
      {1252, "aΩ", "Ω (U+03A9) is no character of Windows-1252", 2},
      {1251, "łж", "ł (U+0142) is no character of Windows-1251", 1},
      {1250, "ok Ж", "Ж (U+0416) is no character of Windows-1250", 4},
      {874, "€中", "中 (U+4E2D) is no character of Windows-874", 2},
      // 1256 defines every byte; the stand-in is a control byte, still named.
      {1256, "xΩ", "Ω (U+03A9) is no character of Windows-1256", 2},
      {1252, "a😀", "😀 (U+1F600) is no character of Windows-1252", 2},
      // A byte the file holds is named as a byte, also beside a typed one.
      {1252, "", "byte 0x81 is no character of Windows-1252", 1},
  };
  for (const auto& c : cases) {
    const CodePage& page = *FindCodePage(c.codePage);
    auto unheld = std::make_shared<UnheldCharacters>();
    CheckOptions options;
    options.only = {"codepage"};
    options.codePage = &page;
    options.unheld = unheld;
    TranslationChecks checks(options);
    checks.SetOriginal(FileWith({"[A]", "x"}));
    checks.SetTranslation(CheckBytesOfUtf8(page, "[A]\r\n" + c.typed + "\r\n", unheld.get()));
    const auto findings = checks.Findings();
    ASSERT_EQ(findings.size(), 1u) << c.typed;
    const std::string shown = FindingMessageUtf8(page, findings[0]);
    EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
    EXPECT_EQ(findings[0].column, c.column) << c.typed;
  }
  // Typed again after an edit elsewhere, the line is still named.
  const CodePage& page = *FindCodePage(1252);
  auto unheld = std::make_shared<UnheldCharacters>();
  CheckOptions options;
  options.only = {"codepage"};
  options.unheld = unheld;
  TranslationChecks checks(options);
  checks.SetOriginal(FileWith({"[A]", "x", "[B]", "y"}));
  checks.SetTranslation(FileWith({"[A]", "x", "[B]", "y"}));
  checks.ReplaceLines(kFirstEntryLine + 2, 1, {CheckBytesOfUtf8(page, "y Ω", unheld.get())});
  const auto findings = checks.Findings();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(FindingMessageUtf8(page, findings[0]).rfind("Ω (U+03A9) is no character of Windows-1252", 0), 0u);
}

TEST(TranslationChecks, EmptyTranslationIsNotCountedAsTranslated) {
  TranslationChecks checks;
  checks.SetOriginal(FileWith({"[A]", "Open file", "[B]", "Close"}));
  checks.SetTranslation(FileWith({"[A]", "", "[B]", "Chiudi"}));
  EXPECT_EQ(checks.GetProgress().translated, 3);  // B, product, version
  EXPECT_EQ(checks.StateOf("A"), IdState::Untranslated);
}

TEST(ReviewMark, ChangedMarkKeepsThePreviousTextOnOneLine) {
  for (const std::string text : {"Delete file", "", "two\nlines", "say \"hi\"", "back\\slash\\", "crlf\r\nend",
                                 "ends with ]", "\\n is not a line break"}) {
    const std::string mark = ReviewChangedMark(text);
    EXPECT_EQ(mark.find('\n'), std::string::npos);
    EXPECT_EQ(mark.find('\r'), std::string::npos);
    ASSERT_TRUE(IsRemarkLine(mark)) << mark;
    EXPECT_EQ(ReviewChangedWas(mark), text) << mark;
    const LineTable lines(mark + "\n[A]\n");
    const EntryMarks marks = MarksAbove(lines, 1);
    ASSERT_EQ(marks.review.size(), 1u);
    EXPECT_EQ(marks.review[0].kind, "changed");
    EXPECT_EQ(marks.review[0].was, text);
  }
  EXPECT_EQ(ReviewChangedMark("Delete file"), "[>tralvo:review changed: was \"Delete file\"]");
  for (const std::string bad : {"[>tralvo:review changed]", "[>tralvo:review changed: was \"a\"b\"]",
                                "[>tralvo:review changed: was \"a\\\"]", "[>tralvo:review changed: was \"\\x\"]",
                                "[>tralvo:review reused]"})
    EXPECT_FALSE(ReviewChangedWas(bad)) << bad;
}

TEST(Spelling, WordsAreRunsOfLettersAndDigitsWithInnerApostrophes) {
  const struct {
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"the 2nd file", {"the", "2nd", "file"}},
      {"don't 'quote' it", {"don't", "quote", "it"}},
      {"l'homme d'", {"l'homme", "d"}},
      {"&Apri S&alva", {"Apri", "Salva"}},
      {"MP3 v1.2 100", {"MP3", "v1", "2", "100"}},
      {"Citt\xE0 caf\xE9", {"Citt\xE0", "caf\xE9"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    for (const SpellWord& w : SpellingWords(DefaultCodePage(), c.line)) words.push_back(w.text);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

// The dictionaries Debian installs, in each encoding they use, against the
// code page of their language (skipped where a dictionary is not installed).
TEST(Spelling, DebianDictionariesInTheirOwnEncodings) {
  const struct {
    const char* dictionary;
    int codePage;
    std::vector<std::string> known;
    std::vector<std::string> unknown;
  } cases[] = {
      // ISO8859-2
      {"pl_PL", 1250, {"s\xB9", "\x9F" "r\xF3" "d\xB3o", "Znajd\x9F", "B\xB3\xB9" "d", "\xB3\xF3" "d\x9F", "\x8FR\xD3" "D\xA3O", "\x8C" "ruba"}, {"B\xB3\xB9" "dq"}},
      // ISO8859-7
      {"el_GR", 1253, {"\xE1\xF1\xF7\xE5\xDF\xEF"}, {"\xE1\xF1\xF7\xE5\xDF\xEF\xEF"}},
      // ISO8859-13
      {"lt_LT", 1257, {"\xFE" "odis", "a\xE8i\xFB"}, {"\xFE" "odisz"}},
      // UTF-8
      {"ru_RU", 1251, {"\xF4\xE0\xE9\xEB", "\xCE\xF8\xE8\xE1\xEA\xE0"}, {"\xF4\xE0\xE9\xEB\xFB\xFB"}},
      {"de_DE", 1252, {"Gr\xF6\xDF" "e", "\xDC" "bersicht"}, {"Gr\xF6\xDF" "ee"}},
      {"en_US", 1252, {"2nd", "don't", "file"}, {"colour", "filez"}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto speller = SpellChecker::Open(c.dictionary, error);
    if (!speller) {
      std::cout << "[ SKIPPED  ] " << c.dictionary << ": " << error << "\n";
      continue;
    }
    const CodePage& page = CodePageOrDefault(c.codePage);
    for (const auto& w : c.known) EXPECT_TRUE(speller->Knows(page, w)) << c.dictionary << " " << BytesToUtf8(page, w);
    for (const auto& w : c.unknown) EXPECT_FALSE(speller->Knows(page, w)) << c.dictionary << " " << BytesToUtf8(page, w);
  }
}

TEST(Spelling, EightBitDictionaryMadeHere) {
  // KOI8-R (hunspell-ru used it) and a character the encoding lacks.
  const auto folder = std::filesystem::temp_directory_path() / "tralvo-koi8-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ru.aff") << "SET KOI8-R\n";
  std::ofstream(folder / "ru.dic") << "1\n\xC6\xC1\xCA\xCC\n";  // "файл"
  std::string error;
  const auto speller = SpellChecker::Open((folder / "ru").string(), error);
  ASSERT_TRUE(speller) << error;
  EXPECT_EQ(speller->Encoding(), "KOI8-R");
  EXPECT_TRUE(speller->Knows(*FindCodePage(1251), "\xF4\xE0\xE9\xEB"));
  EXPECT_FALSE(speller->Knows(*FindCodePage(1251), "\xF4\xE0\xE9\xEB\xA2"));  // ў: no KOI8-R byte
  std::ofstream(folder / "x.aff") << "SET NO-SUCH-ENCODING\n";
  std::ofstream(folder / "x.dic") << "1\nx\n";
  EXPECT_FALSE(SpellChecker::Open((folder / "x").string(), error));
  EXPECT_NE(error.find("NO-SUCH-ENCODING"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tralvo

#include "text/code_page.h"

namespace tralvo {
namespace {

// A CI log reads UTF-8: the files' texts are converted from their code
// page, the paths (the system's, UTF-8 already) are not, and the summary's
// dot is UTF-8 even where the code page has none.
TEST(LintReport, Utf8InEveryCodePage) {
  const struct {
    int codePage;
    std::string message, id;
    std::string line, json, summary;
  } cases[] = {
      {1250, "unknown word \"B\xB3\xB9" "d\"", "B\xA3\xA5" "D",
       "\xC5\x9B" "cie\xC5\xBC" "ka.lng:3:7: note: unknown word \"B\xC5\x82\xC4\x85" "d\" [spelling]\n",
       "\"id\": \"B\xC5\x81\xC4\x84" "D\", \"message\": \"unknown word \\\"B\xC5\x82\xC4\x85" "d\\\"\"",
       "\xC5\x9B" "cie\xC5\xBC" "ka.lng: 1 of 2 translated (50.0%) \xC2\xB7 0 errors \xC2\xB7 1 warning\n"},
      {874, "x \xB7", "A",
       "\xC5\x9B" "cie\xC5\xBC" "ka.lng:3:7: note: x \xE0\xB8\x97 [spelling]\n",
       "\"message\": \"x \xE0\xB8\x97\"",
       "\xC5\x9B" "cie\xC5\xBC" "ka.lng: 1 of 2 translated (50.0%) \xC2\xB7 0 errors \xC2\xB7 1 warning\n"},
  };
  for (const auto& c : cases) {
    const CodePage& page = *FindCodePage(c.codePage);
    const Finding f{"spelling", Severity::Note, 3, 7, c.message, c.id, false};
    const std::string path = "\xC5\x9B" "cie\xC5\xBC" "ka.lng";
    EXPECT_EQ(LintLine(page, f, "o.lng", path), c.line) << c.codePage;
    const std::string json = LintJson(page, {f}, "o.lng", path);
    EXPECT_NE(json.find(c.json), std::string::npos) << json;
    EXPECT_NE(json.find("\"file\": \"" + path + "\""), std::string::npos) << json;
    EXPECT_EQ(LintSummary(path, Progress{1, 2, 0, 1, 0}), c.summary) << c.codePage;
    // The window's progress line in the code page itself: a dot where it has one.
    EXPECT_EQ(ProgressText(page, Progress{1, 2, 0, 1, 0}).find(c.codePage == 874 ? " - " : " \xB7 "), 25u) << c.codePage;
  }
}

}  // namespace
}  // namespace tralvo

// Suggestions come back in the code page from a dictionary in another
// encoding; the translator's own words become known.
TEST(Spelling, SuggestionsAndOwnWordsThroughAnEightBitDictionary) {
  const auto folder = std::filesystem::temp_directory_path() / "tralvo-koi8-suggest";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ru.aff") << "SET KOI8-R\nTRY \xC1\xC6\xCA\xCC\xC9\n";
  std::ofstream(folder / "ru.dic") << "1\n\xC6\xC1\xCA\xCC\n";  // "файл"
  std::string error;
  const auto speller = tralvo::SpellChecker::Open((folder / "ru").string(), error);
  ASSERT_TRUE(speller) << error;
  const tralvo::CodePage& cp1251 = *tralvo::FindCodePage(1251);
  const std::vector<std::string> suggested = speller->Suggest(cp1251, "\xF4\xE0\xE8\xEB");  // "фаил"
  EXPECT_NE(std::find(suggested.begin(), suggested.end(), "\xF4\xE0\xE9\xEB"), suggested.end());
  EXPECT_FALSE(speller->Knows(cp1251, "\xEA\xEE\xE4"));  // "код"
  speller->AddWords({"\xD0\xBA\xD0\xBE\xD0\xB4", "\xC5\xA9"});  // "код" (UTF-8), and one KOI8-R lacks
  EXPECT_TRUE(speller->Knows(cp1251, "\xEA\xEE\xE4"));
  std::filesystem::remove_all(folder);
}
