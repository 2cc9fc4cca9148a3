// Rich text for a desktop text view that cannot read RTF: the text of an
// RTF document with its bold, italic and underlined runs, as HTML.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

// The document's text (ReadRtfText) as an HTML fragment in ASCII: "<", ">",
// "&" and '"' escaped, every byte from 0x80 as the numeric reference of its
// Windows-1252 character, line breaks as "<br>", tabs as a few spaces, and
// formatted runs in <b>, <i> and <u>.
std::string RtfHtml(std::string_view rtf);

}  // namespace tralvo
