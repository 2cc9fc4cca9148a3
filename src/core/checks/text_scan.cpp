/*
 * Scans one text for what the translation checks compare: web and mail addresses, printf, numbered
 * and brace place markers, menu accelerators, HTML tags and their nesting, end punctuation,
 * repeated words, double blanks and encoding faults. Each scanner is a hand-written byte loop;
 * addresses and markers come back as views into the text, so the text must outlive them. Letter
 * tests read a per-code-page table built on first use. NeedsTranslation takes the spans of
 * FindAddresses and FindPlaceMarkers out before it looks for letters, and SamePlaceMarkers
 * compares ScanPlaceMarkers results once printf markers are keyed by argument number.
 */
#include "checks/text_scan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "text/code_page.h"
#include "text/letter_case.h"

namespace tralvo {
namespace {

// Casts to unsigned char so bytes from 0x80 up index the 256-entry tables as 128 to 255 rather
// than as negative values.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix) {
  if (s.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (U(AsciiLower(s[at + i])) != U(prefix[i])) return false;
  return true;
}

// Where an address ends: at a blank, a quote, a bracket or a tag; trailing
// sentence punctuation is not part of it.
std::size_t AddressEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && U(s[i]) > ' ' && !std::strchr("\"'<>()[]{}", s[i])) ++i;
  while (i > 0 && std::strchr(".,;:!?", s[i - 1])) --i;
  return i;
}

// The bytes accepted on either side of an '@'; no byte from 0x80 up is accepted.
bool IsMailChar(unsigned char c) { return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '-' || c == '+'; }

// "&amp;", "&#169;": an HTML entity, not an accelerator.
bool IsEntity(std::string_view s, std::size_t amp) {
  std::size_t j = amp + 1;
  if (j < s.size() && s[j] == '#') ++j;
  const std::size_t b = j;
  while (j < s.size() && IsAsciiAlnum(U(s[j]))) ++j;
  // Needs a non-empty name and a closing ';': "&amp;" and "&#169;" pass, while "&Save" (no ';')
  // and "&;" (empty name) stay accelerators.
  return j > b && j < s.size() && s[j] == ';';
}

}  // namespace

namespace {
// Asked for every byte of every text: one table, built once, and looked up
// by the loops below without a call per byte.
const std::array<bool, 256>& Letters(const CodePage& codePage) {
  // One table per code page, picked by the page's Index(); as a function-local static it is built
  // on the first call, and C++11 makes that initialisation thread-safe.
  static const auto kLetters = ForEachCodePage<std::array<bool, 256>>([](const CodePage& page) {
    // Zero-initialised, so digits, punctuation and control bytes, whose upper and lower forms are
    // equal, stay false unless the other two tests accept them.
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const auto c8 = static_cast<unsigned char>(b);
      // Cased letters, ß, and the letters of scripts without case.
      t[b] = page.Upper(c8) != page.Lower(c8) || page.CodePoint(c8) == U'\u00DF' || page.LetterBase(c8) > 'Z';
    }
    return t;
  });
  return kLetters[codePage.Index()];
}
}  // namespace

bool IsLetterByte(const CodePage& page, unsigned char c) { return Letters(page)[c]; }

