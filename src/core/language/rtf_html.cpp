/*
 * Turns RTF into an HTML fragment. ReadRtfText yields characters that each carry bold, italic and
 * underline flags. RtfHtml writes tags only where that set of flags changes, and AppendChar
 * escapes each character.
 */
#include "language/rtf_html.h"

#include "text/code_page.h"
#include "text/letter_case.h"
#include "language/licence_text.h"

namespace tralvo {

namespace {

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
  // The licence's RTF, stored and made, says \ansicpg1252.
  const unsigned code = CodePointOf(DefaultCodePage(), c);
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
      // Any change of flags closes every open tag and reopens the new set, so the nesting stays b,
      // i, u even when only one flag changed.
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
