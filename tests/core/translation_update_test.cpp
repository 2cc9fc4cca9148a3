// Carrying a translation over to a new original: the golden fixture, the
// reuse rule, the removed section, the marks, and a property test over
// generated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "test_support.h"
#include "update/entry_layout.h"
#include "index/text_id_index.h"
#include "update/translation_update.h"
#include "checks/lng_entries.h"
#include "text/code_page.h"

namespace {

using tralvo::ModuleText;
using tralvo::UpdateSummary;
using tralvo::UpdateTranslation;
using tralvo::test::TempFolder;

std::string Data(const std::string& name) { return TempFolder::Read(std::string(TRALVO_TEST_DATA) + "/update/" + name); }

const std::string B = "\xA7" "BEGIN\r\n\r\n";
const std::string E = "\xA7" "END\r\n";

TEST(TranslationUpdate, FixtureMatchesTheExpectedFileByteForByte) {
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), Data("translation.txt"), Data("new_original.txt"), Data("old_original.txt"));
  EXPECT_EQ(r.text, Data("translation_updated.txt"));
  // kept: TargetProduct, TargetVersion, MOVED, OK, Cancel, DUP twice, MAINMENU, README
  EXPECT_EQ(r.summary, (UpdateSummary{.kept = 9, .added = 1, .reused = 1, .changed = 1, .removed = 1}));
  EXPECT_EQ(tralvo::SummaryText(r.summary), "kept 9, added 1, reused 1, changed 1, removed 1");
  EXPECT_EQ(tralvo::SummaryText(r.summary, "tenuti, nuovi, riusati, cambiati, tolti"),
            "tenuti 9, nuovi 1, riusati 1, cambiati 1, tolti 1");
  EXPECT_EQ(tralvo::SummaryText(r.summary, "UPDATE_COUNTS[?]"), "kept 9, added 1, reused 1, changed 1, removed 1");
}

TEST(TranslationUpdate, WithoutThePreviousOriginalNothingIsKnownAsReworded) {
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), Data("translation.txt"), Data("new_original.txt"));
  EXPECT_EQ(r.summary, (UpdateSummary{.kept = 10, .added = 1, .reused = 1, .changed = 0, .removed = 1}));
  EXPECT_EQ(r.text.find("review changed"), std::string::npos);
  EXPECT_NE(r.text.find("[SAVE_Q]\r\nSalvare il file?\r\n"), std::string::npos);
}

TEST(TranslationUpdate, UpdatingTheResultAgainChangesNothing) {
  const std::string once =
      UpdateTranslation(tralvo::DefaultCodePage(), Data("translation.txt"), Data("new_original.txt"), Data("old_original.txt")).text;
  const auto twice = UpdateTranslation(tralvo::DefaultCodePage(), once, Data("new_original.txt"), Data("new_original.txt"));
  EXPECT_EQ(twice.text, once) << "marks stay, the removed section is kept and not nested";
  EXPECT_EQ(twice.summary.removed, 0);
  EXPECT_EQ(twice.summary.changed, 0);
}

TEST(TranslationUpdate, AClearedMarkStaysCleared) {
  std::string once =
      UpdateTranslation(tralvo::DefaultCodePage(), Data("translation.txt"), Data("new_original.txt"), Data("old_original.txt")).text;
  const std::size_t at = once.find(tralvo::kReviewChangedPrefix);
  ASSERT_NE(at, std::string::npos);
  once.erase(at, once.find("\r\n", at) + 2 - at);
  const auto again = UpdateTranslation(tralvo::DefaultCodePage(), once, Data("new_original.txt"), Data("new_original.txt"));
  EXPECT_EQ(again.text, once);
}

