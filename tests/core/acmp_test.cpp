// The compiled-module codec: code words, the reader's handling of good and
// malformed containers, and the writer as its inverse.
#include "language/acmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace tralvo {
namespace {

// A container from its parts; `bits` is a text of '0'/'1' packed MSB first
// and padded with zero bits.
std::string Container(std::string_view symbols, std::uint32_t length, std::string_view bits) {
  std::string c;
  c.push_back(static_cast<char>(kAcmpMark));
  c.push_back(static_cast<char>(symbols.size()));
  for (int i = 0; i < 4; ++i) c.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  c.append(6, '\0');
  c.append(symbols);
  unsigned char byte = 0;
  int used = 0;
  for (char b : bits) {
    byte = static_cast<unsigned char>((byte << 1) | (b == '1' ? 1 : 0));
    if (++used == 8) {
      c.push_back(static_cast<char>(byte));
      byte = 0;
      used = 0;
    }
  }
  if (used > 0) c.push_back(static_cast<char>(byte << (8 - used)));
  return c;
}

std::string Symbols(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(i + 1));
  return s;
}

// ---- Code words -----------------------------------------------------------

TEST(AcmpCodeWords, KnownRows) {
  const struct {
    int rank;
    const char* word;
  } rows[] = {
      {0, "000"},
      {1, "111"},
      {2, "0010"},
      {3, "1101"},
      {4, "0100"},
      {5, "1011"},
      {6, "00110"},
      {7, "11001"},
      {8, "01010"},
      {9, "10101"},
      {10, "01100"},
      {11, "10011"},
      {12, "001110"},
      {13, "110001"},
      {240, "001111111111111110"},
      {241, "110000000000000001"},
      {254, "011111110111111110"},
      {255, "100000001000000001"},
  };
  TACmp codec;
  ASSERT_EQ(codec.CodeWords().size(), 256u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rank);
    EXPECT_EQ(CodeWordOfRank(row.rank), row.word);
    EXPECT_EQ(codec.CodeWords()[row.rank], row.word);
  }
  EXPECT_EQ(CodeWordOfRank(-1), "");
  EXPECT_EQ(CodeWordOfRank(256), "");
}

TEST(AcmpCodeWords, DistinctPrefixFreeAndOfTheStatedLengths) {
  std::vector<std::string> words;
  for (int r = 0; r < 256; ++r) words.push_back(CodeWordOfRank(r));
  EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 256u);

  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      if (a == b) continue;
      ASSERT_FALSE(words[b].starts_with(words[a])) << a << " is a prefix of " << b;
    }
  }

  // Length grows with rank, from 3 to 18; ranks 240..255 are the 16 longest.
  for (int r = 0; r < 256; ++r) {
    const std::size_t len = words[r].size();
    ASSERT_GE(len, 3u);
    ASSERT_LE(len, 18u);
    if (r > 0) {
      ASSERT_GE(len, words[r - 1].size());
    }
    EXPECT_EQ(len == 18, r >= 240) << r;
    // Frame bit = rank parity, and the word starts and ends with it.
    const char x = (r % 2) ? '1' : '0';
    EXPECT_EQ(words[r].front(), x);
    EXPECT_EQ(words[r].back(), x);
  }
}

// ---- Reader: good containers ----------------------------------------------

TEST(AcmpDecode, EveryRankDecodesToItsSymbol) {
  // 255 symbols, every rank used once, in a shuffled order of words.
  std::string symbols;
  for (int i = 1; i <= 255; ++i) symbols.push_back(static_cast<char>(256 - i));
  std::vector<int> ranks(255);
  for (int i = 0; i < 255; ++i) ranks[i] = i;
  std::mt19937 rng(7);
  std::shuffle(ranks.begin(), ranks.end(), rng);
  std::string bits, expected;
  for (int r : ranks) {
    bits += CodeWordOfRank(r);
    expected.push_back(symbols[r]);
  }
  TACmp codec;
  ASSERT_TRUE(codec.Decode(Container(symbols, 255, bits)));
  EXPECT_EQ(codec.Output(), expected);
  EXPECT_EQ(codec.ErrorCode(), kAcmpNoError);
}

