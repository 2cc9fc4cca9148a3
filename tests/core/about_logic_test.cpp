// The about box's decisions: product identity, watermark, readme block,
// licence view and page, links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "language/about_logic.h"
#include "language/licence_text.h"
#include "language/rtf_html.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "language/stored_texts.h"
#include "test_support.h"

namespace {

using tralvo::LinkTarget;
using tralvo::ModuleText;
using tralvo::Rgb;
using tralvo::test::TempFolder;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- identity

TEST(DesignCaption, SplitsIntoNameVersionAndRevision) {
  // As the rows show, the name comes before the first comma and the version sits between the first
  // and second commas. The revision is a space plus the rest, so with only one comma the second
  // piece becomes the revision. The icon hint is name + " v" + version, and the window caption
  // adds the revision.
  struct Case {
    std::string caption;
    const char *name, *version, *revision, *iconHint, *window;
  };
  const Case cases[] = {
      {"Tralvo,0.5,alpha", "Tralvo", "0.5", " alpha", "Tralvo v0.5", "Tralvo v0.5 alpha"},
      {"Name,1.0", "Name", "", " 1.0", "Name v", "Name v 1.0"},
      {"NoComma", "", "", " NoComma", " v", " v NoComma"},
      {"A,1,b,c", "A", "1", " b,c", "A v1", "A v1 b,c"},
      {"", "", "", " ", " v", " v "},
      {",,", "", "", " ", " v", " v "},
      {"N,,r", "N", "", " r", "N v", "N v r"},
  };
  for (const Case& c : cases) {
    const tralvo::ProductCaption p = tralvo::SplitDesignCaption(c.caption);
    EXPECT_EQ(p.name, c.name) << c.caption;
    EXPECT_EQ(p.version, c.version) << c.caption;
    EXPECT_EQ(p.revision, c.revision) << c.caption;
    EXPECT_EQ(p.iconHint, c.iconHint) << c.caption;
    EXPECT_EQ(p.windowCaption, c.window) << c.caption;
  }
}

// In the first call the text after "N," is "1," plus 150 letters. Cut to 100, it keeps "1," and 98
// letters, and those 98 letters form the revision.
TEST(DesignCaption, TheRestAndTheRevisionAreCutTo100) {
  const std::string rest(150, 'r');
  const auto p = tralvo::SplitDesignCaption("N,1," + rest);
  EXPECT_EQ(p.revision, " " + std::string(100 - 2, 'r')) << "the rest was cut to 100 first";
  const auto q = tralvo::SplitDesignCaption("N," + std::string(120, 'v') + ",x");
  EXPECT_EQ(q.version, "") << "the comma after the version fell beyond the cut";
  EXPECT_EQ(q.revision, " " + std::string(100, 'v'));
}

// The stored design caption must split into the same name and version that a default
// ProductIdentity holds.
TEST(DesignCaption, TheDesignCaptionMatchesTheModuleCheck) {
  const auto p = tralvo::SplitDesignCaption(tralvo::kDesignCaption);
  const tralvo::ProductIdentity product;
  EXPECT_EQ(p.name, product.name);
  EXPECT_EQ(p.version, product.version);
}

// ---------------------------------------------------------------- watermark

TEST(Watermark, ALittleLighterThanTheButtonFace) {
  // Each channel gets 6 added and is capped at 255, so 250 gives 255 and 249 gives 255. A face
  // that is fully white (255, 255, 255) gets 248 instead, while 255, 255, 254 still goes up to
  // white.
  const std::pair<Rgb, Rgb> cases[] = {
      {{240, 240, 240}, {246, 246, 246}}, {{250, 250, 250}, {255, 255, 255}},
      {{255, 255, 255}, {248, 248, 248}}, {{255, 255, 254}, {255, 255, 255}},
      {{0, 100, 249}, {6, 106, 255}},
  };
  for (const auto& [face, mark] : cases) {
    const Rgb got = tralvo::WatermarkColour(face);
    EXPECT_EQ(got, mark) << int(face.r) << "," << int(face.g) << "," << int(face.b) << " gave "
                         << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

// ---------------------------------------------------------------- readme

TEST(ReadmeBlock, RunsToEndReadmeOrElseToTheEndLine) {
  // The byte and the letters are written as two adjacent literals because "E" is a hex digit and
  // would otherwise continue the \x escape.
  const std::string kEnd = "\xA7" "END";
  struct Case {
    const char* what;
    Lines module;
    Lines block;
  };
  // The third row shows that the end line is recognised in lower case too, and that the block ends
  // there before any END_README. The last row shows that the README and END_README headers are
  // also matched regardless of case.
  const Case cases[] = {
      {"up to END_README", {"[README]", "a", "", "[x]", "[END_README]", "b", kEnd}, {"a", "", "[x]"}},
      {"without END_README up to the end line", {"[README]", "a", "b", kEnd}, {"a", "b"}},
      {"the end line in any case", {"[README]", "a", "\xA7" "end", "c"}, {"a"}},
      {"neither end: nothing", {"[README]", "a", "b"}, {}},
      {"no README: nothing, even with END_README", {"a", "[END_README]", kEnd}, {}},
      {"END_README before README: nothing", {"[END_README]", "[README]", "a", kEnd}, {}},
      {"the END_README line found by the lookup, case ignored", {"[readme]", "a", "[end_readme]"},
       {"a"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tralvo::ReadmeBlock(ModuleText(c.module)), c.block) << c.what;
}

// The ASSERT guards the element access below: back() on an empty block would be undefined.
TEST(ReadmeBlock, TheBuiltInReadmeRunsToTheEndOfTheModule) {
  const Lines all = tralvo::BuiltInModuleLines();
  const Lines block = tralvo::ReadmeBlock(ModuleText(all));
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(block.back(), all[all.size() - 2]) << "the line before the end line";
}

// ---------------------------------------------------------------- licence

TEST(ProductMark, ReplacedOnceAndNotAsTheFirstCharacter) {
  // Only the first mark found is a candidate, and it is skipped when it sits at position 0. The
  // second row is the exception: after a skipped leading mark, the next one is replaced.
  const std::pair<const char*, const char*> cases[] = {
      {"The \xA7 licence of \xA7", "The Tralvo licence of \xA7"},
      {"\xA7 first, \xA7 second", "\xA7 first, Tralvo second"},
      {"\xA7", "\xA7"},
      {"no mark", "no mark"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    std::string t = text;
    tralvo::ReplaceFirstMark(t, "Tralvo");
    EXPECT_EQ(t, expected) << text;
  }
}

// The escaped \'a7 in the body counts as the mark in the text and is rewritten in the RTF as the
// plain name. The byte inside the \info group is not text and stays untouched. The later raw byte
// in "Second" stays too, since only one mark is replaced.
TEST(LicenceView, RichTextIsReadAndTheMarkReplacedInTextAndRtf) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator X;}{\\info{\\title \xA7}}\r\n"
      "{\\b The \\'a7 licence}\\par\r\nSecond \xA7 line\\par\r\n}";
  const tralvo::LicenceView view = tralvo::MakeLicenceView(rtf, "Tralvo");
  EXPECT_TRUE(view.richText);
  EXPECT_EQ(view.lines, (Lines{"The Tralvo licence", "Second \xA7 line"}));
  EXPECT_EQ(view.rtf,
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator X;}{\\info{\\title \xA7}}\r\n"
            "{\\b The Tralvo licence}\\par\r\nSecond \xA7 line\\par\r\n}");
  EXPECT_EQ(tralvo::RtfPlainText(view.rtf), "The Tralvo licence\nSecond \xA7 line\n");
}

// The leading mark of the text is skipped even though the RTF header comes before it. The
// replacement is escaped for RTF, so braces become \{ and \}, while & passes through as is.
TEST(LicenceView, TheFirstCharacterOfTheTextCountsNotTheFirstOfTheRtf) {
  const tralvo::LicenceView view =
      tralvo::MakeLicenceView("{\\rtf1{\\fonttbl{\\f0 A;}}\xA7 one, \xA7 two\\par}", "P&Q {x}");
  EXPECT_EQ(view.lines, Lines{"\xA7 one, P&Q {x} two"});
  EXPECT_EQ(view.rtf, "{\\rtf1{\\fonttbl{\\f0 A;}}\xA7 one, P&Q \\{x\\} two\\par}");
}

TEST(RtfText, ReadsTheCommonControls) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string text;
  };
  const Case cases[] = {
      {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"hex bytes and the word's delimiter", "{\\rtf1 caf\\'e9 \\b bold\\b0  end}", "caf\xE9 bold end"},
      {"line, tab and quotes", "{\\rtf1 a\\line b\\tab c \\lquote q\\rquote}", "a\nb\tc \x91q\x92"},
      {"unicode with its fallback skipped", "{\\rtf1 \\u167\\'a7 x \\uc2\\u8364 ab y}", "\xA7 x ? y"},
      {"negative unicode", "{\\rtf1 \\u-3913?}", "?"},
      {"destinations and ignorable groups", "{\\rtf1{\\colortbl;\\red0;}{\\*\\x hidden}{\\stylesheet s;}v}",
       "v"},
      {"raw line ends are not text", "{\\rtf1 a\r\nb}", "ab"},
      {"a backslash before a line end is a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
      {"unbalanced braces do not crash", "}}{\\rtf1 a", "a"},
  };
  // The last row requires that stray closing braces before the group are read without failing and
  // that an unclosed group still yields its text.
  for (const Case& c : cases) EXPECT_EQ(tralvo::RtfPlainText(c.rtf), c.text) << c.what;
}

// Plain text is detected by the absence of RTF. Its braces survive in the lines, and the generated
// RTF reads back as those lines, each ending in a newline.
TEST(LicenceView, PlainTextIsShownAsItIsAndWrappedIntoRtf) {
  const tralvo::LicenceView view = tralvo::MakeLicenceView("Licence of \xA7\r\n{free}\r\n", "Tralvo");
  EXPECT_FALSE(view.richText);
  EXPECT_EQ(view.lines, (Lines{"Licence of Tralvo", "{free}"}));
  EXPECT_EQ(tralvo::RtfPlainText(view.rtf), "Licence of Tralvo\n{free}\n");
}

TEST(LicenceView, RichTextBecomesHtmlWithItsFormatting) {
  struct Case {
    const char* rtf;
    const char* html;
  } cases[] = {
      {"{\\rtf1{\\b Bold} plain\\par}", "<b>Bold</b> plain<br>\n"},
      {"{\\rtf1\\b on\\b0  off \\i it\\i0\\ul u\\ulnone .}", "<b>on</b> off <i>it</i><u>u</u>."},
      {"{\\rtf1{\\b\\i both} \\b x\\plain y}", "<b><i>both</i></b> <b>x</b>y"},
      {"{\\rtf1 a<b>&\"c\\'80\\'e9\\tab z}", "a&lt;b&gt;&amp;&quot;c&#8364;&#233;&nbsp;&nbsp;&nbsp; z"},
      {"{\\rtf1{\\fonttbl{\\f0\\b Arial;}}text}", "text"},
  };
  for (const auto& c : cases) EXPECT_EQ(tralvo::RtfHtml(c.rtf), c.html) << c.rtf;
  // A plain licence is shown as it is, without formatting.
  EXPECT_EQ(tralvo::MakeLicenceView("a <b>\r\n", "T").html, "a &lt;b&gt;<br>\n");
}

// The shipped licence must be RTF whose first line reads as the product's licence title once the
// mark is replaced, and no line may keep a backslash or an unreplaced mark.
TEST(LicenceView, TheShippedLicence) {
  const tralvo::LicenceView view = tralvo::MakeLicenceView(tralvo::StoredTexts::Licence(), "Tralvo");
  EXPECT_TRUE(view.richText);
  ASSERT_FALSE(view.lines.empty());
  EXPECT_EQ(view.lines[0], "The Tralvo licence");
  for (const auto& line : view.lines) {
    EXPECT_EQ(line.find('\\'), std::string::npos) << "no RTF code in the text: " << line;
    EXPECT_EQ(line.find('\xA7'), std::string::npos) << line;
  }
  // The title and "No warranty." are bold in the view as in the RTF.
  EXPECT_EQ(view.html.rfind("<b>The Tralvo licence</b><br>", 0), 0u) << view.html.substr(0, 80);
  // rfind with position 0 only checks whether the html starts with the bold title.
  EXPECT_NE(view.html.find("<b>No warranty.</b> The program"), std::string::npos);
}

// Each line gets a <br> in front, so an empty line yields two breaks in a row; an empty list gives
// only the html wrapper with its CRLFs.
TEST(LicencePage, HtmlWithABreakBeforeEachLine) {
  EXPECT_EQ(tralvo::LicencePageHtml({"one", "", "three"}),
            "<html>\r\n<br>one<br><br>three</html>\r\n");
  EXPECT_EQ(tralvo::LicencePageHtml({}), "<html>\r\n</html>\r\n");
}

// WriteLicencePage returns an empty optional on success. On a case-sensitive file system the two
// names are separate files, and the page counts as missing as soon as either one is gone.
TEST(LicencePage, WrittenUnderBothNamesTheGuideMayUse) {
  TempFolder folder;
  EXPECT_TRUE(tralvo::LicencePageMissing(folder.Folder()));
  EXPECT_FALSE(tralvo::WriteLicencePage(folder.Folder(), {"a", "b"}));
  const std::string html = "<html>\r\n<br>a<br>b</html>\r\n";
  EXPECT_EQ(TempFolder::Read(folder.Path("License.htm")), html);
  EXPECT_EQ(TempFolder::Read(folder.Path("license.htm")), html);
  EXPECT_FALSE(tralvo::LicencePageMissing(folder.Folder()));
  std::filesystem::remove(folder.Path("license.htm"));
  EXPECT_TRUE(tralvo::LicencePageMissing(folder.Folder())) << "the guide's link would break";
}

// A directory standing at the path of License.htm makes the write fail. The returned notice is of
// the last-error kind, names the file, and carries a non-zero system error code.
TEST(LicencePage, AFailureNamesTheFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path("License.htm") + "/occupied");
  const auto error = tralvo::WriteLicencePage(folder.Folder(), {"a"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, tralvo::Notice::Kind::LastError);
  EXPECT_EQ(error->text, "Cannot save License.htm");
  EXPECT_NE(error->error, 0);
  int files = 0;
  // Counting the entries in the folder checks that nothing else was left beside the blocking
  // directory.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Folder())) ++files;
  EXPECT_EQ(files, 1) << "only the folder that was in the way";
}

// ShowLicence writes the page from the view's lines, and WriteLicenceRtf writes the view's RTF
// byte for byte; both return empty on success.
TEST(LicencePage, ShowLicenceWritesThePageFromTheShippedLicence) {
  TempFolder folder;
  const tralvo::ShowLicenceResult r = tralvo::ShowLicence(folder.Folder(), "Tralvo");
  EXPECT_FALSE(r.pageError);
  EXPECT_EQ(TempFolder::Read(folder.Path("License.htm")), tralvo::LicencePageHtml(r.view.lines));
  EXPECT_FALSE(tralvo::WriteLicenceRtf(folder.Folder(), r.view));
  EXPECT_EQ(TempFolder::Read(folder.Path("License.rtf")), r.view.rtf);
}

// ---------------------------------------------------------------- fixed texts and links

TEST(AboutBoxFixed, MakersNameHomePageAndCredits) {
  // The credits caption is the two stored credit lines, each ending in a newline.
  const tralvo::AboutBoxFixedTexts t = tralvo::FixedAboutTexts();
  EXPECT_EQ(t.makersName, "Tralvo Team");
  EXPECT_EQ(t.homePage, tralvo::StoredTexts::HomePageAddress());
  EXPECT_EQ(t.creditsCaption, tralvo::StoredTexts::CreditLine1() + "\n" +
                                  tralvo::StoredTexts::CreditLine2() + "\n");
}

TEST(Links, OnlyWebAndMailAddressesGoOut) {
  struct Case {
    const char* address;
    LinkTarget::Kind kind;
    const char* opened;
  };
  const Case cases[] = {
      {"mailto:jane@example.org", LinkTarget::Kind::Shell, "mailto:jane@example.org"},
      {"MAILTO:jane@example.org", LinkTarget::Kind::Shell, "mailto:jane@example.org"},
      // A module's mail link asks for a message to write, nothing more.
      {"mailto:jane@example.org?subject=Hi&attach=/home/u/.ssh/id_rsa&body=Text",
       LinkTarget::Kind::Shell, "mailto:jane@example.org?subject=Hi&body=Text"},
      {"mailto:?to=jane@example.org", LinkTarget::Kind::Refused, ""},
      {"https://example.org/jane", LinkTarget::Kind::Url, "https://example.org/jane"},
      {"www.example.org", LinkTarget::Kind::Url, "http://www.example.org"},
      {"javascript:alert(1)", LinkTarget::Kind::Refused, ""},
      {"javascript:x//mailto:a@b", LinkTarget::Kind::Refused, ""},
      {"file:///etc/passwd", LinkTarget::Kind::Refused, ""},
      {"C:\\Windows\\system32\\calc.exe", LinkTarget::Kind::Refused, ""},
      {"mailto:", LinkTarget::Kind::Refused, ""},
      {"", LinkTarget::Kind::Refused, ""},
  };
  for (const Case& c : cases) {
    const LinkTarget t = tralvo::DecideLinkTarget(c.address);
    EXPECT_EQ(t.kind, c.kind) << c.address;
    if (c.kind != LinkTarget::Kind::Refused) {
      EXPECT_EQ(t.address, c.opened) << c.address;
    } else {
      // A refusal's text must quote the address exactly as it was given.
      EXPECT_NE(t.refusal.text.find(std::string("\"") + c.address + "\""), std::string::npos);
    }
  }
}

}  // namespace