std::vector<std::string_view> FindAddresses(std::string_view s) {
  std::vector<std::string_view> found;
  std::size_t i = 0;
  while (i < s.size()) {
    const bool wordStart = i == 0 || !IsAsciiAlnum(U(s[i - 1]));
    std::size_t end = 0;
    // Every prefix starts with one of these letters; most words start otherwise.
    const char first = static_cast<char>(U(s[i]) | 0x20);
    // OR-ing with 0x20 folds 'H', 'F', 'M' and 'W' to lower case; any other byte landing on one of
    // these letters is then rejected by StartsWithNoCase.
    if (wordStart && (first == 'h' || first == 'f' || first == 'm' || first == 'w')) {
      for (std::string_view p : {"http://", "https://", "ftp://", "mailto:", "www."})
        if (StartsWithNoCase(s, i, p)) {
          end = AddressEnd(s, i + p.size());
          if (end <= i + p.size()) end = 0;
          break;
        }
    }
    // An '@' inside an address already taken is never reached, because i has jumped past it; an
    // '@' at the first or last byte cannot start a mail address.
    if (!end && s[i] == '@' && i > 0 && i + 1 < s.size()) {
      std::size_t b = i;
      while (b > 0 && IsMailChar(U(s[b - 1]))) --b;
      std::size_t e = i + 1;
      while (e < s.size() && IsMailChar(U(s[e]))) ++e;
      while (e > i + 1 && s[e - 1] == '.') --e;
      const std::string_view domain = s.substr(i + 1, e - i - 1);
      if (b < i && domain.find('.') != std::string_view::npos && domain.front() != '.') {
        // The local part was passed over as ordinary text; take it back.
        found.push_back(s.substr(b, e - b));
        i = e;
        continue;
      }
    }
    if (end) {
      found.push_back(s.substr(i, end - i));
      i = end;
    } else {
      ++i;
    }
  }
  return found;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The printf marker at s[i] == '%', or 0 for none; the position and the form.
std::size_t PrintfMarkerEnd(std::string_view s, std::size_t i, int& position, std::string& form) {
  const auto digits = [&](std::size_t j) {
    while (j < s.size() && IsDigit(s[j])) ++j;
    return j;
  };
  std::size_t j = i + 1;
  position = 0;
  // "%2$s" gives position 2; Delphi's 0-based "%0:s" gives 0 + 1 = 1, so both styles end up
  // 1-based. Only the first six digits are read, which keeps n within int range.
  if (const std::size_t d = digits(j); d > j && d < s.size() && (s[d] == '$' || s[d] == ':')) {
    const std::string_view number = s.substr(j, std::min<std::size_t>(d - j, 6));
    int n = 0;
    for (char c : number) n = n * 10 + (c - '0');
    position = s[d] == '$' ? n : n + 1;
    j = d + 1;
  }
  // std::strchr also finds its own string's terminator, so without the extra test a NUL byte in
  // the text would pass as a flag, length or conversion.
  const std::size_t specStart = j;
  while (j < s.size() && std::strchr("-+#0'", s[j]) && s[j] != '\0') ++j;
  if (j < s.size() && s[j] == '*') ++j;
  else j = digits(j);
  if (j < s.size() && s[j] == '.') {
    ++j;
    if (j < s.size() && s[j] == '*') ++j;
    else j = digits(j);
  }
  while (j < s.size() && std::strchr("hlLqjzt", s[j]) && s[j] != '\0') ++j;
  // A missing conversion letter means no printf marker: "%1 of" stops at the blank, and the caller
  // then reads "%1" as a numbered marker.
  if (j >= s.size() || s[j] == '\0' || !std::strchr("diouxXeEfFgGaAcspn", s[j])) return 0;
  // The form leaves the position out, so two markers that take the same argument the same way
  // compare equal whatever numbering style they use.
  form = "%";
  form.append(s.substr(specStart, j + 1 - specStart));
  return j + 1;
}

bool IsNameChar(char c) { return IsAsciiAlnum(static_cast<unsigned char>(c)) || c == '_'; }

// The brace marker at s[i] == '{', or 0.
std::size_t BraceMarkerEnd(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  const std::size_t nameStart = j;
  while (j < s.size() && IsNameChar(s[j])) ++j;
  // An empty name ("{ }", "{}") or a name running to the end of the text is no marker.
  if (j == nameStart || j >= s.size()) return 0;
  // The alignment and format part runs to the next brace or blank, so "{0:N2}" is a marker but
  // "{0, 5}" is not.
  if (s[j] == ',' || s[j] == ':') {
    while (j < s.size() && s[j] != '}' && s[j] != '{' && s[j] != ' ') ++j;
    if (j >= s.size()) return 0;
  }
  return s[j] == '}' ? j + 1 : 0;
}

}  // namespace

