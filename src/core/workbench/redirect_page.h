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

// The text of an address made safe inside an HTML attribute or text.
std::string EscapeHtml(std::string_view text);

// The page: a black background, the word CONNECTING in shaded letters, the
// address, and a link for browsers that do not follow the refresh. The
// address is escaped in all three places.
std::string RedirectPageHtml(std::string_view completedAddress);

}  // namespace tralvo
