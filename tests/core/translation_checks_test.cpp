// The translation checks: one table of (original entry, translation entry,
// expected findings) per check, the ignore remark, the Text-ID checks, and
// the incremental re-check, which must always agree with a full check.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "checks/lint_report.h"
#include "checks/text_scan.h"
#include "checks/translation_checks.h"
#include "language/lng_lines.h"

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
    // Place markers, addresses, tags.
    {"marker changed", "placeholders", {"[A]", "%d of %s"}, {"[A]", "%d di %d"}, {"placeholders@2"}},
    {"markers reordered", "placeholders", {"[A]", "%1 of %2"}, {"[A]", "%2 di %1"}, {}},
    {"percent sign", "placeholders", {"[A]", "100%% done"}, {"[A]", "fatto al 100%%"}, {}},
    {"url kept", "urls", {"[A]", "See http://x.org/a."}, {"[A]", "Vedi http://x.org/a"}, {}},
    {"url lost", "urls", {"[A]", "See http://x.org/a"}, {"[A]", "Vedi x.org"}, {"urls@2"}},
    {"mail lost", "urls", {"[A]", "Write to me@x.org"}, {"[A]", "Scrivi a noi"}, {"urls@2"}},
    {"tag lost", "html", {"[HH:TEXT]", "<b>bold</b>"}, {"[HH:TEXT]", "grassetto"}, {"html@2"}},
    {"bad nesting", "html", {"[HH:TEXT]", "<b><i>x</i></b>"}, {"[HH:TEXT]", "<b><i>x</b></i>"}, {"html@2"}},
    {"tags over lines", "html", {"[HH:TEXT]", "<ul>", "<li>a", "</ul>"}, {"[HH:TEXT]", "<ul>", "<li>b", "</ul>"}, {}},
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
    // Review marks of the translation update.
    {"review mark", "review", {"[A]", "x"}, {"[>tralvo:review changed]", "[A]", "y"}, {"review@1"}},
    // Product and version.
    {"version", "target", {"[B]", "x"}, {"[B]", "x"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Checks, EntryCheckTable, ::testing::ValuesIn(kCases));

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
  checks.SetOriginal(FileWith({"[A]", "a", "[B]", "b"}));
  std::string tr = "[TargetProduct]\r\nTralvo\r\n[TargetVersion]\r\n0.5\r\n[a]\r\nx\r\n[C]\r\nc\r\n[A]\r\ny\r\n";
  checks.SetTranslation(tr);
  std::vector<std::string> got;
  for (const Finding& f : checks.Findings())
    got.push_back(std::string(f.check) + "@" + std::to_string(f.line) + (f.inOriginal ? "o" : ""));
  // On the first line the module check does not see [TargetProduct].
  EXPECT_EQ(got, (std::vector<std::string>{"missing-id@8o", "frame-lines@1", "target@1", "obsolete-id@7",
                                           "duplicate-id@9", "frame-lines@10"}));
  EXPECT_EQ(checks.StateOf("B"), IdState::Missing);
  const Progress p = checks.GetProgress();
  EXPECT_EQ(p.total, 4);
  EXPECT_EQ(p.translated, 3);
  EXPECT_EQ(p.errors, 4);
  EXPECT_EQ(p.warnings, 2);
}

TEST(TranslationChecks, ReadmeReadsOnOverBracketLines) {
  TranslationChecks checks;
  checks.SetOriginal(FileWith({"[README]", "Read", "[not an id]", "more"}));
  checks.SetTranslation(FileWith({"[README]", "Leggi", "[not an id]", "altro"}));
  EXPECT_TRUE(checks.Findings().empty());
}

