// The licence as the about box shows it: deciphered from the program's
// resource, read as rich text (RTF) when it is RTF, the product mark "§"
// replaced once, and written out as License.htm (and License.rtf).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/prompter.h"

namespace tralvo {

// One character of an RTF document's text and the bytes of the source that
// produced it ([begin, end)), so an edit of the text can be made in the RTF.
struct RtfChar {
  char c;  // Windows-1252; paragraph and line breaks are "\n"
  std::size_t begin, end;
  // The character formatting in force (\b, \i, \ul; \plain ends them).
  bool bold = false, italic = false, underline = false;
};

// The text of an RTF document. Reads groups, control words (\par and \line
// as line breaks, \tab, the quote and dash words, \'hh, \uN with its
// fallback skipped), and leaves out destinations such as the font and colour
// tables, \info and any "\*" group. Enough for the licence and for rich text
// from ordinary editors; pictures and objects are skipped, not shown.
std::vector<RtfChar> ReadRtfText(std::string_view rtf);
std::string RtfPlainText(std::string_view rtf);

// True when text begins with "{\rtf".
bool IsRtf(std::string_view text);

// Bytes written inside RTF text as they read: "\", "{", "}" escaped, bytes
// from 0x80 as \'hh.
std::string RtfEscape(std::string_view text);

struct LicenceView {
  bool richText = false;
  // The lines the view shows (the document's text), with the first "§"
  // after the first character replaced by the product name.
  std::vector<std::string> lines;
  // The same document as rich text, with the same replacement: the licence's
  // own RTF, or a plain licence wrapped into RTF. This is License.rtf.
  std::string rtf;
  // The same again as HTML (RtfHtml), the form a desktop text view reads:
  // the licence view shows it, formatting included.
  std::string html;
};

// From the deciphered licence.
LicenceView MakeLicenceView(std::string_view licence, std::string_view productName);

struct ShowLicenceResult {
  LicenceView view;
  // "Cannot save License.htm" and the system's reason; the program then ends.
  std::optional<Notice> pageError;
};

// Deciphers the stored licence, makes the view and writes the licence page
// into folder (ending in "/").
ShowLicenceResult ShowLicence(const std::string& folder, std::string_view productName);

// Writes License.rtf into folder, replacing it; the error to show when that
// fails ("Cannot save License.rtf"). The program goes on either way.
std::optional<Notice> WriteLicenceRtf(const std::string& folder, const LicenceView& view);

}  // namespace tralvo