TEST(AcmpDecode, ZeroLengthGivesEmptyOutput) {
  for (std::string_view symbols : {std::string_view(), std::string_view("ab")}) {
    TACmp codec;
    ASSERT_TRUE(codec.Decode(Container("a", 2, "000000")));  // an earlier output to clear
    EXPECT_TRUE(codec.Decode(Container(symbols, 0, "")));
    EXPECT_EQ(codec.OutputSize(), 0u);
    EXPECT_EQ(codec.ErrorCode(), kAcmpNoError);
  }
}

TEST(AcmpDecode, SingleSymbolUsesThreeBitsEach) {
  const std::string text(1000, 'e');
  const std::string bytes = Container("e", 1000, std::string(3000, '0'));
  EXPECT_EQ(bytes.size(), kAcmpHeaderSize + 1 + 375);
  TACmp codec;
  ASSERT_TRUE(codec.Decode(bytes));
  EXPECT_EQ(codec.Output(), text);
}

TEST(AcmpDecode, PaddingAfterTheLastWordIsNotRead) {
  // Padding of ones that would start an unfinished word.
  std::string bytes = Container("ab", 2, "000" "111");
  bytes.back() = static_cast<char>(bytes.back() | 0x03);
  TACmp codec;
  ASSERT_TRUE(codec.Decode(bytes));
  EXPECT_EQ(codec.Output(), "ab");
}

TEST(AcmpDecode, OutputKeepsNulBytesAndHasExactlyLBytes) {
  const std::string symbols("a\0b", 3);
  TACmp codec;
  ASSERT_TRUE(codec.Decode(Container(symbols, 3, "000" "111" "0010")));
  EXPECT_EQ(codec.Output(), std::string("a\0b", 3));
}

TEST(AcmpDecode, DecodingTwiceGivesTheSameOutput) {
  const std::string bytes = EncodeModule("[Hello]\r\nWorld\r\n").bytes;
  TACmp codec;
  ASSERT_TRUE(codec.Decode(bytes));
  const std::string first = codec.Output();
  ASSERT_TRUE(codec.Decode(bytes));
  EXPECT_EQ(codec.Output(), first);
  EXPECT_EQ(first, "[Hello]\r\nWorld\r\n");
}

TEST(AcmpDecode, NotACompiledModule) {
  TACmp codec;
  EXPECT_FALSE(codec.Decode(std::string_view()));
  EXPECT_EQ(codec.ErrorCode(), kAcmpNotCompiled);

  TACmp codec2;
  EXPECT_FALSE(codec2.Decode("\xA7" "BEGIN\r\n[Id]\r\nText\r\n\xA7" "END\r\n"));
  EXPECT_EQ(codec2.ErrorCode(), kAcmpNotCompiled);
  EXPECT_EQ(codec2.OutputSize(), 0u);
}

TEST(AcmpDecode, SuccessKeepsTheLastErrorAndClearsOldOutput) {
  TACmp codec;
  ASSERT_TRUE(codec.Decode(Container("ab", 2, "000111")));
  EXPECT_FALSE(codec.Decode(Container("ab", 2, "000" "11")));
  EXPECT_EQ(codec.ErrorCode(), kAcmpBadData);
  EXPECT_EQ(codec.OutputSize(), 0u);
  ASSERT_TRUE(codec.Decode(Container("ab", 1, "111")));
  EXPECT_EQ(codec.Output(), "b");
  EXPECT_EQ(codec.ErrorCode(), kAcmpBadData);
}

// ---- Reader: malformed containers -----------------------------------------

