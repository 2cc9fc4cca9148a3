// The memory's file: storing and replacing units, languages, TMX in and
// out, the concordance, and the faults that must leave it as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "checks/translation_checks.h"
#include "text/code_page.h"
#include "test_support.h"
#include "tm/tm_index.h"
#include "tm/tm_lng.h"
#include "tm/tm_memory.h"
#include "tm/pair_languages.h"
#include "tm/tmx.h"

namespace tralvo::tm {
namespace {

using test::TempFolder;

// The default time is fixed so that results never depend on the clock; the concordance test passes
// times 1 to 5 to control the newest-first order.
Unit MakeUnit(std::string id, std::string original, std::string translation, std::string language,
              std::int64_t time = 1700000000) {
  Unit u;
  u.textId = std::move(id);
  u.original = std::move(original);
  u.translation = std::move(translation);
  u.language = std::move(language);
  u.time = time;
  return u;
}

// Collects the units through ForEachUnit, whose callback returns true to go on; a failure is
// reported as a test failure together with the error text.
std::vector<Unit> All(Memory& memory, const std::string& language = "") {
  std::vector<Unit> out;
  std::string error;
  EXPECT_TRUE(memory.ForEachUnit(language, [&out](Unit& u) {
    out.push_back(u);
    return true;
  }, error)) << error;
  return out;
}

ConcordanceQuery Search(std::string text) {
  ConcordanceQuery q;
  q.text = std::move(text);
  return q;
}

// Sorting makes the comparisons independent of the order in which the memory returns units.
std::vector<std::string> Translations(const std::vector<Unit>& units) {
  std::vector<std::string> out;
  for (const auto& u : units) out.push_back(u.translation);
  std::sort(out.begin(), out.end());
  return out;
}

class TmMemory : public ::testing::Test {
 protected:
  // Every TmMemory test starts on a fresh file in its own temporary folder.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(memory.Open(path, error)) << error;
  }
  // The source takes its language from the first unit, or "fr" when the list is empty, and always
  // uses code page 1252. The search index is refreshed after each store, so concordance searches
  // in these tests see the new units.
  void Store(const std::string& source, const std::vector<Unit>& units, StoreSummary* out = nullptr,
             const std::string& folder = "") {
    StoreSummary summary;
    std::string error;
    ASSERT_TRUE(memory.Store({source, folder, units.empty() ? "fr" : units.front().language, 1252}, units, summary,
                             error))
        << error;
    ASSERT_TRUE(memory.UpdateSearchIndex(error)) << error;
    if (out) *out = summary;
  }
  // The members are initialized in declaration order, and path is built with temp.Path, so temp
  // must stay declared before path.
  TempFolder temp;
  std::string path = temp.Path("memory.sqlite");
  Memory memory;
};

TEST_F(TmMemory, StoringAPairAgainReplacesItsUnits) {
  Store("/a/fr.lng", {MakeUnit("OPEN", "Open", "Ouvrir", "fr"), MakeUnit("SAVE", "Save", "Enregistrer", "fr")});
  StoreSummary s;
  // OPEN is unchanged and counts as kept, while SAVE's new translation counts as one unit removed
  // and one added.
  Store("/a/fr.lng", {MakeUnit("OPEN", "Open", "Ouvrir", "fr"), MakeUnit("SAVE", "Save", "Sauver", "fr")}, &s);
  EXPECT_EQ(s.kept, 1);
  EXPECT_EQ(s.added, 1);
  EXPECT_EQ(s.removed, 1);
  EXPECT_EQ(Translations(All(memory)), (std::vector<std::string>{"Ouvrir", "Sauver"}));
  // Another file keeps its own units; removing one file leaves the other.
  Store("/b/fr.lng", {MakeUnit("OPEN", "Open", "Ouvrir", "fr")});
  // The same text ID stored from another source file is a separate unit: two from /a plus one from
  // /b makes three.
  EXPECT_EQ(All(memory).size(), 3u);
  int removed = 0;
  std::string error;
  ASSERT_TRUE(memory.RemoveSource("/a/fr.lng", removed, error)) << error;
  // Only the two units stored from /a/fr.lng are removed.
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(All(memory).size(), 1u);
  // The search index lost them too.
  std::vector<ConcordanceHit> hits;
  ASSERT_TRUE(memory.Concordance(Search("Sauver"), hits, error)) << error;
  EXPECT_TRUE(hits.empty());
}

TEST_F(TmMemory, RemovingAFolderRemovesTheUnitsAddedThroughIt) {
  // Both units stored with folder "/f", one of them from a subfolder, are removed by RemoveFolder,
  // and the unit stored without a folder stays.
  Store("/f/pl.lng", {MakeUnit("A", "Open", "Otwórz", "pl")}, nullptr, "/f");
  Store("/f/sub/pl.lng", {MakeUnit("B", "Save", "Zapisz", "pl")}, nullptr, "/f");
  Store("/g/pl.lng", {MakeUnit("C", "Close", "Zamknij", "pl")});
  int removed = 0;
  std::string error;
  ASSERT_TRUE(memory.RemoveFolder("/f", removed, error)) << error;
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(Translations(All(memory)), (std::vector<std::string>{"Zamknij"}));
}

TEST_F(TmMemory, SuggestionsComeOnlyFromTheSameLanguage) {
  Store("/x/pl.lng", {MakeUnit("OPEN", "Open file", "Otwórz plik", "pl")});
  Store("/x/cs.lng", {MakeUnit("OPEN", "Open file", "Otevřít soubor", "cs")});
  Store("/x/plpl.lng", {MakeUnit("SAVE", "Save file", "Zapisz plik", "pl-PL")});
  std::string error;
  // The "pl" index also takes the "pl-PL" unit, so its size is 2 and not 1.
  auto polish = Index::Build(memory, "pl", error);
  ASSERT_TRUE(polish) << error;
  EXPECT_EQ(polish->Size(), 2u);  // "pl" and "pl-PL"
  Query query(polish);
  // The exact match with the same text ID ranks first, and the Polish "Save file" unit comes back
  // as the second suggestion.
  const auto best = query.Best("Open file", "OPEN", 5, 50);
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0].translation, "Otwórz plik");
  EXPECT_TRUE(best[0].sameTextId);
  EXPECT_EQ(best[1].translation, "Zapisz plik");
  // The language is given as "CS" but still finds the unit stored as "cs", so languages compare
  // regardless of case.
  auto czech = Index::Build(memory, "CS", error);
  ASSERT_TRUE(czech) << error;
  EXPECT_EQ(Query(czech).Best("Open file").front().translation, "Otevřít soubor");
  EXPECT_EQ(Index::Build(memory, "de", error)->Size(), 0u);
  std::vector<std::string> languages;
  ASSERT_TRUE(memory.Languages(languages, error));
  // Languages come back lowercased and sorted, so "pl-PL" is listed as "pl-pl".
  EXPECT_EQ(languages, (std::vector<std::string>{"cs", "pl", "pl-pl"}));
}

