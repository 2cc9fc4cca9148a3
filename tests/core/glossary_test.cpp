// The glossary (reading CSV and TBX, finding terms), the glossary, rules
// and consistency checks, cosmetic changes and the word diff, word counts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "checks/line_table.h"
#include "checks/translation_checks.h"
#include "glossary/cosmetic_change.h"
#include "glossary/glossary.h"
#include "glossary/rules_file.h"
#include "glossary/word_stats.h"
#include "glossary/words.h"
#include "text/code_page.h"

namespace tralvo {
namespace {

// FindCodePage is dereferenced without a check, so these tests take code page 1252 as known.
const CodePage& Page1252() { return *FindCodePage(1252); }

// Glossaries built here translate from en into target, "it" unless a test asks for another
// language, which decides the stemmer used on translations.
std::shared_ptr<Glossary> Terms(std::vector<GlossaryTerm> terms, std::string_view target = "it") {
  return Glossary::FromTerms(std::move(terms), target, "en");
}

// The terms found in a text, as "term@begin-end".
std::vector<std::string> FoundTerms(const Glossary& g, std::string_view utf8) {
  std::vector<std::string> out;
  // m.term indexes Terms(); begin and end are byte offsets into the UTF-8 text with end exclusive,
  // so "Open File" gives file@5-9.
  for (const Glossary::Match& m : g.Find(utf8))
    out.push_back(g.Terms()[m.term].term + "@" + std::to_string(m.begin) + "-" + std::to_string(m.end));
  return out;
}

// Offsets cover the raw text, accelerator and all: "Op&en" is open@0-5, "Save &As" is save as@0-8,
// and the UTF-8 "GRÖSSE" is 7 bytes, so Größe@0-7. An empty list means no term may match.
TEST(Glossary, FindsTermsIgnoringCaseAccelertorAndInflection) {
  const auto g = Terms({{"file", {"file"}, ""},
                        {"open", {"aprire"}, ""},
                        {"save as", {"salva con nome"}, ""},
                        {"window", {"finestra"}, ""},
                        {"Größe", {"dimensione"}, ""}});
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"Open File", {"open@0-4", "file@5-9"}},
      {"&Open", {"open@0-5"}},
      {"Op&en the files", {"open@0-5", "file@10-15"}},
      {"Opened files", {"open@0-6", "file@7-12"}},         // inflected forms by the English stemmer
      {"Save &As...", {"save as@0-8"}},                     // a phrase, the longest at its place
      {"Save", {}},                                         // a phrase needs all its words
      {"filesystem", {}},                                   // another word, not a form of the term
      {"GRÖSSE", {"Größe@0-7"}},                            // Unicode case folding
      {"R&&D window", {"window@5-11"}},                     // "&&" is a literal ampersand
  };
  for (const Case& c : cases) EXPECT_EQ(FoundTerms(*g, c.text), c.expected) << c.text;
}

TEST(Glossary, TranslationFoundInInflectedFormsWhereTheLanguageHasAStemmer) {
  const auto it = Terms({{"file", {"file"}, ""}, {"folder", {"cartella"}, ""}}, "it");
  // With "xx" the translation must hold the glossary word itself, case aside: "cartelle" fails
  // while "Cartella" passes.
  const auto none = Terms({{"folder", {"cartella"}, ""}}, "xx");  // no stemmer: the words as they stand
  struct Case {
    const Glossary* g;
    const char* original;
    const char* translation;
    bool translated;
  } cases[] = {
      {it.get(), "Open folder", "Apri la cartella", true},
      {it.get(), "Open folders", "Apri le cartelle", true},  // Italian plural
      {it.get(), "Open folder", "Apri la directory", false},
      {it.get(), "Open folder", "Apri la CARTELLA", true},
      {none.get(), "Open folder", "Apri le cartelle", false},
      {none.get(), "Open folder", "Apri le Cartella", true},
  };
  // CheckTerms gives one result per term found in the original, and each original here holds only
  // "folder"; translated tells whether a translation of the term appears in the translation text.
  for (const Case& c : cases) {
    // The texts are passed as code-page bytes; every one here is ASCII, so 1252 changes nothing in
    // them.
    const auto found = CheckTerms(*c.g, Page1252(), c.original, c.translation);
    ASSERT_EQ(found.size(), 1u) << c.original;
    EXPECT_EQ(found[0].translated, c.translated) << c.original << " / " << c.translation;
  }
}