TEST(TranslationUpdate, ReuseRule) {
  // The translation translates [T] (original text `source`, as the previous
  // original has it) as "tr"; the new original adds [N] with `added`.
  const struct {
    const char* name;
    std::string source, translated, added;
    bool reused;
  } cases[] = {
      {"same text", "Open file", "Apri file", "Open file", true},
      {"accelerators and letter case ignored", "&Open File", "&Apri file", "open &file", true},
      {"several lines, joined", "one\r\n\r\n\r\ntwo", "uno\r\n\r\ndue", "one\r\n\r\ntwo", true},
      {"a blank makes another text", "Open file", "Apri file", "Open file ", false},
      {"an untranslated entry lends nothing", "Open file", "Open file", "Open file", false},
      {"different text", "Open file", "Apri file", "Close file", false},
  };
  for (const auto& c : cases) {
    const std::string prev = B + "[T]\r\n" + c.source + "\r\n\r\n" + E;
    const std::string tr = B + "[T]\r\n" + c.translated + "\r\n\r\n" + E;
    const std::string nw = B + "[T]\r\n" + c.source + "\r\n\r\n[N]\r\n" + c.added + "\r\n\r\n" + E;
    const auto r = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw, prev);
    const std::string expectedNew = c.reused ? "[>tralvo:review reused]\r\n[N]\r\n" + c.translated + "\r\n"
                                             : "[N]\r\n" + c.added + "\r\n";
    EXPECT_NE(r.text.find(expectedNew), std::string::npos) << c.name << "\n" << r.text;
    EXPECT_EQ(r.summary.reused, c.reused ? 1 : 0) << c.name;
  }
  // A dropped entry lends its translation to the ID that replaces it when
  // the previous original tells what it translated.
  const std::string prev = B + "[OLD_NAME]\r\nSave\r\n\r\n" + E;
  const std::string tr = B + "[OLD_NAME]\r\nSalva\r\n\r\n" + E;
  const std::string nw = B + "[NEW_NAME]\r\nSave\r\n\r\n" + E;
  const auto renamed = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw, prev);
  EXPECT_EQ(renamed.summary, (UpdateSummary{.reused = 1, .removed = 1}));
  EXPECT_NE(renamed.text.find("[>tralvo:review reused]\r\n[NEW_NAME]\r\nSalva\r\n"), std::string::npos);
  EXPECT_EQ(UpdateTranslation(tralvo::DefaultCodePage(), tr, nw).summary, (UpdateSummary{.added = 1, .removed = 1}));
}

TEST(TranslationUpdate, RemovedEntriesAreKeptWhereNoReaderSeesThem) {
  // Without a readme the section stands after the last entry, before §END.
  const std::string tr = B + "[ALPHA]\r\nuno\r\n\r\n[GONE]\r\n[link\r\n\r\nsecond\r\n\r\n[BETA]\r\ndue\r\n" + E;
  const std::string nw = B + "[ALPHA]\r\none\r\n\r\n[BETA]\r\ntwo\r\n" + E;
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw);
  EXPECT_EQ(r.text, B + "[ALPHA]\r\nuno\r\n\r\n[BETA]\r\ndue\r\n\r\n" + std::string(tralvo::kRemovedBanner) +
                        "\r\n[>[GONE]]\r\n[>[link]\r\n[>]\r\n[>second]\r\n" + E);
  const ModuleText module(tralvo::SplitLines(r.text));
  EXPECT_EQ(module.GetText("GONE"), "GONE[?]");
  EXPECT_EQ(module.GetText("BETA"), "due");
  EXPECT_EQ(tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), module.Lines()), (std::vector<std::string>{"ALPHA", "BETA"}));
  EXPECT_EQ(r.summary.removed, 1);

  // A readme runs verbatim to §END, so the section goes before it.
  const std::string trR = B + "[A]\r\nuno\r\n\r\n[GONE]\r\nvia\r\n\r\n[README]\r\nLeggimi\r\n" + E;
  const std::string nwR = B + "[A]\r\none\r\n\r\n[README]\r\nRead me\r\n" + E;
  const auto rr = UpdateTranslation(tralvo::DefaultCodePage(), trR, nwR);
  EXPECT_EQ(rr.text, B + "[A]\r\nuno\r\n\r\n" + std::string(tralvo::kRemovedBanner) +
                         "\r\n[>[GONE]]\r\n[>via]\r\n\r\n[README]\r\nLeggimi\r\n" + E);
}