TEST_F(TmMemory, TmxInAndOutKeepsTheUnits) {
  // The first tu has an English source with fr-FR and de variants, the second has a line feed
  // inside its segments, and the third has no English variant.
  const std::string tmx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header srclang=\"en\" datatype=\"plaintext\""
      " segtype=\"block\" adminlang=\"en\" o-tmf=\"x\" creationtool=\"x\" creationtoolversion=\"1\"/><body>\n"
      "<tu tuid=\"OPEN\" creationdate=\"20240102T030405Z\"><tuv xml:lang=\"en\"><seg>&amp;Open &lt;%s&gt;</seg></tuv>"
      "<tuv xml:lang=\"fr-FR\"><seg>&amp;Ouvrir &lt;%s&gt;</seg></tuv>"
      "<tuv xml:lang=\"de\"><seg>Ö&amp;ffnen <ph x=\"1\">&lt;%s&gt;</ph></seg></tuv></tu>\n"
      "<tu><tuv xml:lang=\"en\"><seg>Two\nlines</seg></tuv><tuv xml:lang=\"fr\"><seg>Deux\nlignes</seg></tuv></tu>\n"
      "<tu><tuv xml:lang=\"fr\"><seg>Sans source</seg></tuv><tuv xml:lang=\"de\"><seg>Ohne</seg></tuv></tu>\n"
      "</body></tmx>\n";
  std::vector<Unit> units;
  std::string error;
  ASSERT_TRUE(ReadTmx(tmx, "in.tmx", units, error)) << error;
  // One unit is made for each non-English variant, in document order, with tags lowercased.
  ASSERT_EQ(units.size(), 3u);  // fr-fr, de, fr; the unit without an English variant is left out
  // The entities are decoded into plain characters in both the original and the translation.
  EXPECT_EQ(units[0].original, "&Open <%s>");
  EXPECT_EQ(units[0].translation, "&Ouvrir <%s>");
  EXPECT_EQ(units[0].language, "fr-fr");
  EXPECT_EQ(units[0].textId, "OPEN");
  EXPECT_EQ(units[0].time, ParseTmxDate("20240102T030405Z"));
  // The ph element is dropped but its escaped content stays in the translation.
  EXPECT_EQ(units[1].translation, "Ö&ffnen <%s>");  // inline codes keep their text
  Store("/in.tmx", units);
  // Out, and in again: the same units.
  const auto before = All(memory, "fr");
  std::vector<Unit> again;
  // Writing the stored units and reading them back must give the same fields in the same order,
  // including source language and time.
  ASSERT_TRUE(ReadTmx(WriteTmx(before), "out.tmx", again, error)) << error;
  ASSERT_EQ(again.size(), before.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].textId, before[i].textId);
    EXPECT_EQ(again[i].original, before[i].original);
    EXPECT_EQ(again[i].translation, before[i].translation);
    EXPECT_EQ(again[i].language, before[i].language);
    EXPECT_EQ(again[i].sourceLanguage, before[i].sourceLanguage);
    EXPECT_EQ(again[i].time, before[i].time);
  }
}

