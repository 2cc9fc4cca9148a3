#include "language/rtf_html.h"

#include "language/licence_text.h"

namespace tralvo {

namespace {

// Unicode of the Windows-1252 bytes 0x80-0x9F; the five without a
// character keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendChar(std::string& out, char ch) {
  const auto c = static_cast<unsigned char>(ch);
  switch (ch) {
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '&': out += "&amp;"; return;
    case '"': out += "&quot;"; return;
    case '\n': out += "<br>\n"; return;
    case '\t': out += "&nbsp;&nbsp;&nbsp; "; return;
    default: break;
  }
  if (c < 0x80) {
    out += ch;
    return;
  }
  const unsigned code = c < 0xA0 ? kHigh[c - 0x80] : c;
  out += "&#" + std::to_string(code) + ";";
}

}  // namespace

std::string RtfHtml(std::string_view rtf) {
  std::string out;
  bool bold = false, italic = false, underline = false;
  // Tags close in the reverse order of opening: u inside i inside b.
  auto close = [&] {
    if (underline) out += "</u>";
    if (italic) out += "</i>";
    if (bold) out += "</b>";
    bold = italic = underline = false;
  };
  for (const RtfChar& c : ReadRtfText(rtf)) {
    if (c.bold != bold || c.italic != italic || c.underline != underline) {
      close();
      if (c.bold) out += "<b>";
      if (c.italic) out += "<i>";
      if (c.underline) out += "<u>";
      bold = c.bold;
      italic = c.italic;
      underline = c.underline;
    }
    AppendChar(out, c.c);
  }
  close();
  return out;
}

}  // namespace tralvo
