// Scrambled texts and the enciphered licence: the readers against fixed
// byte strings worked out by hand, the writers by round trip, and the
// program's own stored texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/lng_lines.h"
#include "language/stored_text.h"
#include "language/stored_texts.h"
#include "language/stored_texts_data.h"

namespace {

using tralvo::DecipherText;
using tralvo::EncipherText;
using tralvo::kDecipherFailed;
using tralvo::ScrambleText;
using tralvo::UnscrambleText;

// Each int is cast to a char, so a case can spell out any byte value, 0 and those above 127
// included.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// The result is 768 bytes: 0 to 255 ascending, then descending, then ascending again, so each byte
// value occurs three times at different positions.
std::string AllByteValues() {
  std::string s;
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 256; ++b) s += static_cast<char>(round == 1 ? 255 - b : b);
  return s;
}

// ---------------------------------------------------------------- scrambled texts

TEST(UnscrambleText, ReadsTheStoredForms) {
  struct Case {
    const char* what;
    std::string stored;
    std::string text;
  };
  // Input that is too short or inconsistent gives an empty text rather than a failure: an empty
  // string, a key with no body, a key length of 0, a key longer than the string, or a masked
  // header cut short.
  const Case cases[] = {
      {"plain form, key of one", Bytes({48, 114, 2, 41}), "Hi"},
      {"masked form, key of one", Bytes({5, 111, 167, 2, 41}), "Hi"},
      {"the key cycles, (j mod 7) per position", Bytes({49, 114, 65, 27, 88, 39}), "abc"},
      // -30 carried on: -30 mod 11 is -8 (the remainder keeps the sign).
      {"a negative whole value is carried, not its byte", Bytes({48, 14, 0, 87}), "\xE2" "A"},
      {"empty", "", ""},
      {"a key and no body", Bytes({49, 114, 65}), ""},
      {"key length 0", Bytes({47, 1, 2}), ""},
      {"key longer than the string", Bytes({60, 1, 2}), ""},
      {"masked header without its second byte", Bytes({5}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnscrambleText(c.stored), c.text) << c.what;
}

// For each of 40 seeds, every text must come back unchanged. The first stored byte, compared with
// scramble::kFormLimit, shows which form the seed chose, and both forms must occur.
TEST(ScrambleText, EveryByteValueRoundTripsInBothForms) {
  const std::string texts[] = {"", "Tralvo Team", "mailto:bugs@tralvo.example.org",
                               AllByteValues(), std::string(500, '\0')};
  bool plainSeen = false, maskedSeen = false;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    for (const std::string& text : texts) {
      const std::string stored = ScrambleText(text, seed);
      ASSERT_EQ(UnscrambleText(stored), text) << "seed " << seed << ", " << text.size() << " bytes";
      (static_cast<unsigned char>(stored[0]) > tralvo::scramble::kFormLimit ? plainSeen
                                                                            : maskedSeen) = true;
    }
  }
  EXPECT_TRUE(plainSeen && maskedSeen) << "both forms were exercised";
}

// The output depends only on text and seed, and here seeds 7 and 8 give different bytes.
TEST(ScrambleText, TheSameSeedGivesTheSameBytes) {
  EXPECT_EQ(ScrambleText("Tralvo Team", 7), ScrambleText("Tralvo Team", 7));
  EXPECT_NE(ScrambleText("Tralvo Team", 7), ScrambleText("Tralvo Team", 8));
}

// ---------------------------------------------------------------- the cipher

TEST(CipherKey, ReversesTheCharactersAtOddPositions) {
  // Counting from 1, the characters at positions 1, 3, 5 and so on are reversed among themselves
  // while the others stay put. In "abcdef", a, c and e become e, c and a, giving "ebcdaf".
  const std::pair<const char*, const char*> cases[] = {
      {"abcdef", "ebcdaf"}, {"abcde", "ebcda"}, {"abc", "cba"},
      {"ab", "ab"},         {"a", "a"},         {"", ""},
  };
  for (const auto& [password, key] : cases) EXPECT_EQ(tralvo::CipherKey(password), key) << password;
}

TEST(DecipherText, ReadsHandMadeTexts) {
  // Key "ab": o = ((i mod prev) + key) mod 104 + 23; the first o is 121.
  struct Case {
    const char* what;
    std::string text;
    std::string plain;
  };
  // The text is a seven-digit count of plain characters, then the body, where byte 255 opens a
  // two-byte escape. A non-digit count, a text shorter than the count field, a body ending early
  // or inside an escape, and the running value reaching 0 before the last character all give
  // kDecipherFailed.
  const Case cases[] = {
      {"two characters", "0000002" + Bytes({193, 228}), "Hi"},
      {"escape 255 then 1 is 255", "0000001" + Bytes({255, 1}), "\x86"},
      {"escape 255 then b is b + 128", "0000001" + Bytes({255, 128}), "\x87"},
      {"escape 255 then 255 is 383", "0000001" + Bytes({255, 255}), "\x06"},
      {"prev may reach 0 on the last character", "0000001" + Bytes({121}), std::string(1, '\0')},
      {"prev reaching 0 before the last is a wrong password", "0000002" + Bytes({121, 65}),
       std::string(kDecipherFailed)},
      {"count of zero", "0000000", ""},
      {"count not in digits", "00x0002" + Bytes({193, 228}), std::string(kDecipherFailed)},
      {"too short for the count", "000", std::string(kDecipherFailed)},
      {"text ends before the count is reached", "0000003" + Bytes({193, 228}),
       std::string(kDecipherFailed)},
      {"text ends inside an escape", "0000001" + Bytes({255}), std::string(kDecipherFailed)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecipherText("ab", c.text), c.plain) << c.what;
  // An empty password is refused even for a text that key "ab" reads.
  EXPECT_EQ(DecipherText("", "0000002" + Bytes({193, 228})), kDecipherFailed) << "empty password";
}

// The passwords include a single character and non-ASCII bytes. The texts include runs of 0 and
// 255 bytes, one character and nothing at all.
TEST(EncipherText, EveryByteValueRoundTrips) {
  for (const char* password : {"ab", "Tralvo-licence-0.5", "x", "\xA7\xFF\x01"}) {
    for (const std::string& plain :
         {AllByteValues(), std::string(300, '\0'), std::string(300, '\xFF'), std::string("A"),
          std::string()}) {
      ASSERT_EQ(DecipherText(password, EncipherText(password, plain)), plain)
          << password << ", " << plain.size() << " bytes";
    }
  }
}

// 768 plain bytes give the count "0000768" at the start of the first line, then full 70-byte lines
// and a shorter last one, each ending in CRLF.
TEST(EncipherText, LinesOf70WithTheCountFirstAndNoLineEndBytesInside) {
  const std::string plain = AllByteValues();
  const std::string text = EncipherText("Tralvo-licence-0.5", plain);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> lines = tralvo::SplitLines(text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 7), "0000768");
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) EXPECT_EQ(lines[n].size(), 70u) << "line " << n;
  EXPECT_LE(lines.back().size(), 70u);
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  // Each line plus its CRLF must add up to the whole text, so a stray line-end byte inside a line
  // would break the sum.
  EXPECT_EQ(total, text.size()) << "no CR, LF or NUL inside a line";
}