TEST(TmTmx, RefusesWhatIsNotTmxNamingTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"<tmx><body><tu>", "bad.tmx: line 1: not well-formed XML"},
      {"<html><body/></html>", "bad.tmx: not a TMX file"},
      {"", "bad.tmx: line 1: not well-formed XML"},
  };
  for (const auto& [bytes, message] : cases) {
    std::vector<Unit> units;
    std::string error;
    EXPECT_FALSE(ReadTmx(bytes, "bad.tmx", units, error));
    // rfind with a start of 0 returns 0 only when the message is a prefix of the error.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

TEST_F(TmMemory, ConcordanceFindsSubstringsWithItsOptions) {
  // The times are 1 to 4, so the order is reversed when the hits come back newest first; D is
  // German, not French.
  Store("/c/fr.lng", {MakeUnit("A", "Open the file", "Ouvrir le fichier", "fr", 1),
                      MakeUnit("B", "Profile", "Profil", "fr", 2), MakeUnit("C", "FILE menu", "Menu FICHIER", "fr", 3),
                      MakeUnit("D", "Close", "Fermer", "de", 4)});
  // Units stored after the search index was updated are found too.
  StoreSummary s;
  std::string error;
  // No UpdateSearchIndex follows this store, so finding E below shows that units written after the
  // last index update are still searched.
  ASSERT_TRUE(memory.Store({"/c/late.lng", "", "fr", 1252}, {MakeUnit("E", "Files", "Fichiers", "fr", 5)}, s, error));
  struct Case {
    ConcordanceQuery query;
    std::vector<std::string> ids;
  };
  const auto q = [](std::string text, bool word, bool matchCase, bool regex, std::string language = "") {
    ConcordanceQuery c;
    c.text = std::move(text);
    c.wholeWord = word;
    c.matchCase = matchCase;
    c.regularExpression = regex;
    c.language = std::move(language);
    return c;
  };
  // Whole word keeps A and C but not "Profile" or "Files", and matching case keeps A and B but not
  // "FILE" or "Files". The regular expression also finds the German D, so no language is filtered
  // when none is given, while "clo" limited to French finds nothing.
  const Case cases[] = {
      {q("file", false, false, false), {"E", "C", "B", "A"}},   // newest first
      {q("file", true, false, false), {"C", "A"}},
      {q("file", false, true, false), {"B", "A"}},
      {q("FICH", false, true, false), {"C"}},                   // in translations too
      {q("fi", false, false, false), {"E", "C", "B", "A"}},     // shorter than a trigram
      {q("^(Open|Close)", false, false, true), {"D", "A"}},
      {q("clo", false, false, false, "fr"), {}},
      {q("ferm", false, false, false, "de"), {"D"}},
  };
  for (const auto& c : cases) {
    std::vector<ConcordanceHit> hits;
    ASSERT_TRUE(memory.Concordance(c.query, hits, error)) << error;
    std::vector<std::string> ids;
    for (const auto& h : hits) ids.push_back(h.unit.textId);
    EXPECT_EQ(ids, c.ids) << c.query.text;
  }
  std::vector<ConcordanceHit> hits;
  // A, C and E contain "fich" in some case in their translations, and with newest first A comes
  // last.
  ASSERT_TRUE(memory.Concordance(q("fich", false, false, false), hits, error));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2].unit.textId, "A");
  ASSERT_EQ(hits[2].hits.size(), 1u);
  EXPECT_TRUE(hits[2].hits[0].inTranslation);
  // begin and end are byte offsets of the match, end excluded, in the text that inTranslation
  // names.
  EXPECT_EQ(hits[2].unit.translation.substr(hits[2].hits[0].begin, hits[2].hits[0].end - hits[2].hits[0].begin),
            "fich");
  // A malformed regular expression makes Concordance fail instead of returning no hits.
  EXPECT_FALSE(memory.Concordance(q("(", false, false, true), hits, error));
  EXPECT_NE(error.find("not a valid regular expression"), std::string::npos);
}