TEST(TranslationChecks, ProgressText) {
  Progress p{1234, 5000, 3, 12, 0};
  EXPECT_EQ(ProgressText(p), "1,234 of 5,000 translated (24.7%) \xB7 3 errors \xB7 12 warnings");
  EXPECT_EQ(ProgressText(Progress{1, 1, 1, 1, 0}), "1 of 1 translated (100.0%) \xB7 1 error \xB7 1 warning");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
  // A module's wording: figures in any order, a "%" of its own kept, and a
  // figure is not read again as a marker.
  ProgressWording it{"%3% (%1/%2) tradotti", "%1 errore", "%1 errori", "%1 avviso", "%1 avvisi"};
  EXPECT_EQ(ProgressText(p, it), "24.7% (1,234/5,000) tradotti \xB7 3 errori \xB7 12 avvisi");
  EXPECT_EQ(ProgressText(Progress{1, 1, 1, 1, 0}, it), "100.0% (1/1) tradotti \xB7 1 errore \xB7 1 avviso");
  EXPECT_EQ(ProgressText(Progress{0, 0, 0, 0, 0}, ProgressWording{"%1%%4 %", "e", "%1e", "w", "%1w"}),
            "0%%4 % \xB7 0e \xB7 0w");
}

TEST(TextScan, PlaceMarkersAndAddresses) {
  const auto markers = FindPlaceMarkers("%s %-5.2f %1 %2$s %% %ld 50%");
  EXPECT_EQ(markers, (std::vector<std::string_view>{"%s", "%-5.2f", "%1", "%2$s", "%ld"}));
  const auto addresses = FindAddresses("See https://a.org/x?y=1, www.b.com. Or mail c.d@e.org!");
  EXPECT_EQ(addresses, (std::vector<std::string_view>{"https://a.org/x?y=1", "www.b.com", "c.d@e.org"}));
  EXPECT_FALSE(NeedsTranslation("- 100 % http://x.org"));
  EXPECT_TRUE(NeedsTranslation("\xE9"));
}

// The incremental re-check must end where a full check of the same text
// ends: the same findings, the same figures, whatever was edited.
std::vector<std::string> Describe(const TranslationChecks& c) {
  std::vector<std::string> out;
  // Asked without the notes, the checks leave out exactly the notes.
  std::size_t serious = 0;
  for (const Finding& f : c.Findings()) serious += f.severity != Severity::Note;
  EXPECT_EQ(c.Findings(Severity::Warning).size(), serious);
  for (const Finding& f : c.Findings())
    out.push_back(std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) +
                  (f.inOriginal ? "o " : " ") + f.message);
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
// frame line only bounds the segments next to it).
class IncrementalChecks : public ::testing::TestWithParam<bool> {};

TEST_P(IncrementalChecks, AgreeWithFullCheck) {
  std::vector<std::string> original = {
      "\xA7" "BEGIN", "[TargetProduct]", "Tralvo", "[TargetVersion]", "0.5", "[A]", "Open file", "",
      "[B]", "&Save|Saves", "", "[C]", "%d items", "", "[MAINMENU]", "&File", "&Open", "[>=]", "&Edit", "",
      "[README]", "Read me", "[x]", "\xA7" "END"};
  if (!GetParam()) original.erase(original.end() - 4, original.end() - 1);
  std::vector<std::string> lines = original;
  TranslationChecks live;
  live.SetOriginal(Joined(original));
  live.SetTranslation(Joined(lines));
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
INSTANTIATE_TEST_SUITE_P(TranslationChecks, IncrementalChecks, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithReadme" : "WithoutReadme"; });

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
  EXPECT_EQ(LintLine(f, "o.lng", "t.lng"), "t.lng:3:7: warning: the address \"x\" \xE0 [urls]\n");
  EXPECT_EQ(LintJson({f}, "o.lng", "t.lng"),
            "[\n  {\"file\": \"t.lng\", \"line\": 3, \"column\": 7, \"severity\": \"warning\", \"check\": "
            "\"urls\", \"id\": \"A\", \"message\": \"the address \\\"x\\\" \xC3\xA0\"}\n]\n");
  EXPECT_EQ(LintJson({}, "o", "t"), "[]\n");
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