TEST(Glossary, ReadsCsvWithOrWithoutHeaderAndQuotedFields) {
  struct Case {
    const char* name;
    std::string csv;
    std::vector<std::string> expected;  // "term=translation|translation (note)"
  } cases[] = {
      {"no header", "file,file,a document\nfolder,cartella\n", {"file=file (a document)", "folder=cartella ()"}},
      {"header in another order", "Translation,Note,Term\r\ncartella,,folder\r\n", {"folder=cartella ()"}},
      {"quoted comma, quote and line break", "term,translation,note\n\"Save, then close\",\"Salva, poi \"\"chiudi\"\"\",\"two\nlines\"\n",
       {"Save, then close=Salva, poi \"chiudi\" (two\nlines)"}},
      {"one term, two rows", "file,file\nFILE,documento\n\n", {"file=file|documento ()"}},
      {"byte order mark", "\xEF\xBB\xBFterm,translation\nfile,file\n", {"file=file ()"}},
  };
  // Header names are matched by name, so the columns may come in any order and lines may end in
  // CRLF. Rows whose terms differ only in case merge into one term keeping the first spelling,
  // with translations in row order, and a blank last line adds nothing.
  for (const Case& c : cases) {
    std::string error;
    const auto g = Glossary::FromCsv(c.csv, error);
    ASSERT_TRUE(g) << c.name << ": " << error;
    std::vector<std::string> got;
    for (const GlossaryTerm& t : g->Terms()) {
      std::string s = t.term + "=";
      for (std::size_t i = 0; i < t.translations.size(); ++i) s += (i ? "|" : "") + t.translations[i];
      got.push_back(s + " (" + t.note + ")");
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Glossary, RefusesBadFilesNamingTheLine) {
  struct Case {
    std::string text;
    bool tbx;
    std::string error;
  } cases[] = {
      {"file,file\n\"open,aprire\n", false, "line 2: a quoted field is not closed"},
      {"file,file\nsize,gr\xF6\xDF" "e\n", false, "line 2: not UTF-8 text (save the glossary as UTF-8)"},
      {"file,file\nlonely\n", false, "line 2: a term without a translation (the columns are term,translation,note)"},
      {"\"a\"b,c\n", false, "line 1: text after a quoted field's closing quote"},
      {"<tbx>\n<text>\n</tbx>", true, "line 3: not well-formed XML (mismatched tag)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(c.tbx ? Glossary::FromTbx(c.text, error) : Glossary::FromCsv(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  // Load reads from disk; an unreadable path fails with an error that contains the path.
  std::string error;
  EXPECT_FALSE(Glossary::Load("/nonexistent/g.csv", error));
  EXPECT_NE(error.find("/nonexistent/g.csv: cannot read"), std::string::npos) << error;
}

// TBX 2 nests termEntry, langSet and tig, TBX 3 conceptEntry, langSec and termSec; both must give
// the same term shape, with the note taken from the definition in one and from note in the other.
TEST(Glossary, ReadsTbxTwoAndThree) {
  const std::string tbx2 = R"(<?xml version="1.0"?>
<martif type="TBX"><text><body>
<termEntry id="1"><descrip type="definition">a stored document</descrip>
 <langSet xml:lang="en"><tig><term>file</term></tig></langSet>
 <langSet xml:lang="de"><tig><term>Datei</term></tig></langSet>
 <langSet xml:lang="it"><tig><term>file</term></tig><tig><term>archivio</term></tig></langSet></termEntry>
<termEntry><langSet xml:lang="en-US"><tig><term>folder</term></tig></langSet>
 <langSet xml:lang="it-IT"><tig><term>cartella</term></tig></langSet></termEntry>
</body></text></martif>)";
  const std::string tbx3 = R"(<tbx xmlns="urn:iso:std:iso:30042:ed-2" xml:lang="en"><text><body>
<conceptEntry id="c1"><langSec xml:lang="en"><termSec><term>window</term><note>the frame</note></termSec></langSec>
<langSec xml:lang="it"><termSec><term>finestra</term></termSec></langSec></conceptEntry>
</body></text></tbx>)";
  std::string error;
  // Asking for "it" also takes it-IT, and the en-US entry counts as the English source, so the
  // second term still gets "cartella"; the two tig elements give two translations in document
  // order.
  const auto it = Glossary::FromTbx(tbx2, error, "it");
  ASSERT_TRUE(it) << error;
  ASSERT_EQ(it->Terms().size(), 2u);
  EXPECT_EQ(it->Terms()[0].translations, (std::vector<std::string>{"file", "archivio"}));
  EXPECT_EQ(it->Terms()[0].note, "a stored document");
  EXPECT_EQ(it->Terms()[1].translations, (std::vector<std::string>{"cartella"}));
  // No language asked for: the first other than the source's.
  const auto first = Glossary::FromTbx(tbx2, error);
  ASSERT_TRUE(first);
  // de is the first langSet of the first entry that is not English, ahead of it.
  EXPECT_EQ(first->TargetLanguage(), "de");
  EXPECT_EQ(first->Terms()[0].translations, (std::vector<std::string>{"Datei"}));
  const auto three = Glossary::FromTbx(tbx3, error, "it");
  ASSERT_TRUE(three) << error;
  ASSERT_EQ(three->Terms().size(), 1u);
  EXPECT_EQ(three->Terms()[0].term, "window");
  EXPECT_EQ(three->Terms()[0].translations, (std::vector<std::string>{"finestra"}));
  EXPECT_EQ(three->Terms()[0].note, "the frame");
}

// A file of the given entries, each a Text-ID and one text line.
std::string Lng(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& above = "") {
  std::string s = "\xA7" "BEGIN\n";
  // above is inserted only before an entry whose id is B.
  for (const auto& [id, text] : entries) s += (id == "B" ? above : "") + "[" + id + "]\n" + text + "\n";
  return s + "\xA7" "END\n";
}

// "check@line severity: message" of the findings of one check.
std::vector<std::string> Findings(const CheckOptions& options, const std::string& original, const std::string& translation,
                                  std::string_view check) {
  // SetPair takes the whole original and translation files; Findings is read after it, and options
  // decide which of the optional checks, such as glossary and rules, take part.
  TranslationChecks c(options);
  c.SetPair(original, translation);
  std::vector<std::string> out;
  for (const Finding& f : c.Findings())
    if (f.check == check)
      out.push_back(std::string(check) + "@" + std::to_string(f.line) + " " + std::string(SeverityName(f.severity)) +
                    ": " + f.message);
  return out;
}

TEST(GlossaryCheck, WarnsWhereATermLacksItsTranslation) {
  CheckOptions options;
  options.glossary = Terms({{"folder", {"cartella"}, "not directory"}});
  const std::string original = Lng({{"A", "Open folder"}, {"B", "Open folders"}, {"C", "Open folder"}, {"D", "Quit"}});
  const std::string translation =
      Lng({{"A", "Apri la cartella"}, {"B", "Apri le directory"}, {"C", "Open folder"}, {"D", "Esci"}});
  // C is untranslated: only translated texts are held to the glossary.
  EXPECT_EQ(Findings(options, original, translation, "glossary"),
            (std::vector<std::string>{"glossary@5 warning: the glossary translates \"folder\" as \"cartella\" (not directory)"}));
  options.glossary.reset();  // no glossary: the check does not run
  EXPECT_TRUE(Findings(options, original, translation, "glossary").empty());
}

TEST(RulesCheck, ForbiddenRequiredAndExpressions) {
  std::string error;
  // Lines starting with # and blank lines are skipped. A bare word, trimmed of blanks, is
  // forbidden, so "forbid: require" forbids the word "require". "require: WORD" must survive from
  // the original, "require: A => B" demands B where the original has A, and a regex line is
  // /EXPRESSION/ and then its message.
  const auto rules = RulesFile::FromText(
      "# house rules\n\n  directory  \nforbid: require\nclick on\nrequire: Tralvo\nrequire: folder => cartella\n"
      "regex: /\\s[,.]/ a blank before punctuation\nregex: /^[a-z]/ starts in lower case\n",
      error);
  ASSERT_TRUE(rules) << error;
  struct Case {
    const char* original;
    const char* translation;
    std::vector<std::string> expected;
  } cases[] = {
      {"Open", "Apri la Directory", {"\"directory\" is a forbidden word (rules file)@8"}},
      {"Open", "Apri le directory.", {"\"directory\" is a forbidden word (rules file)@8"}},
      {"Open", "Apri le directoryes", {}},  // whole words only
      {"Open", "Fare CLICK  on", {"\"click on\" is a forbidden word (rules file)@5"}},
      {"Open", "Require", {"\"require\" is a forbidden word (rules file)@0"}},
      {"About Tralvo", "Informazioni", {"the original has \"Tralvo\", which must stay in the translation (rules file)@0"}},
      {"About Tralvo", "Informazioni su Tralvo", {}},
      {"Open folder", "Apri", {"the original has \"folder\": the translation must have \"cartella\" (rules file)@0"}},
      {"Open", "Apri , poi", {"a blank before punctuation@4"}},
      {"Open", "apri", {"starts in lower case@0"}},
  };
  // at is where the match starts in the translation: "Apri la Directory" gives 8, "Fare CLICK  on"
  // gives 5 because case and runs of blanks are ignored, and the blank in "Apri , poi" is at 4.
  // Required words are reported at 0.
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const auto& v : rules->Check(Page1252(), c.original, c.translation))
      got.push_back(v.message + "@" + std::to_string(v.at));
    EXPECT_EQ(got, c.expected) << c.translation;
  }
  // Offsets are bytes of the code page, not of the UTF-8 the rules read.
  const auto v = rules->Check(Page1252(), "x", "\xC8 directory");
  ASSERT_EQ(v.size(), 1u);
  // One byte for the letter and a blank put the word at 2; in UTF-8 that letter takes at least two
  // bytes, which would give 3 or more.
  EXPECT_EQ(v[0].at, 2u);
}

