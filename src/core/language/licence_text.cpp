/*
 * Turns an RTF document into a list of characters, each with the source byte range that produced
 * it and the formatting in force. Groups push and pop a copied formatting state. That list lets
 * the licence view replace the first "§" mark in both the shown text and the RTF source. A
 * plain-text licence is first wrapped into RTF instead. The resulting RTF is turned into HTML, and
 * it can be written out as License.rtf.
 */
#include "language/licence_text.h"

#include <cctype>
#include <cstdlib>

#include "language/about_logic.h"
#include "text/lng_lines.h"
#include "language/rtf_html.h"
#include "language/stored_text.h"
#include "language/stored_texts.h"
#include "io/file_helpers.h"

namespace tralvo {

namespace {

// Groups whose text is not part of the document.
constexpr std::string_view kDestinations[] = {
    "fonttbl",  "colortbl", "stylesheet", "info",      "pict",        "object",
    "header",   "headerl",  "headerr",    "headerf",   "footer",      "footerl",
    "footerr",  "footerf",  "listtable",  "listoverridetable", "rsidtbl", "generator",
    "themedata", "latentstyles", "datastore", "fldinst"};

// A linear search of kDestinations. ReadRtfText consults it only for the first control word after
// "{".
bool IsDestination(std::string_view word) {
  for (auto d : kDestinations)
    if (d == word) return true;
  return false;
}

// Control words that stand for one character.
int SymbolOf(std::string_view word) {
  if (word == "par" || word == "line" || word == "sect" || word == "page") return '\n';
  if (word == "tab") return '\t';
  if (word == "emdash") return 0x97;
  if (word == "endash") return 0x96;
  if (word == "bullet") return 0x95;
  if (word == "lquote") return 0x91;
  if (word == "rquote") return 0x92;
  if (word == "ldblquote") return 0x93;
  if (word == "rdblquote") return 0x94;
  // Any other word yields -1, and ReadRtfText then emits nothing for it.
  return -1;
}

// Accepts both letter cases, so "A" and "a" are both 10. Any other byte gives -1, which makes the
// caller drop the \' escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Copied whole when a "{" opens a group, so inner groups inherit skipping and formatting, and the
// outer state returns at "}".
struct GroupState {
  bool skip = false;
  int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
  bool bold = false, italic = false, underline = false;
};

}  // namespace

std::vector<RtfChar> ReadRtfText(std::string_view rtf) {
  std::vector<RtfChar> out;
  std::vector<GroupState> groups(1);
  bool groupStart = false;   // the next control word may name a destination
  int fallbackLeft = 0;      // characters still to drop after a \uN
  std::size_t unicodeIndex = 0;
  auto emit = [&](int c, std::size_t begin, std::size_t end) {
    if (groups.back().skip) return;
    if (fallbackLeft > 0) {
      --fallbackLeft;
      // The fallback belongs to the \uN before it: an edit replaces both.
      if (unicodeIndex < out.size()) out[unicodeIndex].end = end;
      return;
    }
    const GroupState& g = groups.back();
    out.push_back({static_cast<char>(c), begin, end, g.bold, g.italic, g.underline});
  };

  std::size_t p = 0;
  const std::size_t n = rtf.size();
  while (p < n) {
    const char ch = rtf[p];
    if (ch == '{') {
      groups.push_back(groups.back());
      groupStart = true;
      // Fallback counting does not reach across group boundaries.
      fallbackLeft = 0;
      ++p;
      continue;
    }
    if (ch == '}') {
      // A surplus "}" never pops the outermost state, so groups.back() stays valid.
      if (groups.size() > 1) groups.pop_back();
      groupStart = false;
      fallbackLeft = 0;
      ++p;
      continue;
    }
    // Raw line breaks in RTF source are formatting, not text.
    if (ch == '\r' || ch == '\n') {
      ++p;
      continue;
    }
    const std::size_t begin = p;
    if (ch != '\\') {
      emit(static_cast<unsigned char>(ch), begin, p + 1);
      groupStart = false;
      ++p;
      continue;
    }
    ++p;
    // A lone backslash at the very end is ignored.
    if (p >= n) break;
    const char d = rtf[p];
    if (std::isalpha(static_cast<unsigned char>(d))) {
      std::size_t w = p;
      while (p < n && std::isalpha(static_cast<unsigned char>(rtf[p]))) ++p;
      const std::string_view word = rtf.substr(w, p - w);
      bool hasParam = false;
      long param = 0;
      const std::size_t numberStart = p;
      // An optional "-" and then digits form the parameter. Without digits, p goes back to
      // numberStart so that a "-" is not consumed. "\b0" turns bold off, and "\b" alone turns it
      // on.
      if (p < n && rtf[p] == '-') ++p;
      while (p < n && std::isdigit(static_cast<unsigned char>(rtf[p]))) {
        hasParam = true;
        ++p;
      }
      if (hasParam)
        param = std::strtol(std::string(rtf.substr(numberStart, p - numberStart)).c_str(), nullptr, 10);
      else
        p = numberStart;
      if (p < n && rtf[p] == ' ') ++p;  // the delimiter belongs to the word

      // A word counts as a destination only when it opens its group, as in "{\fonttbl ...}". The
      // same word later in a group does not hide it.
      if (groupStart && IsDestination(word)) groups.back().skip = true;
      groupStart = false;
      GroupState& g = groups.back();
      if (word == "b") {
        g.bold = !hasParam || param != 0;
      } else if (word == "i") {
        g.italic = !hasParam || param != 0;
      } else if (word == "ul") {
        g.underline = !hasParam || param != 0;
      } else if (word == "ulnone") {
        g.underline = false;
      } else if (word == "plain") {
        g.bold = g.italic = g.underline = false;
      } else if (word == "uc" && hasParam) {
        groups.back().unicodeSkip = static_cast<int>(param);
      } else if (word == "u" && hasParam) {
        long code = param < 0 ? param + 65536 : param;
        const bool skipped = groups.back().skip;
        fallbackLeft = 0;
        emit(code < 256 ? static_cast<int>(code) : '?', begin, p);
        if (!skipped) {
          unicodeIndex = out.size() - 1;
          fallbackLeft = groups.back().unicodeSkip;
        }
      } else if (const int symbol = SymbolOf(word); symbol >= 0) {
        emit(symbol, begin, p);
      }
      continue;
    }
    // Keeps groupStart only for "\*", so "{\*\word" can still name a destination.
    groupStart = groupStart && d == '*';
    switch (d) {
      case '\'': {
        const int hi = p + 1 < n ? HexValue(rtf[p + 1]) : -1;
        const int lo = p + 2 < n ? HexValue(rtf[p + 2]) : -1;
        // Both hex digits are needed. Otherwise only the quote is consumed and no character is
        // emitted.
        if (hi >= 0 && lo >= 0) {
          p += 3;
          emit(hi * 16 + lo, begin, p);
        } else {
          ++p;
        }
        break;
      }
      case '*':
        groups.back().skip = true;
        ++p;
        break;
      case '\\':
      case '{':
      case '}':
        ++p;
        emit(static_cast<unsigned char>(d), begin, p);
        break;
      case '~':
        ++p;
        emit(0xA0, begin, p);
        break;
      case '_':
        ++p;
        emit('-', begin, p);
        break;
      // A backslash followed by a line break reads as a paragraph break.
      case '\r':
      case '\n':
        ++p;
        emit('\n', begin, p);
        break;
      default:  // \- (optional hyphen) and unknown symbols show nothing
        ++p;
        break;
    }
  }
  return out;
}

std::string RtfPlainText(std::string_view rtf) {
  std::string text;
  for (const RtfChar& c : ReadRtfText(rtf)) text += c.c;
  return text;
}

// substr clamps, so a text shorter than five bytes simply does not match.
bool IsRtf(std::string_view text) { return text.substr(0, 5) == "{\\rtf"; }

// Newlines become \par and bytes from 0x80 become lowercase \'hh: the byte 0xE9 is written as
// "\'e9".
std::string RtfEscape(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '{' || ch == '}') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\par\r\n";
    } else if (c >= 0x80) {
      out += "\\'";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// RTF path: the first kSection at text index 1 or later is replaced in both forms. In the RTF it
// is replaced through that character's source range. Only one edit is made, so no other range
// needs shifting.
LicenceView MakeLicenceView(std::string_view licence, std::string_view productName) {
  LicenceView view;
  view.richText = IsRtf(licence);
  if (view.richText) {
    const std::vector<RtfChar> chars = ReadRtfText(licence);
    std::string text;
    view.rtf = std::string(licence);
    bool replaced = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (!replaced && i >= 1 && chars[i].c == kSection) {
        replaced = true;
        text += productName;
        const std::size_t begin = chars[i].begin, end = chars[i].end;
        view.rtf.replace(begin, end - begin, RtfEscape(productName));
      } else {
        text += chars[i].c;
      }
    }
    view.lines = SplitLines(text);
    view.html = RtfHtml(view.rtf);
    return view;
  }
  // Plain path: rejoining the split lines with "\n" turns every kind of line end into one, before
  // the mark is replaced.
  std::string text;
  for (const auto& line : SplitLines(licence)) text += line + "\n";
  ReplaceFirstMark(text, productName);
  view.lines = SplitLines(text);
  // The wrapper sets code page 1252 and one Courier New font. \fs20 is in half-points, that is 10
  // pt.
  view.rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20\r\n";
  for (const auto& line : view.lines) view.rtf += RtfEscape(line) + "\\par\r\n";
  view.rtf += "}\r\n";
  view.html = RtfHtml(view.rtf);
  return view;
}

// The page-write error is returned, not shown here; the caller decides what follows.
ShowLicenceResult ShowLicence(const std::string& folder, std::string_view productName) {
  ShowLicenceResult r;
  r.view = MakeLicenceView(StoredTexts::Licence(), productName);
  r.pageError = WriteLicencePage(folder, r.view.lines);
  return r;
}

// folder is joined directly to the file name, so it must end in a separator.
std::optional<Notice> WriteLicenceRtf(const std::string& folder, const LicenceView& view) {
  int error = 0;
  if (!WriteFileAtomic(folder + std::string(kLicenceRtfName), view.rtf, error))
    return Notice{Notice::Kind::LastError, "", "Cannot save " + std::string(kLicenceRtfName), error};
  return std::nullopt;
}

}  // namespace tralvo
