/*
 * The about box's decisions, kept free of widgets: splitting the design caption, the watermark
 * shade, the readme block read from a ModuleText, writing and checking the licence page, the texts
 * from StoredTexts, and where a link goes. DecideLinkTarget relies on the redirect-page helpers to
 * clean mail addresses and complete web ones. Each result comes back as a value or as a Notice for
 * the window to show.
 */
#include "language/about_logic.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "language/stored_texts.h"
#include "io/file_helpers.h"
#include "io/redirect_page.h"

namespace tralvo {

namespace {

// Position of the first comma counted from 1, or 0 for none.
std::size_t CommaPosition(std::string_view s) {
  const std::size_t p = s.find(',');
  // Counting from 1 lets 0 mean "no comma" in the arithmetic below.
  return p == std::string_view::npos ? 0 : p + 1;
}

// The text from position `from` (counted from 1) on, at most `count` bytes.
std::string_view CopyFrom(std::string_view s, std::size_t from, std::size_t count) {
  // A start of 0 or one past the end gives an empty view.
  if (from < 1 || from > s.size()) return {};
  return s.substr(from - 1, count);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

ProductCaption SplitDesignCaption(std::string_view caption) {
  ProductCaption pc;
  std::size_t p = CommaPosition(caption);
  // In "Tralvo,1.2,alpha" the comma is at 7, so the name is "Tralvo". Without a comma p is 0 and
  // the name is empty.
  pc.name = std::string(caption.substr(0, p == 0 ? 0 : p - 1));
  // From p + 1 = 8 this gives "1.2,alpha"; with no comma, from 1 gives the whole text.
  const std::string_view rest = CopyFrom(caption, p + 1, 100);
  p = CommaPosition(rest);
  pc.version = std::string(rest.substr(0, p == 0 ? 0 : p - 1));
  pc.iconHint = pc.name + " v" + pc.version;
  // In "1.2,alpha" the comma is at 4, so the revision is " alpha" and the caption "Tralvo v1.2
  // alpha".
  pc.revision = " " + std::string(CopyFrom(rest, p + 1, 100));
  pc.windowCaption = pc.name + " v" + pc.version + pc.revision;
  return pc;
}

Rgb WatermarkColour(Rgb face) {
  if (face == Rgb{255, 255, 255}) return {248, 248, 248};
  // c + 6 is computed as an int, so the min caps it before the cast can wrap: 200 gives 206 and
  // 252 gives 255.
  auto up = [](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(c + 6, 255)); };
  return {up(face.r), up(face.g), up(face.b)};
}

std::vector<std::string> ReadmeBlock(const ModuleText& module) {
  // A missing id, read as -1 as the end check below does, gives start 0 and no block.
  const int start = module.FindTextId("README") + 1;
  if (start <= 0) return {};
  int end = module.FindTextId("END_README");
  if (end == -1) {
    const auto& lines = module.Lines();
    for (int i = 0; i < module.LineCount(); ++i) {
      // The fallback scans from the first line using the page's case rules. If nothing matches,
      // end stays -1 and the loop below adds nothing.
      if (EqualsNoCase(module.Page(), lines[i], kEndLine)) {
        end = i;
        break;
      }
    }
  }
  std::vector<std::string> block;
  // An end at or before start also gives an empty block.
  for (int i = start; i < end; ++i) block.push_back(module.Lines()[i]);
  return block;
}

bool ReplaceFirstMark(std::string& text, std::string_view productName) {
  if (text.size() < 2) return false;
  // The search starts at index 1, so a mark in the first byte is skipped. Only one byte is
  // replaced.
  const std::size_t p = text.find(kSection, 1);
  if (p == std::string::npos) return false;
  text.replace(p, 1, productName);
  return true;
}

std::string LicencePageHtml(const std::vector<std::string>& lines) {
  std::string html = "<html>\r\n";
  // Every line, the first included, is preceded by "<br>" and put in as it stands.
  for (const auto& line : lines) html += "<br>" + line;
  html += "</html>\r\n";
  return html;
}

std::optional<Notice> WriteLicencePage(const std::string& folder,
                                       const std::vector<std::string>& lines) {
  const std::string html = LicencePageHtml(lines);
  const std::string page = folder + std::string(kLicencePageName);
  const std::string link = folder + std::string(kLicenceLinkName);
  int error = 0;
  // The page is written first, and a failure stops before the second name is tried. The caption
  // stays empty because a LastError notice is always captioned "Error".
  if (!WriteFileAtomic(page, html, error))
    return Notice{Notice::Kind::LastError, "", "Cannot save " + std::string(kLicencePageName), error};
  // A second copy rather than a link: where letter case does not count the
  // two names are one file, and a link would then point at itself.
  if (!SameFile(page, link) && !WriteFileAtomic(link, html, error))
    return Notice{Notice::Kind::LastError, "", "Cannot save " + std::string(kLicenceLinkName), error};
  return std::nullopt;
}

bool LicencePageMissing(const std::string& folder) {
  // If either name is missing the answer is true, so a file system that lacks only the lower-case
  // copy gets it written again.
  return !Exists(folder + std::string(kLicencePageName)) ||
         !Exists(folder + std::string(kLicenceLinkName));
}

AboutBoxFixedTexts FixedAboutTexts() {
  AboutBoxFixedTexts t;
  t.makersName = StoredTexts::MakersName();
  t.homePage = StoredTexts::HomePageAddress();
  // Each credit line ends with its own newline.
  t.creditsCaption = StoredTexts::CreditLine1() + "\n" + StoredTexts::CreditLine2() + "\n";
  return t;
}

LinkTarget DecideLinkTarget(std::string_view address) {
  LinkTarget t;
  // Only the first seven bytes are lowered; a shorter address fails the comparison.
  const bool mail = AsciiLowerCase(address.substr(0, 7)) == "mailto:";
  // A module's link may ask the mail program for more than a message to
  // write (attach a file, copy to others): only recipients, subject and body go.
  if (const std::string safe = SafeMailAddress(address); mail && IsAllowedAddress(safe)) {
    t.kind = LinkTarget::Kind::Shell;
    t.address = safe;
    return t;
  }
  const std::string completed = CompleteAddress(address);
  if (!mail && IsAllowedAddress(completed)) {
    t.kind = LinkTarget::Kind::Url;
    t.address = completed;
    return t;
  }
  t.kind = LinkTarget::Kind::Refused;
  // The "$W" prefix makes this a warning box captioned "Cannot open address" once ShowMessageBox
  // resolves it.
  t.refusal = Notice{Notice::Kind::MessageBox, "$WCannot open address",
                     "\"" + std::string(address) +
                         "\" is not a web (http, https) or mail (mailto) address, so it is not "
                         "opened.",
                     0};
  return t;
}

}  // namespace tralvo