TEST(TranslationUpdate, AnUntranslatedEntryTakesTheNewText) {
  // [A] still holds the previous original's text: the new text replaces it
  // and no review mark says it was translated.
  const std::string old = B + "[A]\r\nDelete file\r\n\r\n[B]\r\nOpen\r\n" + E;
  const std::string nw = B + "[A]\r\nDelete the file\r\n\r\n[B]\r\nOpen it\r\n" + E;
  const std::string tr = B + "[A]\r\nDelete file\r\n\r\n[B]\r\nApri\r\n" + E;
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw, old);
  EXPECT_EQ(r.text, B + "[A]\r\nDelete the file\r\n\r\n" + tralvo::ReviewChangedMark("Open") + "\r\n[B]\r\nApri\r\n" + E);
  EXPECT_EQ(r.summary, (UpdateSummary{.kept = 1, .changed = 1}));
  // Without the previous original the old text cannot be told from a translation.
  EXPECT_EQ(UpdateTranslation(tralvo::DefaultCodePage(), tr, nw).text, tr.substr(0, B.size()) + "[A]\r\nDelete file\r\n\r\n[B]\r\nApri\r\n" + E);
}

TEST(TranslationUpdate, ChangedMarkKeepsThePreviousText) {
  const std::string old = B + "[A]\r\nSay \"hi\"\r\nto all\r\n" + E;
  const std::string nw = B + "[A]\r\nSay hello\r\n" + E;
  const std::string tr = B + "[A]\r\nDi' \"ciao\"\r\na tutti\r\n" + E;
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw, old);
  const std::string mark = "[>tralvo:review changed: was \"Say \\\"hi\\\"\\nto all\"]";
  EXPECT_EQ(r.text, B + mark + "\r\n[A]\r\nDi' \"ciao\"\r\na tutti\r\n" + E);
  EXPECT_EQ(tralvo::ReviewChangedWas(mark), "Say \"hi\"\nto all");
  // The mark is a remark: no reader sees it.
  const ModuleText module(tralvo::SplitLines(r.text));
  EXPECT_EQ(module.GetText("A").rfind("Di' \"ciao\"\na tutti\n", 0), 0u) << module.GetText("A");
  // Reworded once more before the mark was cleared: one mark, the latest text.
  const std::string newer = B + "[A]\r\nSay hello, all\r\n" + E;
  const auto again = UpdateTranslation(tralvo::DefaultCodePage(), r.text, newer, nw);
  EXPECT_EQ(again.text, B + tralvo::ReviewChangedMark("Say hello") + "\r\n[A]\r\nDi' \"ciao\"\r\na tutti\r\n" + E);
}

TEST(TranslationUpdate, RemarksAboveAnEntryTravelWithIt) {
  const std::string old = B + "[>== Files ==]\r\n[A]\r\nOne\r\n\r\n[GONE]\r\nGone\r\n\r\n[B]\r\nTwo\r\n" + E;
  const std::string nw = B + "[B]\r\nTwo\r\n\r\n[>== Files ==]\r\n[A]\r\nOne\r\n" + E;
  const std::string tr = B + "[>== Files ==]\r\n[>ask Anna]\r\n[>tralvo:ignore html]\r\n[A]\r\nUno\r\n\r\n"
                             "[>tralvo:ignore urls]\r\n[GONE]\r\nVia\r\n\r\n[B]\r\nDue\r\n" + E;
  for (const bool withPrevious : {true, false}) {
    const auto r = withPrevious ? UpdateTranslation(tralvo::DefaultCodePage(), tr, nw, old) : UpdateTranslation(tralvo::DefaultCodePage(), tr, nw);
    EXPECT_EQ(r.text, B + "[B]\r\nDue\r\n\r\n[>== Files ==]\r\n[>ask Anna]\r\n[>tralvo:ignore html]\r\n[A]\r\nUno\r\n\r\n" +
                          std::string(tralvo::kRemovedBanner) + "\r\n[>[>tralvo:ignore urls]]\r\n[>[GONE]]\r\n[>Via]\r\n" + E)
        << withPrevious;
  }
  // Updating the result again moves nothing.
  const std::string once = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw, old).text;
  EXPECT_EQ(UpdateTranslation(tralvo::DefaultCodePage(), once, nw, nw).text, once);
}