// --- Faults: a clear message naming the file, and the memory as it was ---

TEST_F(TmMemory, ALockedMemoryIsReportedAndLeftAlone) {
  // The first store is the data that must survive the lock.
  Store("/p/fr.lng", {MakeUnit("A", "Open", "Ouvrir", "fr")});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock on a second connection and holds it until the ROLLBACK
  // below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Memory busy;
  std::string error;
  // A 50 ms busy timeout makes the refused store fail fast instead of waiting.
  ASSERT_TRUE(busy.Open(path, error, {.busyTimeoutMs = 50})) << error;
  StoreSummary s;
  EXPECT_FALSE(busy.Store({"/p/fr.lng", "", "fr", 1252}, {MakeUnit("A", "Open", "Ouvrir!", "fr")}, s, error));
  EXPECT_EQ(error, path + ": the translation memory is in use by another Tralvo (locked); try again once it is closed");
  // Reading goes on while the other one writes.
  EXPECT_EQ(All(busy).size(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // After the other connection rolls back, the first memory still holds only the first
  // translation.
  EXPECT_EQ(Translations(All(memory)), std::vector<std::string>{"Ouvrir"});
}

TEST(TmFaults, FilesThatAreNoMemoryOfThisTralvoAreRefusedUntouched) {
  TempFolder temp;
  // The garbage file is 5000 bytes that are not an SQLite file; newer is a real memory whose
  // user_version is raised to 7 below; foreign is an SQLite file holding another table.
  const std::string garbage = temp.Write("garbage.sqlite", std::string(5000, 'x'));
  const std::string newer = temp.Path("newer.sqlite");
  const std::string foreign = temp.Path("foreign.sqlite");
  {
    Memory m;
    std::string error;
    ASSERT_TRUE(m.Open(newer, error)) << error;
  }
  for (const auto& [file, sql] : {std::pair{newer, "PRAGMA user_version=7"},
                                  std::pair{foreign, "CREATE TABLE t(x)"}}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::pair<std::string, std::string> cases[] = {
      {garbage, garbage + ": the translation memory is damaged or is not a translation memory"},
      {newer, newer + ": the translation memory was made by a newer Tralvo (format 7; this one reads format 1); "
                      "it is left untouched"},
      {foreign, foreign + ": not a Tralvo translation memory (an SQLite file of another program); it is left untouched"},
      {temp.Path("no/such/folder/m.sqlite"), temp.Path("no/such/folder/m.sqlite") + ": cannot open the translation memory"},
  };
  for (const auto& [file, message] : cases) {
    // The file is read before and after Open to show that a refused Open leaves its bytes
    // unchanged.
    const std::string before = TempFolder::Read(file);
    Memory m;
    std::string error;
    EXPECT_FALSE(m.Open(file, error)) << file;
    EXPECT_EQ(error.substr(0, message.size()), message);
    EXPECT_FALSE(m.IsOpen());
    EXPECT_EQ(TempFolder::Read(file), before);
  }
}

TEST_F(TmMemory, AReadOnlyMemoryServesSuggestionsAndRefusesWrites) {
  Store("/p/fr.lng", {MakeUnit("A", "Open", "Ouvrir", "fr")});
  // The fixture's connection is closed first, so the read-only open is the only one on the file.
  memory.Close();
  Memory readOnly;
  std::string error;
  ASSERT_TRUE(readOnly.Open(path, error, {.readOnly = true})) << error;
  EXPECT_FALSE(readOnly.Writable());
  auto index = Index::Build(readOnly, "fr", error);
  ASSERT_TRUE(index) << error;
  EXPECT_EQ(Query(index).Best("Open").size(), 1u);
  StoreSummary s;
  // Writing is refused even with an empty unit list, with a message naming the file.
  EXPECT_FALSE(readOnly.Store({"/p/fr.lng", "", "fr", 1252}, {}, s, error));
  EXPECT_EQ(error, path + ": the translation memory cannot be written (read-only file or disk)");
  // A memory that does not exist yet cannot be made read-only.
  Memory missing;
  // A read-only open cannot create a file that does not exist yet.
  EXPECT_FALSE(missing.Open(temp.Path("new.sqlite"), error, {.readOnly = true}));
}

TEST_F(TmMemory, AFullDiskLeavesThePreviousMemory) {
  Store("/p/fr.lng", {MakeUnit("A", "Open", "Ouvrir", "fr")});
  memory.Close();
  // page_count is read through a raw connection so that the limit can be set to just two pages
  // more than the current file.
  std::int64_t pages = 0;
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr);
    sqlite3_step(st);
    pages = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  Memory full;
  std::string error;
  ASSERT_TRUE(full.Open(path, error, {.maxPageCount = pages + 2})) << error;
  std::vector<Unit> many;
  // Two thousand units of over 200 bytes each cannot fit in two pages, so the store fails partway
  // through and must roll back to the previous content.
  for (int i = 0; i < 2000; ++i) many.push_back(MakeUnit("ID" + std::to_string(i), "Text " + std::string(200, 'a' + i % 26) + std::to_string(i), "Texte", "fr"));
  StoreSummary s;
  EXPECT_FALSE(full.Store({"/p/fr.lng", "", "fr", 1252}, many, s, error));
  EXPECT_EQ(error, path + ": the disk is full; the translation memory was left as it was");
  EXPECT_EQ(Translations(All(full)), std::vector<std::string>{"Ouvrir"});
}

TEST_F(TmMemory, AKillDuringAnImportLeavesThePreviousMemory) {
  Store("/p/fr.lng", {MakeUnit("A", "Open", "Ouvrir", "fr"), MakeUnit("B", "Save", "Enregistrer", "fr")});
  memory.Close();
  // The import runs in a forked child so that it can end mid-write without taking the test process
  // with it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Memory m;
    std::string error;
    // Exit code 3 means the open failed, and 4 means Store returned without calling the hook; the
    // parent accepts only 9, from the hook.
    if (!m.Open(path, error)) _exit(3);
    std::vector<Unit> other;
    for (int i = 0; i < 500; ++i) other.push_back(MakeUnit("N" + std::to_string(i), "New " + std::to_string(i), "Nouveau", "fr"));
    StoreSummary s;
    // Killed once the new units are written but before they are committed.
    m.Store({"/p/fr.lng", "", "fr", 1252}, other, s, error, [] { _exit(9); });
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  Memory after;
  std::string error;
  ASSERT_TRUE(after.Open(path, error)) << error;
  // The two units from before the kill are intact, and the index holds none of the uncommitted
  // text.
  EXPECT_EQ(Translations(All(after)), (std::vector<std::string>{"Enregistrer", "Ouvrir"}));
  std::vector<ConcordanceHit> hits;
  ASSERT_TRUE(after.Concordance(Search("Nouveau"), hits, error)) << error;
  EXPECT_TRUE(hits.empty());
}

// --- LNG pairs ---

std::string Lng(const std::string& body) { return "\xA7" "BEGIN\r\n\r\n" + body + "\xA7" "END\r\n"; }

TEST(TmPairs, UnitsAreTheTranslatedEntries) {
  const std::string original = Lng(
      "[TargetProduct]\r\nTralvo\r\n\r\n[OPEN]\r\n&Open %s\r\n\r\n[SAME]\r\nOK\r\n\r\n[EMPTY]\r\nText\r\n\r\n"
      "[TWO]\r\nFirst line\r\nSecond line\r\n\r\n[DUP]\r\nOne\r\n\r\n[DUP]\r\nTwo\r\n\r\n"
      "[MAINMENU]\r\n&File\r\n[>===]\r\n&Open|Opens\r\n\r\n[README]\r\nRead me\r\n");
  const std::string translation = Lng(
      "[TargetProduct]\r\nTralvo\r\n\r\n[>group]\r\n[OPEN]\r\n&Ouvrir %s\r\n\r\n[SAME]\r\nOK\r\n\r\n[EMPTY]\r\n\r\n"
      "[TWO]\r\nPremi\xE8re ligne\r\nSeconde ligne\r\n\r\n[DUP]\r\nUn\r\n\r\n[DUP]\r\nDeux\r\n\r\n"
      "[MAINMENU]\r\n&Fichier\r\n[>===]\r\n&Ouvrir|Ouvre\r\n\r\n[README]\r\nLisez-moi\r\n[NOT_IN_ORIGINAL]\r\nX\r\n");
  // Only entries whose translation is present and differs from the original become units: SAME,
  // EMPTY and NOT_IN_ORIGINAL give none. Repeated IDs and menu items are paired in order.
  // Multi-line texts are joined with a line feed, the translation is converted from code page
  // 1252, and the language is lowercased.
  const auto units = UnitsOfPair(original, translation, *FindCodePage(1252), "FR");
  std::vector<std::string> got;
  for (const auto& u : units) got.push_back(u.textId + "=" + u.original + "=" + u.translation + "=" + u.language);
  EXPECT_EQ(got, (std::vector<std::string>{"OPEN=&Open %s=&Ouvrir %s=fr",
                                           "TWO=First line\nSecond line=Premi\xC3\xA8re ligne\nSeconde ligne=fr",
                                           "DUP=One=Un=fr", "DUP=Two=Deux=fr", "MAINMENU=&File=&Fichier=fr",
                                           "MAINMENU=&Open|Opens=&Ouvrir|Ouvre=fr"}));
}

TEST(TmPairs, AFolderGivesItsPairsByTheirSharedTextIds) {
  TempFolder temp;
  std::filesystem::create_directories(temp.Path("a"));
  std::filesystem::create_directories(temp.Path("b"));
  const std::string ids = "[ONE]\r\n1\r\n\r\n[TWO]\r\n2\r\n\r\n[THREE]\r\n3\r\n\r\n";
  temp.Write("a/English.lng", Lng(ids));
  temp.Write("a/Polski.lng", Lng(ids));
  temp.Write("a/Other.lng", Lng("[X1]\r\nx\r\n\r\n[X2]\r\ny\r\n\r\n"));
  temp.Write("a/readme.txt", "not a module");
  temp.Write("b/first.lng", Lng(ids));
  temp.Write("b/second.lng", Lng(ids));
  std::vector<std::string> notes;
  // Folder a gives one pair with English.lng as the original; Other.lng shares no IDs and
  // readme.txt is not a module. Folder b only adds a note, because neither of its files can be
  // chosen as the original.
  const auto pairs = FindPairs(temp.Path(""), "", notes, tralvo::DefaultCodePage());
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].original, temp.Path("a/English.lng"));
  EXPECT_EQ(pairs[0].translation, temp.Path("a/Polski.lng"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("cannot tell which of first.lng, second.lng is the original"), std::string::npos);
  // Named, the original is found in every folder.
  notes.clear();
  // With an original named "FIRST" the matching file is chosen, and no note is left.
  const auto named = FindPairs(temp.Path("b"), "FIRST", notes, tralvo::DefaultCodePage());
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].translation, temp.Path("b/second.lng"));
  EXPECT_TRUE(notes.empty());
}

