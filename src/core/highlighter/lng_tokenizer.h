// The LNG colouring: each line is styled by its first characters alone. It
// knows nothing about the editor that paints it; the desktop program's lexer
// styles line by line with StyleLngLineUtf8 and reads the attribute table
// below for the styles.
//
// Lines are Windows-1252 bytes; "§" is the byte 0xA7. A line may be handed in
// with or without its line break. A NUL byte ends the line, as the end of the
// text does. No state carries from one line to the next, so an editor only
// needs to re-colour the lines an edit touches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;

// The six attributes, in the order they are created; the values double as
// the adapter's style numbers.
enum class LngAttribute : int {
  Comment = 0,
  Text = 1,
  Section = 2,
  Key = 3,
  Space = 4,
  Symbol = 5,
};
inline constexpr int kLngAttributeCount = 6;

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

// What the adapter needs to build a style. An attribute without a foreground
// takes the editor's own font colour; every attribute uses the editor's font
// and background.
struct LngAttributeInfo {
  LngAttribute id;
  std::string_view property;  // the published property name, e.g. "CommentAttri"
  std::string_view name;      // the display name, e.g. "Comment"
  bool bold;
  bool italic;
  std::optional<Rgb> foreground;  // nullopt: the editor's default colour
};

inline constexpr std::array<LngAttributeInfo, kLngAttributeCount> kLngAttributes = {{
    {LngAttribute::Comment, "CommentAttri", "Comment", false, true, Rgb{0, 128, 128}},
    {LngAttribute::Text, "TextAttri", "Text", false, false, std::nullopt},
    {LngAttribute::Section, "SectionAttri", "Section", true, false, Rgb{0, 0, 128}},
    {LngAttribute::Key, "KeyAttri", "Key", true, false, Rgb{0, 128, 0}},
    {LngAttribute::Space, "SpaceAttri", "Space", false, false, std::nullopt},
    {LngAttribute::Symbol, "SymbolAttri", "Symbol", false, false, std::nullopt},
}};

// The name the editor shows for the colouring.
inline constexpr std::string_view kLngLanguageName = "LNG files";
// The word characters "0"-"9", "A"-"Z", "_", "a"-"z", NUL-terminated so an
// editor can take it as its word-character list.
inline constexpr char kLngWordCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// One styled stretch of a line: the longest stretch of one attribute, as an
// editor paints it.
struct LngStyleRun {
  int start = 0;
  int length = 0;
  LngAttribute attribute = LngAttribute::Text;
  bool operator==(const LngStyleRun&) const = default;
};

// The runs of one line, in order, covering every byte of it:
// - a "[" in the first column starts a Text-ID (Section), or a remark
//   (Comment) when ">" follows; it reaches the first "]" or the line's end,
//   never into the line break;
// - a "§" in the first column makes the whole line a marker line (Key);
// - blanks and control characters (a run of them), and a line break (CR LF,
//   CR or LF) are Space; "|" is Symbol; everything else is Text, "[" and "§"
//   included anywhere but the first column.
// Bytes after an embedded NUL (where styling stops) are Text, since the editor
// shows them as plain text. An empty line gives no runs.
std::vector<LngStyleRun> StyleLngLine(std::string_view line);

// The runs of a line held as UTF-8, the form the editor panes keep: starts
// and lengths count bytes of the UTF-8 line. Each character is tokenized as
// its byte in page (the document's code page) would be; a character beyond
// ASCII other than the frame byte's, and a byte that is not part of a valid
// UTF-8 sequence, count as plain text.
std::vector<LngStyleRun> StyleLngLineUtf8(const CodePage& page, std::string_view utf8Line);

}  // namespace tralvo
