/*
 * Reads and writes translation memories in TMX with expat. ReadTmx feeds the bytes to the parser
 * in pieces, and the Start, End and Characters callbacks share one Reader that collects each
 * <tu>'s variants and their <seg> text. End turns a finished <tu> into one Unit per variant other
 * than the source. WriteTmx writes each Unit as a <tu> with a source and a target variant, and the
 * dates it writes from TmxDate are the form ParseTmxDate reads back.
 */
#include "tm/tmx.h"

#include <expat.h>

#include <cstring>
#include <ctime>

#include "version.h"

namespace tralvo::tm {
namespace {

struct Variant {
  std::string language, text;
};

struct Reader {
  // The source language from <header>, used by any <tu> without its own srclang.
  std::string srcLang;
  bool sawTmx = false, sawBody = false;
  // The <tu> being read.
  bool inTu = false;
  std::string tuid, tuSrcLang;
  std::int64_t tuTime = 0;
  std::vector<Variant> variants;
  std::string variantLanguage;
  int segDepth = 0;       // > 0 inside <seg>
  int skipDepth = 0;      // > 0 inside a <sub> (a sub-flow, not the text)
  std::string segText;
  // Not owned. ReadTmx points it at the caller's vector, and units are appended to it.
  std::vector<Unit>* units = nullptr;
  std::string problem;
};

const char* Attribute(const XML_Char** attributes, const char* name) {
  // expat passes attributes as a null-terminated array of name, value pairs.
  for (int i = 0; attributes[i]; i += 2)
    if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
  return nullptr;
}

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& r = *static_cast<Reader*>(data);
  // Inside a <seg>, every nested start tag only deepens segDepth, so inline elements never end the
  // segment early. A <sub> and everything in it also raise skipDepth, which keeps their text out
  // in Characters.
  if (r.segDepth > 0) {
    ++r.segDepth;
    if (std::strcmp(name, "sub") == 0 || r.skipDepth > 0) ++r.skipDepth;
    return;
  }
  if (std::strcmp(name, "tmx") == 0) {
    r.sawTmx = true;
  } else if (std::strcmp(name, "header") == 0) {
    if (const char* s = Attribute(attributes, "srclang")) r.srcLang = s;
  } else if (std::strcmp(name, "body") == 0) {
    r.sawBody = true;
  } else if (std::strcmp(name, "tu") == 0) {
    r.inTu = true;
    r.variants.clear();
    const char* id = Attribute(attributes, "tuid");
    r.tuid = id ? id : "";
    const char* src = Attribute(attributes, "srclang");
    r.tuSrcLang = src ? src : "";
    const char* date = Attribute(attributes, "changedate");
    if (!date) date = Attribute(attributes, "creationdate");
    // changedate wins over creationdate, and a missing or malformed date gives 0.
    r.tuTime = date ? ParseTmxDate(date) : 0;
  } else if (std::strcmp(name, "tuv") == 0 && r.inTu) {
    const char* lang = Attribute(attributes, "xml:lang");
    if (!lang) lang = Attribute(attributes, "lang");  // TMX 1.1
    r.variantLanguage = lang ? lang : "";
  } else if (std::strcmp(name, "seg") == 0 && r.inTu) {
    r.segDepth = 1;
    r.segText.clear();
  }
}

void XMLCALL End(void* data, const XML_Char* name) {
  auto& r = *static_cast<Reader*>(data);
  if (r.segDepth > 0) {
    if (r.skipDepth > 0) --r.skipDepth;
    // The <seg>'s own end tag brings segDepth to 0 and records the variant under the language of
    // its <tuv>.
    if (--r.segDepth == 0) r.variants.push_back({r.variantLanguage, r.segText});
    return;
  }
  if (std::strcmp(name, "tu") != 0 || !r.inTu) return;
  r.inTu = false;
  if (r.variants.size() < 2) return;
  // A "*all*" or empty source language makes the first variant the source. Otherwise the source is
  // the first variant SameLanguage matches, and a <tu> with no match yields nothing.
  std::string source = r.tuSrcLang.empty() ? r.srcLang : r.tuSrcLang;
  std::size_t s = 0;
  if (source != "*all*" && !source.empty()) {
    s = r.variants.size();
    for (std::size_t i = 0; i < r.variants.size(); ++i)
      if (SameLanguage(source, r.variants[i].language)) {
        s = i;
        break;
      }
    if (s == r.variants.size()) return;  // no variant in the source language
  }
  for (std::size_t i = 0; i < r.variants.size(); ++i) {
    if (i == s || r.variants[i].text.empty() || r.variants[s].text.empty()) continue;
    Unit u;
    u.textId = r.tuid;
    u.original = r.variants[s].text;
    u.translation = r.variants[i].text;
    u.language = NormalLanguage(r.variants[i].language);
    u.sourceLanguage = NormalLanguage(r.variants[s].language);
    u.time = r.tuTime;
    r.units->push_back(std::move(u));
  }
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
  auto& r = *static_cast<Reader*>(data);
  if (r.segDepth > 0 && r.skipDepth == 0) r.segText.append(text, static_cast<std::size_t>(length));
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // In attributes, quote, newline and tab become character references because attribute-value
      // normalization would turn that whitespace into spaces on reading. '\r' is escaped
      // everywhere so line-end handling cannot drop it.
      case '"':
        if (attribute) out += "&quot;";
        else out += c;
        break;
      case '\n':
        if (attribute) out += "&#10;";
        else out += c;
        break;
      case '\r': out += "&#13;"; break;
      case '\t':
        if (attribute) out += "&#9;";
        else out += c;
        break;
      default:
        // Control characters cannot stand in XML 1.0.
        if (static_cast<unsigned char>(c) < 0x20) break;
        out += c;
    }
  }
}

}  // namespace