// Found by fuzzing: entries inside the new original's unterminated readme
// (text to the readme viewer, entries to the lookup) were replaced by the
// translation's readme, and the result failed the module check.
TEST(TranslationUpdate, EntriesInsideTheNewReadmeAreNotLost) {
  const std::string nw = B + "[TargetProduct]\r\nTralvo\r\n\r\n[TargetVersion]\r\n0.5\r\n\r\n[README]\r\nRead me\r\n"
                             "[?MENU]\r\na|b\r\n[MAINMENU]\r\n&File\r\n[HH:TITLE]\r\nt\r\n[HH:NAVBAR]\r\nx\r\n[HH:TEXT]\r\nh\r\n" + E;
  const std::string tr = B + "[README]\r\nLeggimi\r\n" + E;
  const tralvo::ProductIdentity product;
  ASSERT_TRUE(tralvo::CheckSourceModule("x", nw, product, tralvo::DefaultCodePage()).ok);
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw);
  EXPECT_TRUE(tralvo::CheckSourceModule("x", r.text, product, tralvo::DefaultCodePage()).ok) << r.text;
  EXPECT_NE(r.text.find("[>Leggimi]"), std::string::npos) << "the translator's readme is kept as remarks";
  EXPECT_EQ(r.summary.removed, 1);
  // A translation whose readme holds the same entries keeps its own.
  const std::string same = B + "[README]\r\nLeggimi\r\n[?menu]\r\nc|d\r\n[MAINMENU]\r\n[HH:TITLE]\r\n[HH:NAVBAR]\r\n[HH:TEXT]\r\n" + E;
  EXPECT_NE(UpdateTranslation(tralvo::DefaultCodePage(), same, nw).text.find("Leggimi\r\n[?menu]\r\nc|d"), std::string::npos);
}

// Found by fuzzing (under the sanitizers): empty inputs, as views without
// data, reached memchr with a null pointer.
TEST(TranslationUpdate, EmptyInputs) {
  const std::string_view none;
  EXPECT_EQ(UpdateTranslation(tralvo::DefaultCodePage(), none, none, none).text, "");
  EXPECT_EQ(UpdateTranslation(tralvo::DefaultCodePage(), none, B + "[A]\r\none\r\n" + E).summary, (UpdateSummary{.added = 1}));
  EXPECT_TRUE(tralvo::LayoutOfSource(tralvo::DefaultCodePage(), none).entries.empty());
}

// Written in pieces (the command line's way to a file) the text is the same,
// wherever a piece ends; in particular when one ends just before the
// removed section, whose blank line above depends on the bytes before it.
TEST(TranslationUpdate, InPiecesTheTextIsTheSameWhereverAPieceEnds) {
  const auto pair = [](int pad, bool blankAtEnd) {
    std::string tr = B, nw = B + "[>" + std::string(static_cast<std::size_t>(pad), '=') + "]\r\n";
    for (int i = 0; i < 6000; ++i) {
      const std::string id = "[ENTRY_" + std::to_string(i) + "]\r\n";
      const bool last = i == 5999;
      if (i % 10 != 3) nw += id + "Text " + std::to_string(i) + (last && !blankAtEnd ? "\r\n" : "\r\n\r\n");
      tr += id + "Testo " + std::to_string(i) + "\r\n\r\n";
    }
    return std::pair{tr + E, nw + E};
  };
  const auto pieces = [](const std::string& tr, const std::string& nw, int& count) {
    std::string joined;
    count = 0;
    const auto summary = tralvo::UpdateTranslationInto(tralvo::DefaultCodePage(), tr, nw, std::nullopt, [&](std::string_view piece) {
      joined += piece;
      ++count;
    });
    EXPECT_EQ(summary, UpdateTranslation(tralvo::DefaultCodePage(), tr, nw).summary);
    return joined;
  };
  for (const bool blankAtEnd : {true, false}) {
    const auto [tr0, nw0] = pair(0, blankAtEnd);
    const std::size_t before = UpdateTranslation(tralvo::DefaultCodePage(), tr0, nw0).text.find(tralvo::kRemovedBanner);
    ASSERT_NE(before, std::string::npos);
    ASSERT_LT(before, 256u * 1024);
    const int padFrom = static_cast<int>(256 * 1024 - before) - 8;
    for (int pad = padFrom; pad < padFrom + 40; ++pad) {
      const auto [tr, nw] = pair(pad, blankAtEnd);
      int count = 0;
      ASSERT_TRUE(pieces(tr, nw, count) == UpdateTranslation(tralvo::DefaultCodePage(), tr, nw).text) << "pad " << pad;  // no 300 kB diff
      EXPECT_GE(count, 2);
    }
  }
}

