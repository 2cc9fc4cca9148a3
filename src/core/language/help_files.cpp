/*
 * Builds the guide's four files from module texts and writes them. BuildHelpPages fills the
 * frameset, the navigation bar (one cell per NavigationList entry) and the guide text, splicing
 * module texts in unescaped and passing each page through CrLf. WriteHelpFiles then saves them and
 * reports which failures stop the guide from opening.
 */
#include "language/help_files.h"

#include "language/about_logic.h"
#include "language/item_line.h"
#include "io/file_helpers.h"

namespace tralvo {

namespace {

// The pages are text files: every line feed becomes CR LF.
std::string CrLf(std::string_view text) {
  std::string out;
  // The extra sixteenth is room for the added CRs; a longer result simply grows.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

constexpr std::string_view kLinkEnd =
    "\" target=\"info\" ONMOUSEOUT=\"window.status='';return true;\"><font face=\"Arial\">";

}  // namespace

std::vector<NavLink> NavigationList(const ModuleText& module) {
  std::vector<NavLink> links;
  for (int i = module.FindTextId("HH:NAVBAR") + 1; i < module.LineCount(); ++i) {
    const std::string_view line = module.LineAt(i);
    // Only the first '=' splits the line, so an anchor may itself hold '='.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) break;
    // The anchor is cut to kMaxHintLength bytes; the label is kept whole.
    links.push_back({std::string(line.substr(0, eq)),
                     std::string(line.substr(eq + 1, kMaxHintLength))});
  }
  return links;
}

HelpPages BuildHelpPages(const ModuleText& module, std::string_view descriptionCaption) {
  HelpPages pages;

  std::string help = "<html><head><title>";
  help += module.GetText("TargetProduct");
  help +=
      " Help</title></head><frameset rows=\"60,*\" cols=\"*\" frameborder=0 border=0>\n"
      "<frame name=\"navbar\" src=\"nav.htm\" scrolling=\"Auto\" marginwidth=5 marginheight=0 "
      "noresize><frame name=\"info\" src=\"text.htm\" \n"
      "marginheight=0 marginwidth=10 noresize></frameset><noframes><h2>Sorry.</h2>&nbsp;<p><b>This "
      "page requires the use of Netscape Navigator 3.0, Internet \n"
      "Explorer 3.0 or better.<a href=text.htm>Try again here</a></b><p></noframes><!-- Help "
      "--><!--SUCCESS--></html>";
  pages.help = CrLf(help);

  std::string nav =
      "<html><body text=\"#FFFFFF\" bgcolor=\"#000000\" link=\"#33CCFF\" vlink=\"#33CCFF\" "
      "alink=\"#33CCFF\">\n<font color=\"#FFFFFF\" size=-1 face=\"Arial\"><b>";
  nav += module.GetText("HH:TITLE");
  nav +=
      "</b></font><table BORDER CELLSPACING=2 WIDTH=\"100%\"><tr><td BGCOLOR=\"#3366FF\">\n"
      "<center><a href=\"license.htm";
  // kLinkEnd closes the href and opens the link's font, so each cell's caption follows it
  // directly.
  nav += kLinkEnd;
  nav += module.GetText("License");
  nav +=
      "</font></a></center></td><td BGCOLOR=\"#3366FF\">\n"
      "<center><a href=\"readme.txt";
  nav += kLinkEnd;
  nav += descriptionCaption;
  nav += "</font></a></center></td>";
  for (const NavLink& link : NavigationList(module)) {
    nav += "\n<td BGCOLOR=\"#3366FF\"><center><a href=\"text.htm#";
    nav += link.anchor;
    nav += kLinkEnd;
    nav += link.label;
    nav += "</font></a></center></td>";
  }
  nav += "</tr></table></body></html>";
  pages.nav = CrLf(nav);

  pages.text = CrLf(module.GetText("HH:TEXT"));

  // Readme lines get CR LF appended here rather than through CrLf.
  for (const std::string& line : ReadmeBlock(module)) pages.readme += line + "\r\n";
  return pages;
}

HelpFilesResult WriteHelpFiles(const std::string& folder, const HelpPages& pages) {
  HelpFilesResult r;
  // Starts true and each page write ANDs into it. Because &= does not short-circuit, every file is
  // still tried after a failure.
  r.canOpen = true;
  auto write = [&](std::string_view name, const std::string& bytes) {
    int error = 0;
    // On failure the error WriteFileAtomic reports goes into the notice, and notices follow the
    // order of the writes.
    if (WriteFileAtomic(folder + std::string(name), bytes, error)) return true;
    r.notices.push_back({Notice::Kind::LastError, "", "Cannot save " + std::string(name), error});
    return false;
  };
  r.canOpen &= write(kHelpPageName, pages.help);
  r.canOpen &= write(kNavPageName, pages.nav);
  write(kReadmeFileName, pages.readme);  // the guide opens without it
  r.canOpen &= write(kTextPageName, pages.text);
  // Set even when canOpen is false.
  r.entryPage = folder + std::string(kHelpPageName);
  return r;
}

}  // namespace tralvo
