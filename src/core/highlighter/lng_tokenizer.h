// The LNG highlighter's tokenizer: a stateless line tokenizer that colours a
// source by the first characters of each line. It knows nothing about the
// editor that paints it; the desktop program's lexer adapter drives it line by
// line and reads the attribute table below for the styles.
//
// Driving it, exactly as an editor does:
//   TSynLNGSyn syn;
//   syn.SetLine(line, lineNumber);
//   while (!syn.GetEol()) { use syn.GetTokenPos(), GetToken(), GetTokenID(); syn.Next(); }
// or, to style one line in one call, StyleLngLine(line) below.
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

// Token kinds, values 0 to 9 in this order. The tokenizer produces only
// tkComment (remark), tkText, tkSection (Text-ID), tkKey (marker line),
// tkNull (end of line), tkSpace and tkSymbol.
enum TtkTokenKind : int {
  tkComment,
  tkText,
  tkSection,
  tkKey,
  tkNull,
  tkNumber,
  tkSpace,
  tkString,
  tkSymbol,
  tkUnknown,
};

// The six attributes, in the order they are created; the values double as
// the adapter's style numbers. None marks a token kind without an attribute.
enum class LngAttribute : int {
  None = -1,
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

// The table row of an attribute (id must not be None).
const LngAttributeInfo& AttributeInfo(LngAttribute id);

// The attribute a token kind is painted with: tkText and tkUnknown share
// Text; tkNull, tkNumber and tkString have none.
LngAttribute TokenAttribute(TtkTokenKind kind);

// GetDefaultAttribute's index values, as the editor family numbers them.
enum DefaultAttributeIndex : int {
  kAttrComment = 0,
  kAttrIdentifier = 1,
  kAttrKeyword = 2,
  kAttrString = 3,
  kAttrWhitespace = 4,
  kAttrSymbol = 5,
};

class TSynLNGSyn {
 public:
  TSynLNGSyn();

  // Makes line the current line (the text must outlive the tokenizer's use of
  // it), sets the run position to 0 and reads the first token.
  void SetLine(std::string_view line, int lineNumber);
  // Reads the token at the run position.
  void Next();

  bool GetEol() const { return fTokenID == tkNull; }
  // The characters from the token start up to the run position.
  std::string_view GetToken() const { return fLine.substr(fTokenPos, fRun - fTokenPos); }
  int GetTokenPos() const { return static_cast<int>(fTokenPos); }
  TtkTokenKind GetTokenID() const { return fTokenID; }
  int GetTokenKind() const { return static_cast<int>(fTokenID); }
  LngAttribute GetTokenAttribute() const { return TokenAttribute(fTokenID); }

  // Comment (0) gives Comment, keyword (2) Key, white space (4) Space; every
  // other index gives None.
  static LngAttribute GetDefaultAttribute(int index);
  // The word characters "0"-"9", "A"-"Z", "_", "a"-"z", NUL-terminated so an
  // editor can take it as its word-character list.
  static const char* GetIdentChars();
  static bool IsIdentChar(unsigned char c);
  static std::string_view GetLanguageName() { return "LNG files"; }
  // In the "description|patterns" form of the editor family; a Qt file
  // dialog wants "LNG Files (*.lng)", the part before the bar.
  static std::string_view GetDefaultFilter() { return "LNG Files (*.lng)|*.lng"; }

 private:
  using TProcTableProc = void (TSynLNGSyn::*)();

  void MakeMethodTables();
  // The byte at position i, or 0 at and after the end of the line.
  unsigned char At(std::size_t i) const {
    return i < fLine.size() ? static_cast<unsigned char>(fLine[i]) : 0;
  }
  // Moves the run position to the first CR, LF or end of the line.
  void RunToLineEnd();

  void NullProc();
  void SpaceProc();
  void LFProc();
  void CRProc();
  void SectionOpenProc();
  void SepProc();
  void CommandProc();
  void TextProc();

  std::array<TProcTableProc, 256> fProcTable{};
  std::string_view fLine;
  std::size_t fRun = 0;
  std::size_t fTokenPos = 0;
  TtkTokenKind fTokenID = tkNull;
};

// One styled stretch of a line: neighbouring tokens of the same attribute
// merged, as an editor paints them.
struct LngStyleRun {
  int start = 0;
  int length = 0;
  TtkTokenKind kind = tkText;  // the kind of the first token of the run
  LngAttribute attribute = LngAttribute::Text;
  bool operator==(const LngStyleRun&) const = default;
};

// The runs of one line, in order, covering every byte of it: bytes after an
// embedded NUL (where the tokenizer stops) get a Text run, since the editor
// shows them as plain text. An empty line gives no runs.
std::vector<LngStyleRun> StyleLngLine(std::string_view line);
// The same, reusing the tokenizer and the output's storage (runs is cleared).
void StyleLngLine(TSynLNGSyn& tokenizer, std::string_view line, std::vector<LngStyleRun>& runs);

// The runs of a line held as UTF-8, the form the editor panes keep: starts
// and lengths count bytes of the UTF-8 line. Each character is tokenized as
// its byte in the code page in force would be; a character beyond ASCII other
// than the frame byte's, and a byte that is not part of a valid UTF-8
// sequence, count as plain text.
std::vector<LngStyleRun> StyleLngLineUtf8(std::string_view utf8Line);

}  // namespace tralvo