TEST(TranslationUpdate, LineEndsOfTheTranslationAndTargetFromTheNewOriginal) {
  const std::string tr = "\xA7" "BEGIN\n[TargetVersion]\n0.4\n\n[A]\nuno\n\xA7" "END\n";
  const std::string nw = B + "[TargetVersion]\r\n0.5\r\n\r\n[A]\r\none\r\n\r\n[C]\r\nthree\r\n" + E;
  const auto r = UpdateTranslation(tralvo::DefaultCodePage(), tr, nw);
  EXPECT_EQ(r.text, "\xA7" "BEGIN\n\n[TargetVersion]\n0.5\n\n[A]\nuno\n\n[C]\nthree\n\xA7" "END\n");
}

// ------------------------------------------------------------ property

// Generated originals and translations with the shapes that matter:
// banners, duplicates, letter-case variants, multi-line texts with empty
// and one-character lines, a menu section with group remarks, required
// lines, and the readme last.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  struct Entry {
    std::string idLine;
    std::vector<std::string> lines;
    std::string banner;  // a remark above it, or ""
  };

  std::vector<Entry> Original() {
    std::vector<Entry> entries;
    const int n = 4 + Pick(12);
    for (int i = 0; i < n; ++i) entries.push_back(RandomEntry("ID" + std::to_string(Pick(20))));
    entries.push_back({"[MAINMENU]", {"&File", "[>======]", "&Open|Opens", "-", Word()}, ""});
    for (const char* id : {"?MENU", "HH:TITLE", "HH:NAVBAR", "HH:TEXT"}) entries.push_back(RandomEntry(id));
    std::shuffle(entries.begin(), entries.end(), rng_);
    return entries;
  }

  std::vector<Entry> NewVersion(std::vector<Entry> entries) {
    std::vector<Entry> out;
    for (auto& e : entries) {
      const int roll = Pick(10);
      if (roll == 0 && e.idLine.rfind("[ID", 0) == 0) continue;  // removed
      if (roll == 1) e.lines = RandomEntry("x").lines;            // reworded
      out.push_back(e);
      if (roll == 2) out.push_back(RandomEntry("ID" + std::to_string(20 + Pick(10))));  // added
      if (roll == 3 && !out.empty()) std::swap(out.back(), out[Pick(static_cast<int>(out.size()))]);  // moved
    }
    return out;
  }

  std::vector<Entry> Translate(const std::vector<Entry>& entries) {
    std::vector<Entry> out;
    for (auto e : entries) {
      if (Pick(12) == 0) continue;  // not yet translated at all
      if (Pick(3) != 0) {
        for (auto& line : e.lines)
          if (line.size() >= 2 && line[0] != '[') line = "T:" + line;
      }
      if (Pick(8) == 0) e.idLine = tralvo::LowerCase(tralvo::DefaultCodePage(), e.idLine);
      e.banner = Pick(3) == 0 ? "[>translator's note]" : "";
      out.push_back(e);
    }
    if (Pick(3) == 0) out.push_back(RandomEntry("EXTRA"));
    return out;
  }

  std::string Source(const std::vector<Entry>& entries) {
    std::string s = "\xA7" "BEGIN\r\n\r\n[>>>> INFO <<<<]\r\n[TargetProduct]\r\nTralvo\r\n\r\n"
                    "[TargetVersion]\r\n0.5\r\n\r\n";
    for (const auto& e : entries) {
      if (!e.banner.empty()) s += e.banner + "\r\n";
      s += e.idLine + "\r\n";
      for (const auto& line : e.lines) s += line + "\r\n";
      s += "\r\n";
    }
    s += "[README]\r\nRead me\r\n\xA7" "END\r\n";
    return s;
  }

  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

 private:
  std::string Word() {
    static const char* words[] = {"open", "&File", "Save", "the", "x", "!", "", "-", "more text", "[link"};
    return words[Pick(10)];
  }
  Entry RandomEntry(const std::string& id) {
    Entry e{"[" + id + "]", {}, Pick(4) == 0 ? "[>>>> GROUP " + std::to_string(Pick(3)) + " <<<<]" : ""};
    const int n = 1 + Pick(4);
    for (int i = 0; i < n; ++i) e.lines.push_back(Word());
    // The first line always belongs to the text; a remark or Text-ID there
    // would make the following line part of it wherever the entry goes.
    if (e.lines.size() == 1 && !e.lines[0].empty() && e.lines[0][0] == '[') e.lines[0] = "text";
    if (!e.lines.empty() && e.lines.back() == "[link") e.lines.push_back("y");
    return e;
  }
  std::mt19937 rng_;
};