TEST(AcmpDecode, MalformedContainersAreBadData) {
  const std::string good = Container("ab", 2, "000" "111");
  const std::string huge = Container("ab", 0x7FFFFFFFu, "000" "111");
  const std::string allOnes = Container("ab", 0xFFFFFFFFu, "000" "111");
  const std::string negative = Container("ab", 0x80000002u, "000" "111");
  // One stream byte holds at most two 3-bit words.
  const std::string lengthBeyondStream = Container("ab", 3, "000" "111");

  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"header cut short", std::string("\x02\x01\x05\x00\x00", 5)},
      {"only the mark", std::string("\x02", 1)},
      {"symbol list cut short", good.substr(0, kAcmpHeaderSize + 1)},
      {"symbol list cut, no stream", Container(Symbols(200), 0, "").substr(0, 100)},
      {"rank beyond N", Container("ab", 1, "0010")},
      {"any rank with N = 0", Container("", 1, "000")},
      {"huge L", huge},
      {"L of all ones", allOnes},
      {"L with the top bit set", negative},
      {"L beyond what the stream can hold", lengthBeyondStream},
      {"last word cut", Container("ab", 2, "000" "11")},
      // L within the stream's bound, but the fifth word runs into the end.
      {"stream ends early", Container("ab", 5, "111" "111" "111" "111" "11")},
      {"no stream at all", Container("ab", 1, "")},
      // Runs of 20 identical bits after the frame bit never close a word.
      {"run of 20 ones", Container(Symbols(255), 1, "0" + std::string(20, '1'))},
      {"run of 20 zeros", Container(Symbols(255), 1, "1" + std::string(20, '0'))},
      {"18-bit form past rank 255", Container(Symbols(255), 1, "0" "11111111" "0" "1111111" "0")},
      {"19-bit word", Container(Symbols(255), 1, "0" "0" + std::string(16, '1') + "0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TACmp codec;
    EXPECT_FALSE(codec.Decode(c.bytes));
    EXPECT_EQ(codec.ErrorCode(), kAcmpBadData);
    EXPECT_EQ(codec.OutputSize(), 0u);
  }
}

TEST(AcmpDecode, BadWordsAfterGoodOnesStillFail) {
  // A valid prefix must not hide a bad word further on: the 18-bit
  // form past the last rank sits after a few good words.
  const std::string bits = "000" "111" "0010" "0" "11111111" "0" "1111111" "0";
  TACmp codec;
  EXPECT_FALSE(codec.Decode(Container(Symbols(255), 4, bits + std::string(32, '0'))));
  EXPECT_EQ(codec.ErrorCode(), kAcmpBadData);
}

// Bits of words 0..count-1 with the given ranks.
template <typename RankOf>
std::string WordBits(int count, RankOf rankOf) {
  std::string bits;
  for (int i = 0; i < count; ++i) bits += CodeWordOfRank(rankOf(i));
  return bits;
}

TEST(AcmpDecode, StreamEndingInsideAWordIsBadEvenIfZerosWouldCloseIt) {
  // "11001" "011": the second word lacks its last two bits, which would be
  // zeros if the reader looked past the end.
  const std::string bits = "11001" "011";
  TACmp codec;
  EXPECT_FALSE(codec.Decode(Container(Symbols(11), 2, bits)));
  EXPECT_EQ(codec.ErrorCode(), kAcmpBadData);
  ASSERT_TRUE(codec.Decode(Container(Symbols(11), 1, bits)));
  EXPECT_EQ(codec.Output(), "\x08");
}