std::vector<PlaceMarker> ScanPlaceMarkers(std::string_view s) {
  std::vector<PlaceMarker> found;
  // A '%' or '{' in the last byte never starts a marker.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '{') {
      // Both braces of "{{" are passed over, so "{{0}}" yields no marker.
      if (s[i + 1] == '{') {
        ++i;
        continue;
      }
      if (const std::size_t end = BraceMarkerEnd(s, i)) {
        found.push_back({PlaceMarker::Kind::Brace, s.substr(i, end - i), 0, {}});
        // end - 1 because the loop's ++i then lands on the first byte after the marker.
        i = end - 1;
      }
      continue;
    }
    if (s[i] != '%') continue;
    // Both bytes of "%%" are passed over, so in "%%d" the 'd' is plain text.
    if (s[i + 1] == '%') {
      ++i;
      continue;
    }
    PlaceMarker m;
    if (const std::size_t end = PrintfMarkerEnd(s, i, m.position, m.form)) {
      m.text = s.substr(i, end - i);
      found.push_back(std::move(m));
      i = end - 1;
      continue;
    }
    // Digits after a '%' that PrintfMarkerEnd rejected make a numbered marker; a '%' before
    // anything else, as in "%y", yields nothing.
    std::size_t d = i + 1;
    while (d < s.size() && IsDigit(s[d])) ++d;
    if (d > i + 1) {
      found.push_back({PlaceMarker::Kind::Numbered, s.substr(i, d - i), 0, {}});
      i = d - 1;
    }
  }
  return found;
}

std::vector<std::string_view> FindPlaceMarkers(std::string_view s) {
  std::vector<std::string_view> found;
  for (const PlaceMarker& m : ScanPlaceMarkers(s)) found.push_back(m.text);
  return found;
}

namespace {
// The markers in a form that compares: printf ones by argument number.
std::vector<std::string> MarkerKeys(const std::vector<PlaceMarker>& markers) {
  std::vector<std::string> keys;
  int next = 0;
  for (const PlaceMarker& m : markers) {
    if (m.kind != PlaceMarker::Kind::Printf) {
      keys.emplace_back(m.text);
      continue;
    }
    // Positioned markers do not advance next: in "%2$s %d" the plain "%d" takes argument 1.
    const int argument = m.position ? m.position : ++next;
    // Printf keys start with '#', so they never equal a numbered or brace key, which keeps its
    // leading '%' or '{'.
    keys.push_back("#" + std::to_string(argument) + m.form);
  }
  // Sorting makes the order of markers in the text irrelevant, while vector equality still counts
  // repeats.
  std::sort(keys.begin(), keys.end());
  return keys;
}
}  // namespace

bool SamePlaceMarkers(const std::vector<PlaceMarker>& a, const std::vector<PlaceMarker>& b) {
  return MarkerKeys(a) == MarkerKeys(b);
}

bool NeedsTranslation(const CodePage& page, std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> skip;
  for (std::string_view a : FindAddresses(text)) skip.emplace_back(a.data() - text.data(), a.size());
  for (std::string_view m : FindPlaceMarkers(text)) skip.emplace_back(m.data() - text.data(), m.size());
  std::sort(skip.begin(), skip.end());
  const auto& letters = Letters(page);
  std::size_t k = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (k < skip.size() && skip[k].first + skip[k].second <= i) ++k;
    if (k < skip.size() && i >= skip[k].first) continue;
    if (letters[U(text[i])]) return true;
  }
  return false;
}

Accelerators FindAccelerators(const CodePage& page, std::string_view caption) {
  Accelerators a;
  // For "Save && &Close" the "&&" is passed over and the '&' at 8 is counted: count 1, key 'C', at
  // 8. A '&' in the last byte is never examined.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    if (caption[i + 1] == ' ') continue;
    if (IsEntity(caption, i)) continue;
    ++a.count;
    // Upper-cased through the code page, so "&s" and "&S" give the same key; with several
    // accelerators, key and at keep the last one.
    a.key = page.Upper(U(caption[i + 1]));
    a.at = i;
  }
  return a;
}