TEST(TmPretranslate, FillsUntranslatedEntriesMarkedForReview) {
  const CodePage& page = *FindCodePage(1252);
  // FromUnits builds the index in memory from these units, with no memory file; W's translation
  // holds a character outside 1252.
  Query query(Index::FromUnits({MakeUnit("X", "Open the file", "Ouvrir le fichier", "fr"),
                                MakeUnit("Y", "Save %s now", "Enregistrer %s maintenant", "fr"),
                                MakeUnit("Z", "Close the main window", "Fermer la fen\xC3\xAAtre", "fr"),
                                MakeUnit("W", "Delete", "\xE2\x84\xA6 Supprimer", "fr")}));  // not in 1252
  const std::string original = Lng(
      "[A]\r\nOpen the file\r\n\r\n[B]\r\nSave %d now\r\n\r\n[C]\r\nClose the main windows\r\n\r\n"
      "[D]\r\nOpen the file\r\n\r\n[E]\r\nDelete\r\n\r\n[F]\r\nClose the main window\r\n");
  const std::string translation = Lng(
      "[A]\r\nOpen the file\r\n\r\n[B]\r\n\r\n[C]\r\nClose the main windows\r\n\r\n"
      "[D]\r\nMon texte\r\n\r\n[E]\r\nDelete\r\n\r\n[F]\r\nClose the main window\r\n");
  // A, B, C, E and F count as untranslated, because their text is empty or equals the original,
  // while D is already translated. At 100% A, B and F are filled, B with the original's %d put
  // into the suggestion. C is only a close match, and E is skipped because its suggestion cannot
  // be written in 1252. Each filled entry gets a review mark above its ID.
  auto r = Pretranslate(original, translation, query, 100, page);
  EXPECT_EQ(r.text, Lng("[>tralvo:review tm 100%]\r\n[A]\r\nOuvrir le fichier\r\n\r\n"
                        "[>tralvo:review tm 100%]\r\n[B]\r\nEnregistrer %d maintenant\r\n\r\n"
                        "[C]\r\nClose the main windows\r\n\r\n[D]\r\nMon texte\r\n\r\n[E]\r\nDelete\r\n\r\n"
                        "[>tralvo:review tm 100%]\r\n[F]\r\nFermer la fen\xEAtre\r\n"));
  EXPECT_EQ(r.summary.untranslated, 5);
  EXPECT_EQ(r.summary.filled, 3);
  EXPECT_EQ(r.summary.notInCodePage, 1);
  // A lower threshold takes the close match as well.
  r = Pretranslate(original, translation, query, 70, page);
  EXPECT_NE(r.text.find("[>tralvo:review tm 75%]\r\n[C]\r\nFermer la fen\xEAtre\r\n"), std::string::npos) << r.text;
  // The checks read the mark.
  TranslationChecks checks;
  checks.SetPair(original, r.text);
  int reviews = 0;
  for (const Finding& f : checks.Findings())
    if (f.check == "review") {
      ++reviews;
      EXPECT_EQ(f.message, "a translation filled in from the translation memory: check it fits");
    }
  // The four marked entries A, B, C and F each give one review finding.
  EXPECT_EQ(reviews, 4);
  // Line feeds alone stay line feeds.
  std::string lf = translation, lfOriginal = original;
  std::erase(lf, '\r');
  std::erase(lfOriginal, '\r');
  // When the input has no carriage returns, the output has none either.
  EXPECT_EQ(Pretranslate(lfOriginal, lf, query, 100, page).text.find('\r'), std::string::npos);
}