TEST(AcmpDecode, LongStreamsRefuseBadWordsAnywhere) {
  // Long texts take a faster path than short ones; the same faults must
  // still be found wherever they sit.
  const std::string symbols = Symbols(255);
  auto mixed = [](int i) { return (i * 7) % 40 + (i % 97 == 50 ? 200 : 0); };  // mostly short, some long
  auto shortOnly = [](int i) { return (i * 7) % 40; };
  const std::string goodBits = WordBits(3001, mixed);
  std::string expected;
  for (int i = 0; i < 3001; ++i) expected.push_back(symbols[static_cast<std::size_t>(mixed(i))]);
  TACmp codec;
  ASSERT_TRUE(codec.Decode(Container(symbols, 3001, goodBits)));
  ASSERT_EQ(codec.Output(), expected);

  const std::size_t wordStart = WordBits(1500, mixed).size();  // a bad word goes there
  const std::string before = goodBits.substr(0, wordStart);
  const std::string after = goodBits.substr(wordStart);

  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"short ranks beyond N", Container(symbols.substr(0, 20), 3001, WordBits(3001, shortOnly))},
      {"every other word beyond N", Container(symbols.substr(0, 1), 3000, WordBits(3000, [](int i) { return i % 2; }))},
      {"18-bit form past rank 255", Container(symbols, 3001, before + "0" "11111111" "0" "1111111" "0" + after)},
      {"run of 20 zeros", Container(symbols, 3001, before + "1" + std::string(20, '0') + after)},
      {"last word cut", Container(symbols, 3002, goodBits + "11")},
  };
  {
    // A long word missing only its closing zero, then one more word: both
    // would be read from past the end.
    std::string bits = goodBits;
    int words = 3001;
    const std::string longWord = CodeWordOfRank(200);
    ASSERT_EQ(longWord, "0111111111011110");
    while ((bits.size() + longWord.size() - 1) % 8 != 0) {
      bits += "000";
      ++words;
    }
    cases.push_back({"cut long word", Container(symbols, static_cast<std::uint32_t>(words + 2),
                                                  bits + longWord.substr(0, longWord.size() - 1))});
  }
  // The last word "01100" cut to "011" right at the last byte's end, after
  // an even and an odd number of words, so that it is met both alone and as
  // the second of a pair.
  for (const std::string& lead : {std::string(), CodeWordOfRank(30)}) {
    std::string bits = goodBits + lead;
    int words = 3001 + (lead.empty() ? 0 : 1);
    while ((bits.size() + 3) % 8 != 0) {
      bits += "000";
      ++words;
    }
    cases.push_back({"cut word after " + std::to_string(words) + " words", Container(symbols, static_cast<std::uint32_t>(words + 1), bits + "011")});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(codec.Decode(c.bytes));
    EXPECT_EQ(codec.ErrorCode(), kAcmpBadData);
    EXPECT_EQ(codec.OutputSize(), 0u);
  }
}

// ---- Reader: files ----------------------------------------------------------

TEST(AcmpDecodeFile, MissingFileCannotBeOpened) {
  test::TempFolder folder;
  TACmp codec;
  EXPECT_FALSE(codec.DecodeFile(folder.Path("no-such-module.lng")));
  EXPECT_EQ(codec.ErrorCode(), kAcmpCannotOpen);
}

TEST(AcmpDecodeFile, AFolderIsNotAModule) {
  test::TempFolder folder;
  TACmp codec;
  EXPECT_FALSE(codec.DecodeFile(folder.Path("")));
  EXPECT_TRUE(codec.ErrorCode() == kAcmpCannotOpen || codec.ErrorCode() == kAcmpCannotRead) << codec.ErrorCode();
}

TEST(AcmpDecodeFile, ReadsAWholeFile) {
  test::TempFolder folder;
  const std::string text = "[Id]\r\nsome text\r\n";
  const std::string path = folder.Write("module.lng", EncodeModule(text).bytes);
  TACmp codec;
  ASSERT_TRUE(codec.DecodeFile(path));
  EXPECT_EQ(codec.Output(), text);

  EXPECT_FALSE(codec.DecodeFile(folder.Write("plain.lng", text)));
  EXPECT_EQ(codec.ErrorCode(), kAcmpNotCompiled);
}

// ---- Writer -----------------------------------------------------------------

TEST(AcmpEncode, RanksByFrequencyWithTiesByByteValue) {
  const EncodeResult r = EncodeModule("cbbaaaddd" "e");  // a:3 d:3 b:2 c:1 e:1
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GE(r.bytes.size(), kAcmpHeaderSize + 5);
  EXPECT_EQ(r.bytes[0], static_cast<char>(kAcmpMark));
  EXPECT_EQ(static_cast<unsigned char>(r.bytes[1]), 5u);
  EXPECT_EQ(r.bytes.substr(2, 4), std::string("\x0a\x00\x00\x00", 4));
  EXPECT_EQ(r.bytes.substr(6, 6), std::string(6, '\0'));
  EXPECT_EQ(r.bytes.substr(kAcmpHeaderSize, 5), "adbce");
  // c -> rank 3 "1101", b -> rank 2 "0010": the stream starts 1101 0010.
  EXPECT_EQ(static_cast<unsigned char>(r.bytes[kAcmpHeaderSize + 5]), 0xD2u);
}

