// The about box's decisions, apart from its widgets: the product identity
// taken from the main window's design-time caption, the watermark colour,
// the readme block, the licence page, and what a click on a link opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/module_text.h"
#include "io/prompter.h"
#include "version.h"

namespace tralvo {

// ---------------------------------------------------------------- identity

// The main window's design-time caption: name, version and revision.
inline constexpr std::string_view kDesignCaption = "Tralvo," TRALVO_VERSION ",alpha";

struct ProductCaption {
  std::string name;           // ProductName
  std::string version;        // ProductVersion
  std::string revision;       // ProductRevision, with its leading space
  std::string iconHint;       // name + " v" + version
  std::string windowCaption;  // name + " v" + version + revision
};

// Splits at commas: the name before the first, the version between the first
// and the second of the rest (the rest cut to 100 bytes), the revision (cut
// to 100 bytes) after that. A missing comma makes the part before it empty
// and the part after it the whole text: "N,1.0" has an empty version and the
// revision " 1.0"; "A,1,b,c" has the revision " b,c".
ProductCaption SplitDesignCaption(std::string_view caption);

// ---------------------------------------------------------------- watermark

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A shade just lighter than the button face, so the word "Info" shows
// faintly on the credits panel: each component + 6, at most 255; pure white
// gives (248, 248, 248) instead, or the word would vanish.
Rgb WatermarkColour(Rgb buttonFace);

// ---------------------------------------------------------------- readme

// The lines after "[README]" up to, not including, the line of
// "[END_README]" (by the lookup) or, without it, the first line equal to
// "§END" without regard to case; as they stand. Without "[README]", or
// without either end, none.
std::vector<std::string> ReadmeBlock(const ModuleText& module);

// The decorative strip beside the readme.
inline constexpr std::string_view kReadmeStrip = "a b c d e f g h i l m n o p q r s t u v w x y z";

// ---------------------------------------------------------------- licence page

inline constexpr std::string_view kLicencePageName = "License.htm";
// The name the user guide's navigation bar links to.
inline constexpr std::string_view kLicenceLinkName = "license.htm";
inline constexpr std::string_view kLicenceRtfName = "License.rtf";

// Replaces the first "§" at or after the second character with the product
// name; a "§" that is the very first character stays. True when replaced.
bool ReplaceFirstMark(std::string& text, std::string_view productName);

// "<html>", then "<br>" + line for every line, then "</html>", each of the
// two tags followed by CR LF.
std::string LicencePageHtml(const std::vector<std::string>& lines);

// Writes the licence page into folder (ending in "/") as License.htm and,
// where the file system tells letter case apart, also as license.htm, the
// name the user guide links to. A failure answers the error to show
// ("Cannot save License.htm"); the program then ends.
std::optional<Notice> WriteLicencePage(const std::string& folder,
                                       const std::vector<std::string>& lines);

// True when either name of the licence page is missing from folder.
bool LicencePageMissing(const std::string& folder);

// ---------------------------------------------------------------- fixed texts

struct AboutBoxFixedTexts {
  std::string makersName;      // url caption
  std::string homePage;        // url hint: the address it opens
  std::string creditsCaption;  // Label_Crediti: line 1 + "\n" + line 2 + "\n"
};

// Unscrambled at the moment of the call.
AboutBoxFixedTexts FixedAboutTexts();

// OKButton's caption after the box is closed (the module's text returns with
// the next relabelling).
inline constexpr std::string_view kOkDesignCaption = "&OK";

// The box when the main window cannot be found at creation; the program ends.
inline constexpr std::string_view kNoMainWindowCaption = "$ELNG File Debugger";
inline constexpr std::string_view kNoMainWindowText =
    "Cannot access to MainForm.\nThis is an internal error, please report it to MIREL Team, tank "
    "you.";

// ---------------------------------------------------------------- links

// What a click on a link label opens. The address is the label's hint, which
// a module can set (TranslatorURL), so only web and mail addresses go out.
struct LinkTarget {
  enum class Kind {
    Shell,    // a mail address: hand it to the desktop's handler as it is
    Url,      // a web address: open it through the redirect page
    Refused,  // anything else: show `refusal` instead
  };
  Kind kind = Kind::Refused;
  std::string address;  // for Url: completed ("http://" added when it has no ":")
  Notice refusal;
};

LinkTarget DecideLinkTarget(std::string_view address);

}  // namespace tralvo
