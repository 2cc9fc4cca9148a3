/*
 * Builds the local page that sends a browser on to a web address: an address without a scheme gets
 * one, only http, https and mailto addresses pass the check, and the address is HTML-escaped
 * before it goes into the page.
 */
#include "workbench/redirect_page.h"

#include "language/cp1252.h"

namespace tralvo {

std::string CompleteAddress(std::string_view address) {
  if (address.find(':') == std::string_view::npos) return "http://" + std::string(address);
  return std::string(address);
}

bool IsAllowedAddress(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = LowerCase(address.substr(0, colon));
  const std::string_view rest = address.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
  return false;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  // The output is never shorter than the input; each of the five special characters makes it
  // longer.
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RedirectPageHtml(std::string_view completedAddress) {
  const std::string a = EscapeHtml(completedAddress);
  std::string page;
  page += "<html><body bgcolor=0></body><head><meta http-equiv=\"Refresh\" content=\"0; URL=";
  page += a;
  page +=
      "\"></head><br><br><br><center><font size=4><font color=#0F7DB3>C</font><font "
      "color=#2287B9>O</font><font color=#3491BF>N</font><font color=#479BC5>N</font><font "
      "color=#59A5CB>E</font><font color=#6CAFD1>C</font><font color=#7EB9D7>T</font><font "
      "color=#91C3DC>I</font><font color=#A3CDE2>N</font><font color=#B6D7E8>G</font> <font "
      "color=#DBEBF4>t</font><font color=#EDF5FA>o ";
  page += a;
  page +=
      "...</font></font><br><font color=#EDF5FA>If you browser does not support "
      "refresh&nbsp;<a href=\"";
  // The link's address is quoted (and escaped) so that no address can add
  // attributes of its own to the tag.
  page += a;
  page += "\">click here</a></font></center></html>";
  return page;
}

}  // namespace tralvo