TEST(TmLanguages, AnswersBecomeTagsAndEachPairKeepsItsLanguage) {
  const std::pair<const char*, const char*> answers[] = {
      {"pl Polish", "pl"}, {"Polish", "pl"}, {"russian", "ru"}, {"  cs", "cs"}, {"pt_BR", "pt-br"}, {"", ""}};
  for (const auto& [answer, tag] : answers) EXPECT_EQ(LanguageTagOfAnswer(answer), tag) << answer;

  TempFolder temp;
  const std::string file = temp.Path("state/pair-languages.txt");
  std::string error;
  {
    // The file sits in a folder that does not exist yet, and Load treats a missing file as an
    // empty list.
    PairLanguages languages(file);
    ASSERT_TRUE(languages.Load(error)) << error;  // no file yet: an empty list
    EXPECT_EQ(languages.Of("/t/pl.lng"), "");
    // "PL" is stored as the lowercase tag "pl", as the reload below shows.
    ASSERT_TRUE(languages.Set("/t/pl.lng", "PL", error)) << error;
    ASSERT_TRUE(languages.Set("/t/cs.lng", "cs", error)) << error;
    // A path that cannot be one line is kept for the session only.
    ASSERT_TRUE(languages.Set("/t/odd\nname.lng", "de", error)) << error;
    EXPECT_EQ(languages.Of("/t/odd\nname.lng"), "de");
  }
  // A second object loads what the first one wrote: the two plain paths come back, while the
  // line-feed path was never written and no stray "name.lng" entry appears.
  PairLanguages again(file);
  ASSERT_TRUE(again.Load(error)) << error;
  EXPECT_EQ(again.Of("/t/pl.lng"), "pl");
  EXPECT_EQ(again.Of("/t/cs.lng"), "cs");
  EXPECT_EQ(again.Of("/t/odd\nname.lng"), "");
  EXPECT_EQ(again.Of("name.lng"), "");
}

