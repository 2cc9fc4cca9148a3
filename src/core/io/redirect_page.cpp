/*
 * Readies web and mail addresses for the desktop. CompleteAddress and IsAllowedAddress decide
 * which schemes pass. SafeMailAddress percent-decodes a mailto address and encodes it again,
 * keeping only the recipients, subject and body. EscapeHtml and RedirectPageHtml build the local
 * page that refreshes to a web address. DecideLinkTarget in the about logic calls them in that
 * order.
 */
#include "io/redirect_page.h"

#include "text/letter_case.h"

namespace tralvo {

std::string CompleteAddress(std::string_view address) {
  // Any colon counts, so "example.com:8080/x" comes back unchanged and then fails IsAllowedAddress
  // with the scheme "example.com".
  if (address.find(':') == std::string_view::npos) return "http://" + std::string(address);
  return std::string(address);
}

bool IsAllowedAddress(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = AsciiLowerCase(address.substr(0, colon));
  const std::string_view rest = address.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
  return false;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a "%" without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both following bytes must be hex digits, so "%4G" is copied literally. A decoded byte may be
    // "&", "?" or "#"; the encoding step escapes these again.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Letters, digits and the bytes of the code page above 0x7F stay; of the
// rest only the characters in `plain`; everything else is "%XX".
std::string PercentEncoded(std::string_view text, std::string_view plain) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Each byte that is not kept becomes "%XX" from its two nibbles: a space gives "%20" and "&"
    // gives "%26".
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
                      plain.find(ch) != std::string_view::npos;
    if (keep) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Field names are ASCII: their case folds without the code page.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string SafeMailAddress(std::string_view address) {
  constexpr std::string_view kScheme = "mailto:";
  // The scheme is compared without regard to case, but the output always starts with the
  // lower-case kScheme.
  if (address.size() < kScheme.size() || AsciiLower(address.substr(0, kScheme.size())) != kScheme)
    return std::string(address);
  std::string_view rest = address.substr(kScheme.size());
  // The fragment is cut off first, so a "#" before the "?" drops the whole query as well.
  rest = rest.substr(0, rest.find('#'));
  const std::size_t question = rest.find('?');
  // Recipients: addresses and the commas between them.
  std::string out = std::string(kScheme) + PercentEncoded(PercentDecoded(rest.substr(0, question)), "@.-_+!~*'$,");
  if (question == std::string_view::npos) return out;
  std::string_view query = rest.substr(question + 1);
  bool haveSubject = false, haveBody = false;
  char separator = '?';
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    const std::size_t equals = field.find('=');
    // Names are decoded and folded before they are compared, so "SUBJECT" and "%73ubject" both
    // match "subject".
    const std::string name = AsciiLower(PercentDecoded(field.substr(0, equals)));
    // Any name other than subject points at haveBody. The next test still requires the name to be
    // subject or body before anything is marked.
    bool& have = name == "subject" ? haveSubject : haveBody;
    // Only the first subject and the first body are kept. A field without "=" is skipped and does
    // not use up the slot.
    if ((name == "subject" || name == "body") && !have && equals != std::string_view::npos) {
      have = true;
      // The first kept field gets "?" and later ones "&". "mailto:x?cc=y&body=hi&subject=s" comes
      // out as "mailto:x?body=hi&subject=s".
      out += separator;
      out += name;
      out += '=';
      // The value keeps "/", ":" and "@" as they are, but "&", "=", "?", "#" and spaces are
      // encoded, so none can start a new field.
      out += PercentEncoded(PercentDecoded(field.substr(equals + 1)), "-._~!*'(),:@/");
      separator = '&';
    }
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Each byte is replaced at most once, so one call never escapes its own "&amp;" a second time.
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
  // The address is escaped once and used three times: in the refresh URL, in the visible text and
  // in the link's href.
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