std::string TmxDate(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  // Writes the basic UTC form "YYYYMMDDThhmmssZ", which ParseTmxDate expects.
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return buffer;
}

std::int64_t ParseTmxDate(std::string_view date) {
  if (date.size() != 16 || date[8] != 'T' || date[15] != 'Z') return 0;
  std::tm tm{};
  // A non-digit makes its field -1, and the range check below then turns the whole date into 0.
  const auto number = [&date](std::size_t at, std::size_t length) {
    int v = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      if (date[i] < '0' || date[i] > '9') return -1;
      v = v * 10 + (date[i] - '0');
    }
    return v;
  };
  tm.tm_year = number(0, 4) - 1900;
  tm.tm_mon = number(4, 2) - 1;
  tm.tm_mday = number(6, 2);
  tm.tm_hour = number(9, 2);
  tm.tm_min = number(11, 2);
  tm.tm_sec = number(13, 2);
  if (tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mday < 1 || tm.tm_hour < 0 || tm.tm_min < 0 || tm.tm_sec < 0) return 0;
  return static_cast<std::int64_t>(timegm(&tm));
}

bool ReadTmx(std::string_view bytes, const std::string& name, std::vector<Unit>& units, std::string& error) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) {
    error = name + ": out of memory";
    return false;
  }
  Reader r;
  r.units = &units;
  XML_SetUserData(parser, &r);
  XML_SetElementHandler(parser, Start, End);
  XML_SetCharacterDataHandler(parser, Characters);
  // Pieces below expat's int limit.
  bool ok = true;
  // XML_Parse takes an int length, so the bytes go in pieces of 16 MiB. Only the last piece is
  // passed as final, and empty input becomes one empty final piece.
  constexpr std::size_t kPiece = 1 << 24;
  for (std::size_t at = 0; ok; at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - std::min(at, bytes.size()));
    const bool last = at + n >= bytes.size();
    ok = XML_Parse(parser, bytes.data() + at, static_cast<int>(n), last) == XML_STATUS_OK;
    if (last) break;
  }
  if (!ok) {
    error = name + ": line " + std::to_string(XML_GetCurrentLineNumber(parser)) +
            ": not well-formed XML (" + XML_ErrorString(XML_GetErrorCode(parser)) + ")";
  } else if (!r.sawTmx || !r.sawBody) {
    error = name + ": not a TMX file (no <tmx> element with a <body>)";
    ok = false;
  }
  XML_ParserFree(parser);
  return ok;
}

std::string WriteTmx(const std::vector<Unit>& units) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<tmx version=\"1.4\">\n"
      "  <header creationtool=\"Tralvo\" creationtoolversion=\"" TRALVO_VERSION "\" segtype=\"block\" o-tmf=\"Tralvo\"\n"
      "          adminlang=\"en\" srclang=\"*all*\" datatype=\"plaintext\"/>\n"
      "  <body>\n";
  for (const Unit& u : units) {
    out += "    <tu";
    if (!u.textId.empty()) {
      out += " tuid=\"";
      AppendEscaped(out, u.textId, true);
      out += '"';
    }
    out += " srclang=\"";
    // An empty source language is written as "en". The header's "*all*" makes each <tu>'s own
    // srclang the one ReadTmx uses.
    AppendEscaped(out, u.sourceLanguage.empty() ? "en" : u.sourceLanguage, true);
    out += "\" creationdate=\"" + TmxDate(u.time) + "\">\n      <tuv xml:lang=\"";
    AppendEscaped(out, u.sourceLanguage.empty() ? "en" : u.sourceLanguage, true);
    out += "\"><seg>";
    AppendEscaped(out, u.original, false);
    out += "</seg></tuv>\n      <tuv xml:lang=\"";
    AppendEscaped(out, u.language, true);
    out += "\"><seg>";
    AppendEscaped(out, u.translation, false);
    out += "</seg></tuv>\n    </tu>\n";
  }
  out += "  </body>\n</tmx>\n";
  return out;
}

}  // namespace tralvo::tm