TEST(AcmpEncode, EmptyTextIsABareHeader) {
  const EncodeResult r = EncodeModule("");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12));
  TACmp codec;
  EXPECT_TRUE(codec.Decode(r.bytes));
  EXPECT_EQ(codec.OutputSize(), 0u);
}

TEST(AcmpEncode, RefusesNulAndTooManyDistinctBytes) {
  const EncodeResult nul = EncodeModule(std::string("ab\0c", 4));
  EXPECT_FALSE(nul.ok);
  EXPECT_FALSE(nul.tooLarge);
  EXPECT_EQ(nul.error, "the text holds a NUL byte at offset 2; a compiled module cannot hold it");

  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const EncodeResult many = EncodeModule(all);
  EXPECT_FALSE(many.ok);
  EXPECT_FALSE(many.tooLarge);
  EXPECT_NE(many.error.find("256 distinct"), std::string::npos) << many.error;
}

TEST(AcmpEncode, AllNonNulBytesRoundTrip) {
  std::string text;
  for (int rep = 0; rep < 3; ++rep) {
    for (int i = 255; i >= 1; --i) {
      text.append(static_cast<std::size_t>(i % 7 + 1), static_cast<char>(i));
    }
  }
  const EncodeResult r = EncodeModule(text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(static_cast<unsigned char>(r.bytes[1]), 255u);
  TACmp codec;
  ASSERT_TRUE(codec.Decode(r.bytes));
  EXPECT_EQ(codec.Output(), text);
}

TEST(AcmpEncode, TooLargeIsReportedWithTheBytes) {
  // One byte value at 3 bits: the container is 13 + ceil(3L/8) bytes, so the
  // limit falls between these two text sizes.
  const std::size_t fits = (65535 - 13) * 8 / 3;
  const EncodeResult below = EncodeModule(std::string(fits, 'a'));
  EXPECT_TRUE(below.ok);
  EXPECT_EQ(below.bytes.size(), 65535u);

  const EncodeResult above = EncodeModule(std::string(fits + 3, 'a'));
  EXPECT_FALSE(above.ok);
  EXPECT_TRUE(above.tooLarge);
  EXPECT_EQ(above.bytes.size(), 65536u);
  EXPECT_EQ(above.error, "the compiled module is 65536 bytes; a module must be smaller than 65,536 bytes");
  TACmp codec;
  ASSERT_TRUE(codec.Decode(above.bytes));
  EXPECT_EQ(codec.OutputSize(), fits + 3);
}

TEST(AcmpEncode, GeneratedTextsRoundTrip) {
  std::mt19937 rng(20240611);
  for (int t = 0; t < 2000; ++t) {
    const int alphabetSize = std::uniform_int_distribution<int>(1, 255)(rng);
    std::vector<char> alphabet;
    for (int v = 1; v <= 255; ++v) alphabet.push_back(static_cast<char>(v));
    std::shuffle(alphabet.begin(), alphabet.end(), rng);
    alphabet.resize(static_cast<std::size_t>(alphabetSize));
    // Skewed like real text: a geometric pick makes the first letters common
    // and the tail rare, so long and short words both occur.
    const double skew = std::uniform_real_distribution<double>(0.02, 0.6)(rng);
    std::geometric_distribution<int> pick(skew);
    const int length = std::uniform_int_distribution<int>(0, 5000)(rng);
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) text.push_back(alphabet[static_cast<std::size_t>(pick(rng) % alphabetSize)]);

    const EncodeResult r = EncodeModule(text);
    ASSERT_TRUE(r.ok) << "text " << t << ": " << r.error;
    TACmp codec;
    ASSERT_TRUE(codec.Decode(r.bytes)) << "text " << t << ": error " << codec.ErrorCode();
    ASSERT_EQ(codec.Output(), text) << "text " << t;
  }
}

}  // namespace
}  // namespace tralvo