namespace {

bool IsHtmlElement(std::string_view name) {
  static const char* const kElements[] = {
      "a", "abbr", "acronym", "address", "area", "article", "aside", "audio", "b", "base", "basefont", "bdi",
      "bdo", "big", "blink", "blockquote", "body", "br", "button", "canvas", "caption", "center", "cite",
      "code", "col", "colgroup", "data", "datalist", "dd", "del", "details", "dfn", "dialog", "dir", "div",
      "dl", "dt", "em", "embed", "fieldset", "figcaption", "figure", "font", "footer", "form", "frame",
      "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hr", "html", "i", "iframe", "img",
      "input", "ins", "kbd", "label", "legend", "li", "link", "main", "map", "mark", "menu", "meta", "meter",
      "nav", "nobr", "noframes", "noscript", "object", "ol", "optgroup", "option", "output", "p", "param",
      "picture", "pre", "progress", "q", "rp", "rt", "ruby", "s", "samp", "script", "section", "select",
      "small", "source", "span", "strike", "strong", "style", "sub", "summary", "sup", "table", "tbody", "td",
      "template", "textarea", "tfoot", "th", "thead", "time", "title", "tr", "track", "tt", "u", "ul", "var",
      "video", "wbr"};
  // A linear compare against lower-case names; callers pass names already lowered.
  return std::any_of(std::begin(kElements), std::end(kElements), [&](const char* e) { return name == e; });
}

// The value of an href or src attribute among a tag's attributes.
std::string LinkOf(std::string_view attributes) {
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    // An attribute name counts only where no letter or digit stands just before it, so "xhref" is
    // passed over.
    if (i > 0 && IsAsciiAlnum(U(attributes[i - 1]))) continue;
    std::size_t j = i;
    if (StartsWithNoCase(attributes, i, "href")) j += 4;
    else if (StartsWithNoCase(attributes, i, "src")) j += 3;
    else continue;
    while (j < attributes.size() && attributes[j] == ' ') ++j;
    // "href" without an '=' after optional blanks is no attribute; the search goes on.
    if (j >= attributes.size() || attributes[j] != '=') continue;
    ++j;
    while (j < attributes.size() && attributes[j] == ' ') ++j;
    if (j >= attributes.size()) return {};
    const char quote = attributes[j];
    if (quote == '"' || quote == '\'') {
      const std::size_t end = attributes.find(quote, j + 1);
      // A quoted value runs to the matching quote, or to the end of the text when that quote is
      // missing: for href = "a.html" this gives a.html.
      return std::string(attributes.substr(j + 1, end == std::string_view::npos ? std::string_view::npos : end - j - 1));
    }
    std::size_t end = j;
    while (end < attributes.size() && attributes[end] != ' ' && attributes[end] != '\t') ++end;
    return std::string(attributes.substr(j, end - j));
  }
  return {};
}

}  // namespace

std::vector<HtmlTag> FindHtmlTags(std::string_view s) {
  std::vector<HtmlTag> tags;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '<') continue;
    std::size_t j = i + 1;
    HtmlTag t;
    t.at = i;
    if (j < s.size() && s[j] == '/') {
      t.closing = true;
      ++j;
    }
    const std::size_t nameStart = j;
    while (j < s.size() && IsAsciiAlnum(U(s[j]))) ++j;
    if (j == nameStart || !std::isalpha(U(s[nameStart]))) continue;  // "a < b", "<!--"
    const std::size_t close = s.find('>', j);
    if (close == std::string_view::npos) continue;
    // The name must be followed directly by a blank, a slash, a tab or the '>': "<a.b>" is no tag.
    if (j < close && s[j] != ' ' && s[j] != '/' && s[j] != '\t') continue;
    t.name = AsciiLowerCase(s.substr(nameStart, j - nameStart));  // the name is ASCII
    static const char* const kVoid[] = {"br", "img", "hr", "meta", "input", "link", "area",
                                        "base", "col", "embed", "param", "source", "wbr"};
    // Self-closed "<x/>" or a void element; BadNesting leaves such tags out of the nesting.
    t.single = s[close - 1] == '/' ||
               std::any_of(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return t.name == v; });
    // Only opening tags carry links.
    if (!t.closing) t.link = LinkOf(s.substr(j, close - j));
    tags.push_back(std::move(t));
    i = close;
  }
  // "<none>", "<file name>": words in angle brackets, not tags.
  std::vector<HtmlTag> real;
  for (HtmlTag& t : tags) {
    const bool partner = !IsHtmlElement(t.name) && std::any_of(tags.begin(), tags.end(), [&](const HtmlTag& u) {
      return u.closing != t.closing && u.name == t.name;
    });
    if (IsHtmlElement(t.name) || partner) real.push_back(std::move(t));
  }
  return real;
}

