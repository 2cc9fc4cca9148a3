// The settings file: reading rules, defaults and the written form.
#include <gtest/gtest.h>

#include "text/lng_lines.h"
#include "document/settings_file.h"

namespace {

using tralvo::ParseSettings;
using tralvo::WorkbenchSettings;

// An empty input sets no key, so every field keeps its default and every PrevLoaded slot is the
// placeholder "*empty".
TEST(SettingsRead, EmptyFileGivesEveryDefault) {
  const WorkbenchSettings s = ParseSettings("");
  EXPECT_EQ(s.normalWidth, 530);
  EXPECT_EQ(s.normalHeight, 414);
  EXPECT_FALSE(s.maximized);
  EXPECT_EQ(s.idIndxSize, 113);
  EXPECT_EQ(s.origLngH, 100);
  for (const auto& slot : s.prevLoaded) EXPECT_EQ(slot, "*empty");
}

// Keys match without regard to case, and the first line for a key wins, so NormalWidth is 600. "
// 150" and "7=8" are not whole numbers, so both sizes keep their defaults. A path keeps its
// trailing blank, and an empty or missing PrevLoaded falls back to "*empty".
TEST(SettingsRead, KeyIgnoresCaseFirstMatchWinsValueNotTrimmed) {
  const WorkbenchSettings s = ParseSettings(
      "normalwidth=600\r\n"
      "NormalWidth=700\r\n"      // a later duplicate is never read
      "NORMALHEIGHT=333\n"       // LF alone ends a line too
      "IDIndxSize= 150\r\n"      // a blank makes it no number
      "junk line without equals\r\n"
      "OrigLNG_H=7=8\r\n"        // the value is everything after the first "="
      "PrevLoaded0=/home/a/de.txt \r\n"
      "PrevLoaded1=\r\n"
      "prevloaded11=C:\\A\\X.TXT\r\n");
  EXPECT_EQ(s.normalWidth, 600);
  EXPECT_EQ(s.normalHeight, 333);
  EXPECT_EQ(s.idIndxSize, 113);
  EXPECT_EQ(s.origLngH, 100);
  EXPECT_EQ(s.prevLoaded[0], "/home/a/de.txt ");
  EXPECT_EQ(s.prevLoaded[1], "*empty");
  EXPECT_EQ(s.prevLoaded[11], "C:\\A\\X.TXT");
  EXPECT_EQ(s.prevLoaded[2], "*empty");
}

// Only a value of exactly "Y" or "y" sets maximized. Any other value, and a missing key, leave it
// false.
TEST(SettingsRead, MaximizedOnlyForYOrY) {
  struct Case {
    const char* file;
    bool maximized;
  } cases[] = {
      {"Maximized=Y\r\n", true}, {"Maximized=y\r\n", true}, {"maximized=Y", true},
      {"Maximized=N\r\n", false}, {"Maximized=yes\r\n", false}, {"Maximized=\r\n", false},
      {"Maximized= Y\r\n", false}, {"Maximized=1\r\n", false}, {"NormalWidth=5\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettings(c.file).maximized, c.maximized) << c.file;
}

// ParseWholeNumber accepts at most one sign followed by digits only, with no blanks. It rejects a
// value too large for an int, as "99999999999" shows.
TEST(SettingsRead, WholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"530", 530},     {"-20", -20},        {"+7", 7},           {"0", 0},
      {"", {}},         {"abc", {}},         {"12px", {}},        {" 12", {}},
      {"12 ", {}},      {"1.5", {}},         {"+-3", {}},         {"-", {}},
      {"99999999999", {}},  // does not fit
  };
  for (const auto& c : cases) EXPECT_EQ(tralvo::ParseWholeNumber(c.text), c.value) << c.text;
  // A value that fails to parse leaves the default in place, just as a missing key would.
  EXPECT_EQ(ParseSettings("NormalWidth=abc\r\nNormalHeight=\r\n").normalWidth, 530);
  EXPECT_EQ(ParseSettings("NormalHeight=\r\n").normalHeight, 414);
}

// Keys are written in a fixed order, each line ending in CRLF and Maximized as "Y". Only
// PrevLoaded entries that are empty are left out; placeholders such as "*empty[?]" are still
// written.
TEST(SettingsWrite, FixedOrderCrLfAndEmptyValuesLeftOut) {
  WorkbenchSettings s;
  s.normalWidth = 640;
  s.normalHeight = 480;
  s.maximized = true;
  s.idIndxSize = 120;
  s.origLngH = 90;
  s.prevLoaded[0] = "/home/a/de.txt";
  s.prevLoaded[1] = "";  // left out
  for (int i = 2; i < 12; ++i) s.prevLoaded[i] = "*empty[?]";
  std::string expected =
      "NormalWidth=640\r\nNormalHeight=480\r\nMaximized=Y\r\nIDIndxSize=120\r\nOrigLNG_H=90\r\n"
      "PrevLoaded0=/home/a/de.txt\r\n";
  for (int i = 2; i < 12; ++i) expected += "PrevLoaded" + std::to_string(i) + "=*empty[?]\r\n";
  EXPECT_EQ(tralvo::FormatSettings(s), expected);
}

// A negative width and non-ASCII bytes in a path come back unchanged through FormatSettings and
// ParseSettings.
TEST(SettingsWrite, WhatIsWrittenReadsBackTheSame) {
  WorkbenchSettings s;
  s.normalWidth = -3;
  s.maximized = false;
  s.prevLoaded[5] = "/tmp/\xE9t\xE9.txt";
  const WorkbenchSettings back = ParseSettings(tralvo::FormatSettings(s));
  EXPECT_EQ(back.normalWidth, -3);
  EXPECT_FALSE(back.maximized);
  EXPECT_EQ(back.prevLoaded, s.prevLoaded);
}

}  // namespace

namespace {

// The code page is remembered only when it is not the default, so the file
// of everyone who never chose one stays byte for byte as before.
TEST(SettingsCodePage, WrittenLastAndOnlyWhenNotTheDefault) {
  // The default 1252 is not written at all. Any other page adds exactly one line after all the
  // others, and both 1250 and 874 read back.
  WorkbenchSettings s;
  const std::string without = tralvo::FormatSettings(s);
  EXPECT_EQ(without.find("CodePage"), std::string::npos);
  EXPECT_EQ(ParseSettings(without).codePage, 1252);

  s.codePage = 1250;
  const std::string with = tralvo::FormatSettings(s);
  EXPECT_EQ(with, without + "CodePage=1250\r\n");
  EXPECT_EQ(ParseSettings(with).codePage, 1250);
  s.codePage = 874;
  EXPECT_EQ(ParseSettings(tralvo::FormatSettings(s)).codePage, 874);
}

// Only known pages are kept; 65001, 437, an empty value and one with a trailing blank all fall
// back to 1252. The key, like the others, ignores letter case.
TEST(SettingsCodePage, UnknownOrUnreadableValueFallsBackTo1252) {
  const struct {
    const char* file;
    int page;
  } cases[] = {
      {"CodePage=1251\r\n", 1251}, {"codepage=1257\r\n", 1257}, {"CodePage=65001\r\n", 1252},
      {"CodePage=437\r\n", 1252},  {"CodePage=\r\n", 1252},     {"CodePage=1250 \r\n", 1252},
      {"", 1252},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettings(c.file).codePage, c.page) << c.file;
}

}  // namespace
