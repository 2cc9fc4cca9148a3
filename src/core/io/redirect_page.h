// Opening a web address through a local page that redirects to it.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

inline constexpr std::string_view kRedirectPageName = "NULL.htm";

// "http://" in front of an address that holds no ":" at all.
std::string CompleteAddress(std::string_view address);

// Only web pages and mail links go to the desktop: http, https, mailto
// (scheme compared without regard to case).
bool IsAllowedAddress(std::string_view address);

// A "mailto:" address as it may go to the desktop's mail program: the
// recipients and the first "subject" and "body" only. Every other field
// (attach, cc, bcc, to, ...) is dropped, whatever its case or percent-
// encoding, and so is a fragment; the parts kept are encoded again, so no
// "?", "&" or "#" inside them can start a field of its own. An address
// whose scheme is not mailto comes back as it is.
std::string SafeMailAddress(std::string_view address);

// The text of an address made safe inside an HTML attribute or text.
std::string EscapeHtml(std::string_view text);

// The page: a black background, the word CONNECTING in shaded letters, the
// address, and a link for browsers that do not follow the refresh. The
// address is escaped in all three places.
std::string RedirectPageHtml(std::string_view completedAddress);

}  // namespace tralvo
