// The user guide, made from the module in force each time it is asked for:
// a frameset page, a navigation bar, the guide's text and the readme, all
// written into the program folder. Module texts go into the pages as they
// stand (HH:TEXT is HTML by design).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "language/module_text.h"
#include "io/prompter.h"

namespace tralvo {

inline constexpr std::string_view kHelpPageName = "help.htm";
inline constexpr std::string_view kNavPageName = "nav.htm";
inline constexpr std::string_view kTextPageName = "text.htm";
inline constexpr std::string_view kReadmeFileName = "readme.txt";

struct NavLink {
  std::string label;   // before the first "="
  std::string anchor;  // after it, at most 256 bytes
};

// The lines after "[HH:NAVBAR]" while they hold "=" (and the module has
// lines). Without that line the list is read from the module's first line,
// which ("§BEGIN") ends it at once.
std::vector<NavLink> NavigationList(const ModuleText& module);

// The exact bytes of the four files; every line break is CR LF, the module's
// line feeds included.
struct HelpPages {
  std::string help;    // frameset titled TargetProduct + " Help"
  std::string nav;     // HH:TITLE; links: License -> license.htm, the description
                       // caption -> readme.txt, one per navigation line -> text.htm#anchor
  std::string text;    // HH:TEXT
  std::string readme;  // the readme block, each line followed by CR LF
};

// descriptionCaption: the caption of the about box's description button.
HelpPages BuildHelpPages(const ModuleText& module, std::string_view descriptionCaption);

struct HelpFilesResult {
  // Errors to show, in order: "Cannot save readme.txt" (the guide still
  // opens), "Cannot save " + a page name (the guide cannot open).
  std::vector<Notice> notices;
  bool canOpen = false;   // help.htm, nav.htm and text.htm were all written
  std::string entryPage;  // folder + "help.htm", to hand to the browser
};

// Writes help.htm, nav.htm, readme.txt and text.htm into folder (ending in
// "/"), each replacing the file before it. The licence page the bar links to
// is the about box's (WriteLicencePage); write it first when
// LicencePageMissing says so.
HelpFilesResult WriteHelpFiles(const std::string& folder, const HelpPages& pages);

}  // namespace tralvo
