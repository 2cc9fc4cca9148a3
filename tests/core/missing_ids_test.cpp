// The missing-ID check.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text/code_page.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "checks/missing_ids.h"
#include "index/text_id_index.h"

namespace {

using Lines = std::vector<std::string>;
// Header and all-clear texts for CheckMissingIds. A non-empty report is the header, a colon, a
// blank line, then one line per missing entry.
const char kHeader[] = "The following IDs are missing in the translation";
const char kNone[] = "OK! There aren't missing IDs.";

// Indexes the original's IDs, checks the translation against that index and keeps only the report
// text.
std::string Report(const Lines& original, const Lines& translation) {
  return tralvo::CheckMissingIds(tralvo::DefaultCodePage(), tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), original), translation, kHeader, kNone)
      .text;
}

// Index order differs from file order here: Alpha is reported before Zed although Zed comes first
// in the file.
const Lines kOriginal = {"\xA7" "BEGIN", "[Zed]", "z", "[OK]", "Ok", "[Alpha]", "a", "\xA7" "END"};

TEST(MissingIds, UnchangedCopyHasNone) { EXPECT_EQ(Report(kOriginal, kOriginal), kNone); }

TEST(MissingIds, ReportsInIndexOrderThenFrameLines) {
  // [ok] matches [OK] regardless of case, but "[Zed] " with its trailing blank does not match. No
  // frame line is present, so both frames are reported after the IDs.
  const Lines translation = {"[ok]", "Ok", "[Zed] "};
  EXPECT_EQ(Report(kOriginal, translation),
            std::string(kHeader) + ":\n\n[Alpha]\n[Zed]\n\xA7" "BEGIN\n\xA7" "END\n");
}

TEST(MissingIds, CaseIgnoredButBlanksCount) {
  // The lower-case begin frame still counts. [okay] is another ID, and the END line with a
  // trailing blank is not the frame, so [OK] and the END frame are what is missing.
  const Lines translation = {"\xA7" "begin", "[ZED]", "[okay]", "[Alpha]", "\xA7" "END "};
  EXPECT_EQ(Report(kOriginal, translation), std::string(kHeader) + ":\n\n[OK]\n\xA7" "END\n");
}

TEST(MissingIds, DuplicatesReportedTwiceIndentedIdsNeverPresent) {
  // [A1] occurs twice, and the indented line is still indexed, as B2.
  const Lines original = {"\xA7" "BEGIN", "[A1]", "  [B2]", "[A1]", "\xA7" "END"};
  // The translation holds only the two frames, so both [A1] entries and [B2] are reported, 3 in
  // all, while neither frame is.
  const auto r = tralvo::CheckMissingIds(tralvo::DefaultCodePage(), tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), original), Lines{original[0], original[4]},
                                         kHeader, kNone);
  EXPECT_EQ(r.missing, 3);
  EXPECT_EQ(r.text, std::string(kHeader) + ":\n\n[A1]\n[A1]\n[B2]\n");
  // The indented line is missing even from an unchanged copy.
  EXPECT_EQ(Report(original, original), std::string(kHeader) + ":\n\n[B2]\n");
}

// 100,000 missing IDs: the first ones are listed and the rest counted, so
// the box fits on the screen; the frame lines are still named.
TEST(MissingIds, LongReportListsTheFirstAndCountsTheRest) {
  Lines original = {"\xA7" "BEGIN"};
  // Every ID has six digits, so the report order expected below follows the counter.
  for (int i = 0; i < 100000; ++i) original.push_back("[ID" + std::to_string(100000 + i) + "]");
  const auto r = tralvo::CheckMissingIds(tralvo::DefaultCodePage(), tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), original), Lines{}, kHeader, kNone);
  // That is 100,000 IDs plus the two frame lines, because the translation is empty.
  EXPECT_EQ(r.missing, 100002);
  std::string want = std::string(kHeader) + ":\n\n";
  for (std::size_t i = 0; i < tralvo::kMissingIdsListed; ++i) want += "[ID" + std::to_string(100000 + i) + "]\n";
  // The count line reads "... and 100000 - kMissingIdsListed more". The frame lines come after it
  // and are never folded into the count.
  want += "... and " + std::to_string(100000 - tralvo::kMissingIdsListed) + " more\n\xA7" "BEGIN\n\xA7" "END\n";
  EXPECT_EQ(r.text, want);

  // Exactly as many as are listed: no "more" line.
  original.resize(1 + tralvo::kMissingIdsListed);
  // After the resize the original holds BEGIN plus exactly kMissingIdsListed IDs, and the
  // translation has both frames. Every ID is listed and missing equals the listed count.
  const auto all = tralvo::CheckMissingIds(tralvo::DefaultCodePage(), tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), original), Lines{"\xA7" "BEGIN", "\xA7" "END"},
                                           kHeader, kNone);
  EXPECT_EQ(all.text.find("more"), std::string::npos);
  EXPECT_EQ(all.missing, static_cast<int>(tralvo::kMissingIdsListed));
}