// The entry under the caret, read from the lines near it.
TEST(TmPairs, TheEntryAroundALine) {
  // The lines hold a frame, an identity section, a two-line text, a remark, an empty text, a menu
  // section and an entry whose text is missing before the end line, followed by lines after the
  // frame.
  const std::vector<std::string> lines = {
      "\xA7" "BEGIN", "[TargetProduct]", "Demo", "[Open]", "&Open", "second line", "", "[>tralvo:review changed]",
      "[Close]", "", "[MAINMENU]", "&File|", "[Empty]", "\xA7" "END", "[After]", "x"};
  const auto lineAt = [&lines](int i) { return lines[static_cast<std::size_t>(i)]; };
  struct Case {
    int line;
    const char* id;
    int textBegin, textEnd;
  };
  const Case cases[] = {
      {0, "", 0, 0},        // the frame line
      {2, "", 0, 0},        // the module's identity is no translation
      {3, "Open", 4, 6},    // on the ID line
      {5, "Open", 4, 6},    // a text of two lines
      {7, "Open", 4, 6},    // the remark above the next ID still follows the entry above
      {9, "Close", 9, 9},   // an empty text
      {11, "", 0, 0},       // a menu section goes by position
      {12, "Empty", 13, 13},  // the last entry, its text missing before the end line
      {13, "", 0, 0},       // the end line
  };
  for (const Case& c : cases) {
    const EntryAtLine e = EntryAround(static_cast<int>(lines.size()), lineAt, c.line, DefaultCodePage());
    EXPECT_EQ(e.id, c.id) << "line " << c.line;
    if (*c.id == 0) {
      // Where no entry applies, idLine is -1 and the text range is not checked.
      EXPECT_EQ(e.idLine, -1) << "line " << c.line;
      continue;
    }
    EXPECT_EQ(e.textBegin, c.textBegin) << "line " << c.line;
    EXPECT_EQ(e.textEnd, c.textEnd) << "line " << c.line;
  }
}

}  // namespace
}  // namespace tralvo::tm