// The two bytes after each 70-byte line are skipped by position. Overwriting them with "XY" still
// reads back the text, but removing them shifts every later byte and the result differs.
TEST(DecipherText, TheLineBreakIsSkippedByPositionNotByItsBytes) {
  const std::string plain(200, 'q');
  std::string text = EncipherText("ab", plain);
  ASSERT_EQ(text.substr(70, 2), "\r\n");
  text[70] = 'X';
  text[71] = 'Y';
  EXPECT_EQ(DecipherText("ab", text), plain);
  std::string joined = EncipherText("ab", plain);
  joined.erase(70, 2);
  EXPECT_NE(DecipherText("ab", joined), plain);
}

TEST(EncipherText, AnEscapeSplitByALineBreakRoundTrips) {
  // 62 characters fill the first line up to its last byte (7 + 62 = 69);
  // 0xFF there always needs the escape, whose second byte opens line 2.
  const std::string plain = std::string(62, 'a') + "\xFF" + "tail";
  const std::string text = EncipherText("ab", plain);
  ASSERT_EQ(text.substr(69, 3), "\xFF\r\n");
  // Reading must join the escape's lead byte at 69 with its second byte after the CRLF.
  EXPECT_EQ(DecipherText("ab", text), plain);
}

TEST(DecipherText, AWrongPasswordNeverGivesTheTextAndMostlyGivesTheMessage) {
  // The real licence and password give one enciphered text. Then 200 changed passwords must each
  // fail to reproduce it, and more than half must end in the failure message.
  std::string licence = tralvo::StoredTexts::Licence();
  const std::string password = tralvo::StoredTexts::LicencePassword();
  const std::string text = EncipherText(password, licence);
  int messages = 0, tries = 0;
  std::mt19937 random(4);
  for (int n = 0; n < 200; ++n) {
    std::string wrong = password;
    // A key character counts only modulo kModulus: one that differs by a
    // multiple of it is the same key, so change by anything else.
    const int change = 1 + static_cast<int>(random() % (tralvo::cipher::kModulus - 1));
    char& c = wrong[random() % wrong.size()];
    c = static_cast<char>(static_cast<unsigned char>(c) + change);
    // Every fourth try also appends a random byte, so a longer key is tested as well.
    if (n % 4 == 0) wrong += static_cast<char>(random() % 256);
    ++tries;
    const std::string result = DecipherText(wrong, text);
    EXPECT_NE(result, licence) << "wrong password " << n;
    if (result == kDecipherFailed) ++messages;
  }
  EXPECT_GT(messages, tries / 2);
  // The right password never takes that path, whatever the text.
  std::mt19937 texts(9);
  // With the right password, 200 random texts of 1 to 400 bytes must all round trip, so the
  // failure path is never taken.
  for (int n = 0; n < 200; ++n) {
    std::string plain(1 + texts() % 400, '\0');
    for (char& c : plain) c = static_cast<char>(texts() % 256);
    ASSERT_EQ(DecipherText(password, EncipherText(password, plain)), plain) << "text " << n;
  }
}