TEST(MissingIds, AccentedIdsFoldCase) {
  const Lines original = {"\xA7" "BEGIN", "[\xC9T\xC9]", "\xA7" "END"};
  // An ID with bytes above 0x7F in capitals is found in its small-letter form, so case folding
  // follows the default code page beyond ASCII.
  EXPECT_EQ(Report(original, {"\xA7" "BEGIN", "[\xE9t\xE9]", "\xA7" "END"}), kNone);
}

// Translations in the original's order, shuffled, with lines dropped,
// repeated, re-cased or changed, against the plain rule: an ID is present
// when some line equals "[ID]" in upper case.
TEST(MissingIds, AgreesWithThePlainRuleInAnyOrder) {
  // A fixed seed keeps all 60 rounds repeatable.
  std::mt19937 rng(3);
  for (int round = 0; round < 60; ++round) {
    Lines original = {"\xA7" "BEGIN"};
    const int n = 1 + static_cast<int>(rng() % 80);
    for (int i = 0; i < n; ++i) {
      // IDs are drawn from 60 numbers, so duplicates are common. One in five gets a byte above
      // 0x7F to exercise code-page case folding.
      original.push_back("[Id_" + std::to_string(rng() % 60) + (rng() % 5 ? "" : "\xE9") + "]");
      original.push_back("text");
    }
    original.push_back("\xA7" "END");
    Lines translation;
    for (const auto& line : original) {
      // r picks one of ten fates per line: 0 drops it, 1 lower-cases it, 2 adds a trailing blank,
      // 3 keeps and repeats it, and any other value keeps it.
      const unsigned r = rng() % 10;
      if (r == 0) continue;                                    // dropped
      if (r == 1) translation.push_back(tralvo::LowerCase(tralvo::DefaultCodePage(), line));  // re-cased
      else if (r == 2) translation.push_back(line + " ");      // no longer equal
      else translation.push_back(line);
      if (r == 3) translation.push_back(line);                 // repeated
    }
    // Odd rounds shuffle, so the checker must not rely on the translation following the original's
    // order.
    if (round % 2) std::shuffle(translation.begin(), translation.end(), rng);

    const Lines ids = tralvo::BuildTextIdIndex(tralvo::DefaultCodePage(), original);
    std::string expected = std::string(kHeader) + ":\n\n";
    int missing = 0;
    // The plain rule: a wanted line is present when some translation line equals it once both are
    // upper-cased through the default code page.
    const auto has = [&](const std::string& wanted) {
      return std::any_of(translation.begin(), translation.end(), [&](const std::string& line) {
        return tralvo::UpperCase(tralvo::DefaultCodePage(), line) == tralvo::UpperCase(tralvo::DefaultCodePage(), wanted);
      });
    };
    // The expected report is built independently. IDs come in index order, the first
    // kMissingIdsListed are listed, the rest counted, and then any missing frames follow.
    for (const auto& id : ids) {
      if (has("[" + id + "]")) continue;
      if (++missing <= static_cast<int>(tralvo::kMissingIdsListed)) expected += "[" + id + "]\n";
    }
    if (missing > static_cast<int>(tralvo::kMissingIdsListed))
      expected += "... and " + std::to_string(missing - static_cast<int>(tralvo::kMissingIdsListed)) + " more\n";
    for (const char* frame : {"\xA7" "BEGIN", "\xA7" "END"})
      if (!has(frame)) {
        ++missing;
        expected += std::string(frame) + "\n";
      }
    const tralvo::MissingIdReport r = tralvo::CheckMissingIds(tralvo::DefaultCodePage(), ids, translation, kHeader, kNone);
    EXPECT_EQ(r.missing, missing) << round;
    // With nothing missing, the result is the all-clear text alone, without the header.
    EXPECT_EQ(r.text, missing ? expected : std::string(kNone)) << round;
  }
}

}  // namespace