TEST(RulesCheck, BadRuleFilesNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"ok\nregex: /(/ x\n", "line 2: regex: /(/ is not a valid expression"},
      {"regex: missing slashes\n", "line 1: regex: needs /EXPRESSION/ and a message"},
      {"regex: /a/q x\n", "line 1: regex: unknown flag q (only i)"},
      {"\n\nrequire:  => x\n", "line 3: require: needs WORD or SOURCE => TARGET"},
      {"...\n", "line 1: a rule needs a word (or forbid:, require:, regex:)"},
  };
  for (const auto& [text, error] : cases) {
    std::string got;
    EXPECT_FALSE(RulesFile::FromText(text, got)) << text;
    // Only the start of the error is compared, so any text the parser adds after the expected
    // message does not matter.
    EXPECT_EQ(got.substr(0, std::string(error).size()), error);
  }
}

TEST(RulesCheck, FindingsInTheChecksAreErrorsInPlace) {
  CheckOptions options;
  std::string error;
  options.rules = RulesFile::FromText("directory\n", error);
  EXPECT_EQ(Findings(options, Lng({{"A", "Open"}}), Lng({{"A", "Apri directory"}}), "rules"),
            (std::vector<std::string>{"rules@3 error: \"directory\" is a forbidden word (rules file)"}));
}

