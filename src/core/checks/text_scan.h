// Small scanners over one text of the code page: what the checks compare
// between an original's text and its translation. No regular expressions:
// they run over every entry of files with 100,000 of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;

// A letter of the code page (one with an upper- and a lower-case form, ß,
// or a letter of a script without case).
bool IsLetterByte(const CodePage& page, unsigned char c);

// Web addresses (scheme:// or www.) and e-mail addresses, as they stand.
std::vector<std::string_view> FindAddresses(std::string_view text);

// A place marker of a text, read by its grammar:
// - printf: "%" [N "$" | N ":"] [flags -+#0'] [width | *] ["." precision | *]
//   [length hh h l ll L q j z t] conversion (one of diouxXeEfFgGaAcspn);
//   "%%" is a percent sign, and a "%" before a blank or any other letter is
//   no marker ("100 % des fichiers");
// - numbered: "%" digits not read as printf ("%1 of %2");
// - braces: "{" digits or a name ["," alignment] [":" format] "}" ("{0}",
//   "{name}", "{0:N2}"); "{{" is a brace.
struct PlaceMarker {
  enum class Kind { Printf, Numbered, Brace };
  Kind kind = Kind::Printf;
  std::string_view text;  // as written
  int position = 0;       // printf with "N$" (or Delphi's 0-based "N:"): N (1-based); else 0
  std::string form;       // printf: the marker without its position ("%2$-5d" -> "%-5d")
};
std::vector<PlaceMarker> ScanPlaceMarkers(std::string_view text);
// The markers' texts alone.
std::vector<std::string_view> FindPlaceMarkers(std::string_view text);
// Whether two texts use the same markers: printf markers by the argument
// each takes (a plain one takes the next argument, "%2$s" the second, so
// "%s %d" and "%2$d %1$s" agree while "%d %s" does not); numbered and
// brace markers as a set with repeats.
bool SamePlaceMarkers(const std::vector<PlaceMarker>& a, const std::vector<PlaceMarker>& b);

// Whether the text needs translating: a letter is left once addresses and
// place markers are taken out ("-", "100", "http://x.org" do not).
bool NeedsTranslation(const CodePage& page, std::string_view text);

// Accelerators of a caption: each "&" followed by a character other than a
// blank; "&&" is a literal ampersand.
struct Accelerators {
  int count = 0;
  unsigned char key = 0;  // upper case, the last one
  std::size_t at = 0;     // offset of its "&"
};
Accelerators FindAccelerators(const CodePage& page, std::string_view caption);

// An HTML tag: its name in lower case, whether it closes, whether it stands
// alone ("<br>", "<img ...>", "<x/>"), and the value of its href or src
// attribute. Only real tags count: an HTML element's name, or a name whose
// tag has a closing partner in the text ("<b>", "<x>..</x>"; not "<none>").
struct HtmlTag {
  std::string name;
  bool closing = false;
  bool single = false;
  std::size_t at = 0;
  std::string link;  // href="..." or src="...", as written; "" for none
};
std::vector<HtmlTag> FindHtmlTags(std::string_view text);
// The offset of the first tag that breaks the nesting, or nullopt. Tags
// HTML lets stay open ("p", "li", ...) are not counted.
std::optional<std::size_t> BadNesting(const std::vector<HtmlTag>& tags);

// The end punctuation of a line: '.', ':', '?', '!', 'E' for an ellipsis
// ("..." or the one character 0x85), or 0 for none. Trailing blanks ignored.
char EndPunctuation(std::string_view line);

// The offset of the second word of the first pair of equal words in a row
// ("the the"), letter case ignored; words of letters only.
std::optional<std::size_t> RepeatedWord(const CodePage& page, std::string_view line);

// Only printable ASCII bytes (blank to "~"): neither UnassignedByte nor
// Utf8Sequence can find anything in such a line.
bool PlainAscii(std::string_view line);

// The first byte the code page leaves undefined (0x81 in 1252 ...),
// or nullopt. Control bytes (0x01-0x1F, 0x7F) are characters of every code
// page.
std::optional<std::size_t> UnassignedByte(const CodePage& page, std::string_view line);
// The first multi-byte UTF-8 sequence of a line that reads as valid UTF-8
// throughout: a file saved in the wrong encoding ("Ã©" for "é").
std::optional<std::size_t> Utf8Sequence(std::string_view line);

// Counts "  " (two blanks in a row).
int DoubleBlanks(std::string_view line);

}  // namespace tralvo