std::optional<std::size_t> BadNesting(const std::vector<HtmlTag>& tags) {
  static const char* const kOptionalClose[] = {"p", "li", "dt", "dd", "tr", "td", "th", "option",
                                               "thead", "tbody", "html", "head", "body"};
  const auto optional = [](const std::string& n) {
    return std::any_of(std::begin(kOptionalClose), std::end(kOptionalClose),
                       [&](const char* v) { return n == v; });
  };
  std::vector<const HtmlTag*> open;
  for (const HtmlTag& t : tags) {
    if (t.single || optional(t.name)) continue;
    if (!t.closing) {
      open.push_back(&t);
      continue;
    }
    // For "<b><i></b></i>" the "</b>" meets "i" on top of the stack, so its offset, 6, is
    // returned.
    if (open.empty() || open.back()->name != t.name) return t.at;
    open.pop_back();
  }
  // When tags stay open, the last one opened is reported: for "<b>text" that is 0.
  if (!open.empty()) return open.back()->at;
  return std::nullopt;
}

char EndPunctuation(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty()) return 0;
  const char c = line.back();
  if (U(c) == 0x85) return 'E';
  // "Wait..." gives 'E', while "a.." gives '.'.
  if (c == '.') return line.size() >= 3 && line.substr(line.size() - 3) == "..." ? 'E' : '.';
  if (c == ':' || c == '?' || c == '!') return c;
  return 0;
}

std::optional<std::size_t> RepeatedWord(const CodePage& page, std::string_view s) {
  const auto& letters = Letters(page);
  // The local lambda hides the public IsLetterByte and reads the table without a lookup per byte.
  const auto IsLetterByte = [&letters](unsigned char c) { return letters[c]; };
  std::string_view prev;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && !IsLetterByte(U(s[i]))) {
      // Only blanks may stand between the two words ("yes, yes" is meant).
      if (s[i] != ' ') prev = {};
      ++i;
    }
    const std::size_t b = i;
    while (i < s.size() && IsLetterByte(U(s[i]))) ++i;
    if (b == i) break;
    const std::string_view word = s.substr(b, i - b);
    // Single letters may repeat ("a a"). For "the  The end" both blanks keep prev, and 5, the
    // offset of "The", is returned.
    if (!prev.empty() && EqualsNoCase(page, prev, word) && word.size() > 1) return b;
    prev = word;
    // A word followed directly by anything but a blank cannot pair with the next word.
    if (i < s.size() && s[i] != ' ') prev = {};
  }
  return std::nullopt;
}

// 0x1F - 0x20 wraps to 0xFF and 0x7F - 0x20 is 0x5F, both above 0x5E, while '~' (0x7E) gives
// exactly 0x5E and passes.
bool PlainAscii(std::string_view line) {
  // One compare a byte: below 0x20 and from 0x7F up all land above 0x5E.
  for (char c : line)
    if (static_cast<unsigned char>(U(c) - 0x20) > 0x5E) return false;
  return true;
}

std::optional<std::size_t> UnassignedByte(const CodePage& page, std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = U(line[i]);
    // Control bytes are characters of every code page.
    if (c >= 0x80 && !page.IsDefined(c)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> Utf8Sequence(std::string_view line) {
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = U(line[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes per UTF-8: C2 to DF start two-byte, E0 to EF three-byte and F0 to F4 four-byte
    // sequences; any other byte from 0x80 up means the line is not UTF-8.
    int more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
    if (more < 0) return std::nullopt;
    for (int k = 1; k <= more; ++k)
      if (i + k >= line.size() || (U(line[i + k]) & 0xC0) != 0x80) return std::nullopt;
    if (!first) first = i;
    i += static_cast<std::size_t>(more) + 1;
  }
  // A pure ASCII line gives nullopt, since first is only set at a multi-byte sequence; "Ã©" as the
  // bytes C3 A9 gives 0.
  return first;
}

int DoubleBlanks(std::string_view line) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i] == ' ' && line[i + 1] == ' ') ++n;
  return n;
}

}  // namespace tralvo
