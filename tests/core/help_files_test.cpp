// The user guide's files: their exact bytes for the built-in module, the
// navigation list, and writing them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "language/builtin_module.h"
#include "language/help_files.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "test_support.h"

namespace {

using tralvo::HelpPages;
using tralvo::ModuleText;
using tralvo::NavLink;
using tralvo::test::TempFolder;
using Lines = std::vector<std::string>;

const ModuleText& BuiltIn() {
  // Built on first use and shared by every test here; a function-local static is initialised only
  // once, even with threads.
  static const ModuleText module(tralvo::BuiltInModuleLines());
  return module;
}

// The source bytes between two markers.
std::string SourceBetween(const std::string& from, const std::string& to) {
  const std::string_view raw = tralvo::BuiltInModuleSource();
  const std::size_t a = raw.find(from);
  // Searching for to from a makes the end the first occurrence after the start; the bytes returned
  // exclude both markers.
  const std::size_t b = raw.find(to, a);
  EXPECT_NE(a, std::string_view::npos);
  EXPECT_NE(b, std::string_view::npos);
  return std::string(raw.substr(a + from.size(), b - a - from.size()));
}

// The tail every navigation link has between its address and its label, used both to build the
// expected nav page and to find the links in it.
const char kLinkEnd[] =
    "\" target=\"info\" ONMOUSEOUT=\"window.status='';return true;\"><font face=\"Arial\">";

// ---------------------------------------------------------------- the built-in module

TEST(HelpPagesOfTheBuiltInModule, HelpHtmIsTheFramesetTitledTralvoHelp) {
  // The second argument is the label of the readme link, which shows in the navigation bar.
  const HelpPages pages = tralvo::BuildHelpPages(BuiltIn(), "Description");
  EXPECT_EQ(pages.help,
            "<html><head><title>Tralvo Help</title></head><frameset rows=\"60,*\" cols=\"*\" "
            "frameborder=0 border=0>\r\n"
            "<frame name=\"navbar\" src=\"nav.htm\" scrolling=\"Auto\" marginwidth=5 "
            "marginheight=0 noresize><frame name=\"info\" src=\"text.htm\" \r\n"
            "marginheight=0 marginwidth=10 noresize></frameset><noframes><h2>Sorry.</h2>&nbsp;"
            "<p><b>This page requires the use of Netscape Navigator 3.0, Internet \r\n"
            "Explorer 3.0 or better.<a href=text.htm>Try again here</a></b><p></noframes>"
            "<!-- Help --><!--SUCCESS--></html>");
}

TEST(HelpPagesOfTheBuiltInModule, NavHtmHoldsExactlyFourLinks) {
  const HelpPages pages = tralvo::BuildHelpPages(BuiltIn(), "Description");
  const std::string td = "<td BGCOLOR=\"#3366FF\">";
  EXPECT_EQ(pages.nav,
            "<html><body text=\"#FFFFFF\" bgcolor=\"#000000\" link=\"#33CCFF\" "
            "vlink=\"#33CCFF\" alink=\"#33CCFF\">\r\n"
            "<font color=\"#FFFFFF\" size=-1 face=\"Arial\"><b>Tralvo User Guide</b></font>"
            "<table BORDER CELLSPACING=2 WIDTH=\"100%\"><tr>" + td + "\r\n"
            "<center><a href=\"license.htm" + kLinkEnd + "License</font></a></center></td>" + td +
            "\r\n<center><a href=\"readme.txt" + kLinkEnd + "Description</font></a></center></td>"
            "\r\n" + td + "<center><a href=\"text.htm#synt" + kLinkEnd +
            "LNG Files</font></a></center></td>"
            "\r\n" + td + "<center><a href=\"text.htm#notrans" + kLinkEnd +
            "What cannot be translated</font></a></center></td>"
            "</tr></table></body></html>");

  // The same read as links, so a fault shows as the link it breaks.
  const std::regex link("<a href=\"([^\"]*)\"[^>]*><font face=\"Arial\">([^<]*)</font>");
  std::vector<std::pair<std::string, std::string>> links;
  // Group 1 is the address and group 2 the label; the pairs are stored label first, to read like
  // the expected list.
  for (std::sregex_iterator it(pages.nav.begin(), pages.nav.end(), link), end; it != end; ++it)
    links.emplace_back((*it)[2], (*it)[1]);
  EXPECT_EQ(links, (std::vector<std::pair<std::string, std::string>>{
                       {"License", "license.htm"},
                       {"Description", "readme.txt"},
                       {"LNG Files", "text.htm#synt"},
                       {"What cannot be translated", "text.htm#notrans"}}));
}

TEST(HelpPagesOfTheBuiltInModule, TextHtmAndReadmeAreTheModulesBytes) {
  const HelpPages pages = tralvo::BuildHelpPages(BuiltIn(), "Description");
  EXPECT_EQ(pages.text, SourceBetween("[HH:TEXT]\r\n", "\r\n\r\n[README]"));
  EXPECT_EQ(pages.readme, SourceBetween("\r\n[README]\r\n", "\xA7" "END"));
  EXPECT_EQ(pages.text.substr(0, 6), "<html>");
  // Every line feed in each of the four pages must follow a carriage return, so all of them use
  // CRLF line ends.
  for (const std::string* page : {&pages.help, &pages.nav, &pages.text, &pages.readme})
    for (std::size_t i = 0; i < page->size(); ++i)
      if ((*page)[i] == '\n') {
        ASSERT_TRUE(i > 0 && (*page)[i - 1] == '\r') << "byte " << i;
      }
}

// ---------------------------------------------------------------- navigation list

TEST(NavigationList, LinesAfterTheEntryWhileTheyHoldAnEqualsSign) {
  struct Case {
    const char* what;
    Lines module;
    std::vector<std::pair<std::string, std::string>> links;  // label, anchor
  };
  const std::string longAnchor(300, 'n');
  // After [HH:NAVBAR], each line holding "=" is a link split at its first "=", so "=x" gives an
  // empty label; the first line without one, an empty line included, ends the list. Without that
  // entry the list starts at the module's first line, and an anchor keeps at most 256 characters.
  const Case cases[] = {
      {"split at the first \"=\"", {"[HH:NAVBAR]", "a=b=c", "=x", "stop", "d=e"},
       {{"a", "b=c"}, {"", "x"}}},
      {"an empty line first: no module links", {"[HH:NAVBAR]", "", "a=b"}, {}},
      {"no entry: from the first line", {"x=1", "y=2", "\xA7" "BEGIN", "z=3"},
       {{"x", "1"}, {"y", "2"}}},
      {"no entry in a normal module: none", {"\xA7" "BEGIN", "[HH:TITLE]", "T", "\xA7" "END"}, {}},
      {"to the last line of the module", {"[HH:NAVBAR]", "a=b", "c=d"}, {{"a", "b"}, {"c", "d"}}},
      {"anchor cut to 256", {"[HH:NAVBAR]", "L=" + longAnchor}, {{"L", longAnchor.substr(0, 256)}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    for (const NavLink& l : tralvo::NavigationList(ModuleText(c.module)))
      got.emplace_back(l.label, l.anchor);
    EXPECT_EQ(got, c.links) << c.what;
  }
}

TEST(HelpPages, ModuleTextsGoInUnescapedAndMissingOnesAsFallbacks) {
  // The module gives a title, one link and a text of two lines ending at the empty line, but no
  // readme and no licence label.
  const ModuleText module(Lines{"[HH:TITLE]", "A & B <i>", "[HH:NAVBAR]", "R&D=<x>", "",
                                "[HH:TEXT]", "<p>one", "two</p>", "", "[END]"});
  // Module texts go into the HTML unescaped, so "&" and "<" stay as written; texts the module
  // lacks appear as their name followed by [?], the text lines are joined with CRLF, and a missing
  // readme gives an empty page.
  const HelpPages pages = tralvo::BuildHelpPages(module, "Read <me>");
  EXPECT_NE(pages.nav.find("<b>A & B <i></b>"), std::string::npos);
  EXPECT_NE(pages.nav.find("text.htm#<x>" + std::string(kLinkEnd) + "R&D</font>"), std::string::npos);
  EXPECT_NE(pages.nav.find(kLinkEnd + std::string("Read <me></font>")), std::string::npos);
  EXPECT_NE(pages.nav.find(kLinkEnd + std::string("License[?]</font>")), std::string::npos);
  EXPECT_NE(pages.help.find("<title>TargetProduct[?] Help</title>"), std::string::npos);
  EXPECT_EQ(pages.text, "<p>one\r\ntwo</p>");
  EXPECT_EQ(pages.readme, "");
}

// ---------------------------------------------------------------- writing

HelpPages SamplePages() { return {"help\r\n", "nav\r\n", "text\r\n", "readme\r\n"}; }

Lines FolderEntries(const TempFolder& folder) {
  Lines names;
  for (const auto& e : std::filesystem::directory_iterator(folder.Folder()))
    names.push_back(e.path().filename().string());
  // Sorted, so the comparison does not depend on the order the directory lists its entries.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteHelpFiles, WritesTheFourFilesAndNamesTheEntryPage) {
  TempFolder folder;
  // The older help.htm is longer than the new one, so reading back exactly "help\r\n" shows it is
  // replaced whole, not overwritten in part.
  folder.Write("help.htm", "an older guide, longer than the new one");
  const auto r = tralvo::WriteHelpFiles(folder.Folder(), SamplePages());
  EXPECT_TRUE(r.canOpen);
  EXPECT_TRUE(r.notices.empty());
  // Folder() must end in a separator, since the entry page is Folder() with help.htm appended.
  EXPECT_EQ(r.entryPage, folder.Folder() + "help.htm");
  EXPECT_EQ(TempFolder::Read(folder.Path("help.htm")), "help\r\n");
  EXPECT_EQ(TempFolder::Read(folder.Path("nav.htm")), "nav\r\n");
  EXPECT_EQ(TempFolder::Read(folder.Path("text.htm")), "text\r\n");
  EXPECT_EQ(TempFolder::Read(folder.Path("readme.txt")), "readme\r\n");
  EXPECT_EQ(FolderEntries(folder), (Lines{"help.htm", "nav.htm", "readme.txt", "text.htm"}));
}

TEST(WriteHelpFiles, AReadmeThatCannotBeSavedIsReportedAndTheGuideStillOpens) {
  TempFolder folder;
  // A folder with a child at readme.txt keeps that file from being saved.
  std::filesystem::create_directories(folder.Path("readme.txt") + "/in-the-way");
  const auto r = tralvo::WriteHelpFiles(folder.Folder(), SamplePages());
  // A readme failure leaves the guide able to open and gives one LastError notice naming the file;
  // the last listing shows no temporary file was left.
  EXPECT_TRUE(r.canOpen);
  ASSERT_EQ(r.notices.size(), 1u);
  EXPECT_EQ(r.notices[0].kind, tralvo::Notice::Kind::LastError);
  EXPECT_EQ(r.notices[0].text, "Cannot save readme.txt");
  EXPECT_EQ(TempFolder::Read(folder.Path("text.htm")), "text\r\n") << "written after the failure";
  EXPECT_EQ(FolderEntries(folder), (Lines{"help.htm", "nav.htm", "readme.txt", "text.htm"}))
      << "no temporary file left behind";
}

TEST(WriteHelpFiles, APageThatCannotBeSavedKeepsTheGuideClosed) {
  TempFolder folder;
  // The same blocking trick on nav.htm, a page of the guide itself.
  std::filesystem::create_directories(folder.Path("nav.htm") + "/in-the-way");
  const auto r = tralvo::WriteHelpFiles(folder.Folder(), SamplePages());
  // Failing to save a page keeps the guide closed, yet the later readme.txt is still written.
  EXPECT_FALSE(r.canOpen);
  ASSERT_EQ(r.notices.size(), 1u);
  EXPECT_EQ(r.notices[0].text, "Cannot save nav.htm");
  EXPECT_EQ(TempFolder::Read(folder.Path("readme.txt")), "readme\r\n");
}

}  // namespace