TEST(ConsistencyCheck, SameOriginalTranslatedDifferentlyAndOneTranslationForTwoOriginals) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> original, translation;
    std::string above;  // remark lines above [B]
    std::vector<std::string> expected;
  } cases[] = {
      {"agreeing",
       {{"A", "Open file"}, {"B", "&Open File"}},
       {{"A", "Apri file"}, {"B", "&Apri File"}},
       "",
       {}},
      {"two ways, case and & ignored in the original",
       {{"A", "Open file"}, {"B", "&Open File"}, {"C", "open file"}},
       {{"A", "Apri file"}, {"B", "Apri documento"}, {"C", "apri FILE"}},
       "",
       {"consistency@3 warning: \"Open file\" is translated 2 ways in this file: \"Apri file\" in [A], [C]; \"Apri documento\" in [B]",
        "consistency@5 warning: \"Open file\" is translated 2 ways in this file: \"Apri file\" in [A], [C]; \"Apri documento\" in [B]",
        "consistency@7 warning: \"Open file\" is translated 2 ways in this file: \"Apri file\" in [A], [C]; \"Apri documento\" in [B]"}},
      {"one translation, two originals",
       {{"A", "Close"}, {"B", "Shut"}},
       {{"A", "Chiudi"}, {"B", "Chiudi"}},
       "",
       {"consistency@3 note: the translation \"Chiudi\" is given to 2 different originals: \"Close\" in [A]; \"Shut\" in [B]",
        "consistency@5 note: the translation \"Chiudi\" is given to 2 different originals: \"Close\" in [A]; \"Shut\" in [B]"}},
      {"an untranslated entry does not count",
       {{"A", "Open file"}, {"B", "Open file"}},
       {{"A", "Apri file"}, {"B", "Open file"}},
       "",
       {}},
      {"the ignore remark silences one entry",
       {{"A", "Close"}, {"B", "Close"}},
       {{"A", "Chiudi"}, {"B", "Esci"}},
       "[>tralvo:ignore consistency]\n",
       {"consistency@3 warning: \"Close\" is translated 2 ways in this file: \"Chiudi\" in [A]; \"Esci\" in [B]"}},
      {"menus are not compared",
       {{"MAINMENU", "&File"}, {"A", "&File"}},
       {{"MAINMENU", "&Archivio"}, {"A", "&File"}},
       "",
       {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Findings({}, Lng(c.original), Lng(c.translation, c.above), "consistency"), c.expected) << c.name;
}

TEST(CosmeticChange, OnlyPunctuationBlanksCaseOrAccelerator) {
  const struct {
    const char* before;
    const char* after;
    bool cosmetic;
  } cases[] = {
      {"Open file", "Open file.", true},     {"Open file", "&Open File", true},
      {"Open  file", "Open file", true},     {"Don't save", "Dont save", true},
      {"Open file", "Open files", false},    {"Open file", "Open the file", false},
      {"Version 2", "Version 3", false},     {"\xC9tat", "\xE9tat", true},  // case of a letter of the code page
  };
  // An added full stop, a changed case or accelerator, a dropped apostrophe or doubled blank is
  // cosmetic; another word, an extra letter or another digit is not.
  for (const auto& c : cases)
    EXPECT_EQ(IsCosmeticChange(Page1252(), c.before, c.after), c.cosmetic) << c.before << " / " << c.after;
}

TEST(CosmeticChange, WordDiffKeepsTheCommonWords) {
  const auto diff = [](std::string_view a, std::string_view b) {
    std::string s;
    for (const WordDiffPart& p : WordDiff(Page1252(), a, b))
      s += p.kind == WordDiffPart::Kind::Same ? p.text : p.kind == WordDiffPart::Kind::Deleted ? "[-" + p.text + "]" : "{+" + p.text + "}";
    return s;
  };
  EXPECT_EQ(diff("Open the selected file", "Open the chosen file"), "Open the [-selected]{+chosen} file");
  EXPECT_EQ(diff("Save", "Save all."), "Save{+ all.}");
  EXPECT_EQ(diff("Delete it", ""), "[-Delete it]");
}

TEST(CosmeticChange, ReviewMarksWhoseChangeIsCosmetic) {
  const LineTable original(std::string("\xA7" "BEGIN\n[A]\nOpen file.\n[B]\nSave all\n[C]\nQuit\n\xA7" "END\n"));
  const LineTable translation(std::string(
      "\xA7" "BEGIN\n[>tralvo:review changed: was \"Open file\"]\n[A]\nApri file\n"
      "[>tralvo:review changed: was \"Save\"]\n[B]\nSalva\n[>tralvo:review changed]\n[C]\nEsci\n\xA7" "END\n"));
  // Only A's mark qualifies: its recorded old text "Open file" differs from the current original
  // only by the full stop. B's old text "Save" lacks a word, and C's mark records no old text.
  EXPECT_EQ(CosmeticReviewMarks(Page1252(), original, translation), (std::vector<int>{1}));
}

TEST(WordCount, UnicodeWordBoundaries) {
  const struct {
    const char* text;  // in code page 1252
    long long words;
  } cases[] = {
      {"g\xE9n\xE9rosit\xE9", 1}, {"Open the file", 3}, {"Sa&ve &As...", 2}, {"can't stop", 2},
      {"3.14 or 1,000", 3},       {"e-mail", 2},        {"--  ...", 0},       {"snake_case x", 2},
      {"", 0},                    {"na\xEFve caf\xE9", 2},
  };
  // Accelerator ampersands vanish ("Sa&ve &As..." is 2), an apostrophe and a number's point or
  // comma keep a word whole, a hyphen splits "e-mail" in two, an underscore joins "snake_case",
  // and punctuation alone counts 0.
  for (const auto& c : cases) EXPECT_EQ(CountWords(Page1252(), c.text), c.words) << c.text;
}

// Most texts are ASCII and take a path of their own: it must count as ICU does.
TEST(WordCount, AsciiPathAgreesWithIcu) {
  // Letters, digits and every separator that matters to the ASCII path, including &, tab and line
  // feed.
  const std::string alphabet = "ab Z09_.,;:'-&\t\n!";
  // A fixed seed makes the 20000 strings, 0 to 11 bytes long, the same on every run, so a failure
  // can be repeated.
  std::mt19937 rng(5);
  for (int n = 0; n < 20000; ++n) {
    std::string s(rng() % 12, ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    std::string dropped;
    std::u16string u;
    // The ICU side gets the same text with each & removed, since CountWords drops accelerators;
    // all bytes are ASCII, so widening to char16_t keeps each character.
    for (char c : s)
      if (c != '&') u += static_cast<char16_t>(c);
    ASSERT_EQ(CountWords(Page1252(), s), CountWordsIcu(u)) << "\"" << s << "\"";
  }
}

TEST(WordStats, EntriesAndWordsByState) {
  const std::string original = Lng({{"A", "Open the file"}, {"B", "Save"}, {"C", "Quit now"}, {"D", "100"}, {"E", "Close it"}});
  const std::string translation =
      "\xA7" "BEGIN\n[A]\nApri il file\n[>tralvo:review changed]\n[B]\nSalva\n[C]\nQuit now\n[D]\n100\n\xA7" "END\n";
  // Words come from the original: the total is 3+1+2+1+2 = 9. Translated are A (3) and D (1), even
  // though D's "100" equals the original; untranslated are C, equal to its original, and E, absent
  // from the translation, 2 words each; B carries the changed mark and counts as 1 word.
  const WordStats s = CountProgressWords(Page1252(), original, translation);
  EXPECT_EQ(WordStatsJson(s),
            "{\"total\": {\"entries\": 5, \"words\": 9}, \"translated\": {\"entries\": 2, \"words\": 4}, "
            "\"untranslated\": {\"entries\": 2, \"words\": 4}, \"review\": {\"entries\": 1, \"words\": 1}}\n");
}

}  // namespace
}  // namespace tralvo