TEST(EncipherText, RefusesWhatItCannotWrite) {
  // An empty password is refused when writing too, so no text can be made that DecipherText would
  // reject for that reason.
  EXPECT_THROW(EncipherText("", "text"), std::invalid_argument);
}

// ---------------------------------------------------------------- the licence resource

TEST(LicenceResource, FiveHeaderLinesThenTheEncipheredText) {
  // The resource is five header lines followed by the enciphered line. Its count 0000013 is the
  // length of "Licence of \xA7.": 11 + 1 + 1 bytes.
  const std::string resource = tralvo::MakeLicenceResource("ab", "Licence of \xA7.");
  const std::vector<std::string> lines = tralvo::SplitLines(resource);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5].substr(0, 7), "0000013");
  EXPECT_EQ(tralvo::LicenceFromResource(resource, "ab"), "Licence of \xA7.");
  // CipherKey("ba") differs from CipherKey("ab"), so the swapped password fails.
  EXPECT_EQ(tralvo::LicenceFromResource(resource, "ba"), kDecipherFailed);
}

// ---------------------------------------------------------------- the program's stored texts

TEST(StoredTexts, TheSettingsOfThisBuild) {
  using tralvo::StoredTexts;
  // Every web address must share the same site prefix, and the problem report address is a mailto
  // link.
  EXPECT_EQ(StoredTexts::MakersName(), "Tralvo Team");
  EXPECT_FALSE(StoredTexts::CreditLine1().empty());
  EXPECT_FALSE(StoredTexts::CreditLine2().empty());
  for (const std::string& web :
       {StoredTexts::HomePageAddress(), StoredTexts::ForumAddress(),
        StoredTexts::DownloadPageAddress(), StoredTexts::TranslationsPageAddress()})
    EXPECT_EQ(web.rfind("https://tralvo.example.org/", 0), 0u) << web;
  EXPECT_EQ(StoredTexts::ProblemReportAddress(), "mailto:bugs@tralvo.example.org");
  EXPECT_FALSE(StoredTexts::LicencePassword().empty());
}

TEST(StoredTexts, NoneStandsInTheProgramAsPlainText) {
  // The check works on the raw stored bytes, not on anything read back from them.
  const auto contains = [](const tralvo::stored_data::Bytes& b, const std::string& s) {
    return std::string_view(b.data, b.size).find(s) != std::string_view::npos;
  };
  using namespace tralvo::stored_data;
  // For each stored setting, the first six characters of its plain text must not appear in its
  // stored bytes. Likewise the licence resource must not contain "rtf" or "warranty".
  for (int id = 0; id < kIdCount; ++id) {
    const std::string plain = UnscrambleText({kScrambled[id].data, kScrambled[id].size});
    EXPECT_FALSE(contains(kScrambled[id], plain.substr(0, 6))) << "setting " << id;
  }
  EXPECT_FALSE(contains(kLicenceResource, "rtf"));
  EXPECT_FALSE(contains(kLicenceResource, "warranty"));
}

TEST(StoredTexts, TheLicenceIsRichTextWithOneProductMarkAfterItsStart) {
  const std::string licence = tralvo::StoredTexts::Licence();
  // The licence must start with an RTF header and hold exactly one byte 0xA7.
  EXPECT_EQ(licence.substr(0, 5), "{\\rtf");
  EXPECT_EQ(std::count(licence.begin(), licence.end(), '\xA7'), 1);
  const std::vector<std::string> lines =
      tralvo::SplitLines(tralvo::StoredTexts::LicenceResource());
  ASSERT_GT(lines.size(), 6u);
  for (std::size_t n = 5; n + 1 < lines.size(); ++n) EXPECT_EQ(lines[n].size(), 70u) << n;
}

}  // namespace