std::set<std::string> FirstKeys(std::string_view text) {
  std::set<std::string> keys;
  for (const auto& e : tralvo::LayoutOfSource(tralvo::DefaultCodePage(), text).entries) keys.insert(tralvo::UpperCase(tralvo::DefaultCodePage(), e.id));
  return keys;
}

TEST(TranslationUpdateProperty, CheckPassesAndKeptTextsStayTheSame) {
  const tralvo::ProductIdentity product;
  int checked = 0, passing = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    Generator gen(seed);
    const auto oldEntries = gen.Original();
    auto newEntries = gen.NewVersion(oldEntries);
    // Now and then a new original that fails the check itself.
    if (gen.Pick(10) == 0) std::erase_if(newEntries, [](const auto& e) { return e.idLine == "[HH:NAVBAR]"; });
    const std::string oldText = gen.Source(oldEntries);
    const std::string newText = gen.Source(newEntries);
    const std::string trText = gen.Source(gen.Translate(oldEntries));
    const bool withPrevious = gen.Pick(2) == 0;
    const auto r = withPrevious ? UpdateTranslation(tralvo::DefaultCodePage(), trText, newText, oldText) : UpdateTranslation(tralvo::DefaultCodePage(), trText, newText);

    if (tralvo::CheckSourceModule("x", newText, product, tralvo::DefaultCodePage()).ok) {
      EXPECT_TRUE(tralvo::CheckSourceModule("x", r.text, product, tralvo::DefaultCodePage()).ok) << "seed " << seed << "\n" << r.text;
      ++passing;
    }

    // Reworded entries keep the translator's text too, only marked above;
    // an entry still holding the previous original's text takes the new one.
    const ModuleText before(tralvo::SplitLines(trText)), after(tralvo::SplitLines(r.text));
    const ModuleText current(tralvo::SplitLines(newText));
    const auto trLayout = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), trText), oldLayout = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), oldText),
               newLayout = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), newText);
    const std::set<std::string> inNew = FirstKeys(newText);
    for (const std::string& key : FirstKeys(trText)) {
      if (!inNew.count(key) || key == "TARGETPRODUCT" || key == "TARGETVERSION") continue;
      // Texts compare as the update reads them: the entry's lines to the next Text-ID.
      const auto joined = [&key](const tralvo::EntryLayout& layout) {
        const int at = layout.First(key);
        return at < 0 ? std::string("\x01") : tralvo::JoinedEntryText(layout, layout.entries[static_cast<std::size_t>(at)]);
      };
      const bool untranslated = withPrevious && joined(trLayout) == joined(oldLayout) && joined(oldLayout) != joined(newLayout);
      EXPECT_EQ(after.GetText(key), untranslated ? current.GetText(key) : before.GetText(key))
          << "seed " << seed << " ID " << key << "\n" << r.text;
      ++checked;
    }
    const UpdateSummary& s = r.summary;
    EXPECT_EQ(s.kept + s.changed + s.added + s.reused,
              static_cast<int>(tralvo::LayoutOfSource(tralvo::DefaultCodePage(), newText).entries.size()))
        << "seed " << seed;
  }
  EXPECT_GT(checked, 1000);
  EXPECT_GT(passing, 300);
}

}  // namespace
