/*
 * Builds a glossary from CSV or TBX text and finds its terms in texts. Load reads the file and
 * picks the format. FromCsv checks for UTF-8 and parses records with ReadCsv, while FromTbx feeds
 * expat callbacks into TbxReader. Both merge their rows through AddTerm before FromTerms builds
 * the Glossary. The constructor stems every term and translation once and indexes the terms by
 * first stem; FindInWords then scans a text's words greedily, and CheckTerms combines Find on the
 * original with HoldsTranslation on the translation's stems.
 */
#include "glossary/glossary.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "io/file_helpers.h"
#include "io/messages.h"
#include "text/code_page.h"

namespace tralvo {
namespace {

// Applied to header cells, terms, translations and notes, so blanks around CSV fields do not
// matter; bytes are cast to unsigned char as isspace requires.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Lower case through tolower, used on header names, language bases and the file extension.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The line of the first byte that is not UTF-8, or 0.
int LineOfBadUtf8(std::string_view s) {
  int line = 1;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == '\n') ++line;
    // Lead bytes: below 0x80 a byte stands alone, 0xC2–0xDF take one continuation byte, 0xE0–0xEF
    // two and 0xF0–0xF4 three; 0x80–0xC1 and 0xF5 upward are rejected as leads.
    const int n = b < 0x80 ? 0 : b >= 0xC2 && b < 0xE0 ? 1 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xF0 && b < 0xF5 ? 3 : -1;
    // A multi-byte sequence that would run past the end reports its line; the added 1 keeps a lone
    // ASCII byte from ever doing so.
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) return line;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return line;
    i += static_cast<std::size_t>(n) + 1;
  }
  return 0;
}

// RFC 4180 records: fields separated by commas, quoted fields may hold
// commas, doubled quotes and line breaks. Each record with the line it starts on.
struct Record {
  // The 1-based line of the record's first byte, for error messages.
  int line;
  std::vector<std::string> fields;
};
// Returns false with `error` set for an unclosed quote or for text after a closing quote;
// otherwise appends every record that is not blank.
bool ReadCsv(std::string_view s, std::vector<Record>& out, std::string& error) {
  int line = 1;
  std::size_t i = 0;
  while (i < s.size()) {
    Record r{line, {}};
    std::string field;
    bool done = false;
    while (!done) {
      field.clear();
      // A quoted field may span lines; `line` still counts each LF inside it so that later records
      // report their true line.
      if (i < s.size() && s[i] == '"') {
        const int opened = line;
        ++i;
        for (;;) {
          if (i >= s.size()) {
            error = "line " + std::to_string(opened) + ": a quoted field is not closed";
            return false;
          }
          if (s[i] == '"') {
            // Inside quotes, a doubled quote stands for one quote character.
            if (i + 1 < s.size() && s[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (s[i] == '\n') ++line;
          field += s[i++];
        }
        // Blanks after the closing quote are let pass; anything else is an error.
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
          error = "line " + std::to_string(line) + ": text after a quoted field's closing quote";
          return false;
        }
      } else {
        while (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') field += s[i++];
      }
      r.fields.push_back(field);
      if (i < s.size() && s[i] == ',') {
        ++i;
        continue;
      }
      // A record ends at CR, at LF or at CR LF.
      if (i < s.size() && s[i] == '\r') ++i;
      if (i < s.size() && s[i] == '\n') ++i;
      ++line;
      done = true;
    }
    // Records whose fields are all blank after trimming, such as empty lines, are dropped, but
    // their lines still count.
    const bool blank = std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return Trimmed(f).empty(); });
    if (!blank) out.push_back(std::move(r));
  }
  return true;
}

// Terms whose FoldCase keys agree become one GlossaryTerm at the first one's position, with
// trimmed translations appended without exact duplicates and the first non-empty note kept.
// Example: rows "File,Datei" and "file,Datei" give one term "File" with one translation.
void AddTerm(std::vector<GlossaryTerm>& terms, std::map<std::string, std::size_t>& seen, std::string term,
             std::vector<std::string> translations, std::string note) {
  term = Trimmed(term);
  if (term.empty()) return;
  const std::string key = FoldCase(term);
  auto [it, fresh] = seen.emplace(key, terms.size());
  if (fresh) terms.push_back({term, {}, Trimmed(note)});
  GlossaryTerm& t = terms[it->second];
  for (std::string& tr : translations) {
    tr = Trimmed(tr);
    if (!tr.empty() && std::find(t.translations.begin(), t.translations.end(), tr) == t.translations.end())
      t.translations.push_back(std::move(tr));
  }
  if (t.note.empty()) t.note = Trimmed(note);
}

// Compares only the part before the first "-" or "_", ignoring case: "en-US" matches "EN". An
// empty wanted language matches nothing.
bool LanguageIs(std::string_view lang, std::string_view wanted) {
  const auto base = [](std::string_view l) { return Lower(l.substr(0, l.find_first_of("-_"))); };
  return !wanted.empty() && base(lang) == base(wanted);
}

// TBX (2 and 3): concept entries, language sections, terms and notes.
struct TbxReader {
  std::string source, target;  // target: "" until the first other language
  struct Concept {
    std::vector<std::pair<std::string, std::string>> terms;  // language, term
    std::string note;
  } entry;
  std::vector<GlossaryTerm> terms;
  std::map<std::string, std::size_t> seen;
  // Pushed in Start and popped in End for every element, so Lang() finds the innermost language
  // set on an enclosing element.
  std::vector<std::string> langs;  // the open elements' xml:lang, innermost last
  std::string text;
  bool inTerm = false, inNote = false;
  int depth = 0;

  // Ignores a namespace prefix: "tbx:term" matches "term".
  static bool Is(const XML_Char* name, const char* wanted) {
    std::string_view n(name);
    if (const auto colon = n.rfind(':'); colon != std::string_view::npos) n.remove_prefix(colon + 1);
    return n == wanted;
  }
  std::string Lang() const {
    for (auto it = langs.rbegin(); it != langs.rend(); ++it)
      if (!it->empty()) return *it;
    return {};
  }
  void Start(const XML_Char* name, const XML_Char** attributes) {
    std::string lang;
    for (const XML_Char** a = attributes; a && *a; a += 2)
      if (std::string_view(a[0]) == "xml:lang" || std::string_view(a[0]) == "lang") lang = a[1];
    langs.push_back(lang);
    // A new concept entry clears the previous entry's terms and note.
    if (Is(name, "termEntry") || Is(name, "conceptEntry")) entry = {};
    if (Is(name, "term")) {
      inTerm = true;
      text.clear();
    } else if (Is(name, "note") || Is(name, "descrip")) {
      inNote = true;
      text.clear();
    }
  }
  void End(const XML_Char* name) {
    if (Is(name, "term") && inTerm) {
      entry.terms.emplace_back(Lang(), Trimmed(text));
      inTerm = false;
    } else if ((Is(name, "note") || Is(name, "descrip")) && inNote) {
      // Only the first note or descrip of an entry is kept.
      if (entry.note.empty()) entry.note = Trimmed(text);
      inNote = false;
    } else if (Is(name, "termEntry") || Is(name, "conceptEntry")) {
      Finish();
    }
    langs.pop_back();
  }
  // With no target given, the first language met that is not the source becomes the target for
  // this and every later entry. Example: source "en" with en "Save", de "Speichern", fr
  // "Enregistrer" sets target "de" and adds "Save" with "Speichern"; the French term is ignored.
  void Finish() {
    std::vector<std::string> sources, targets;
    for (const auto& [lang, term] : entry.terms) {
      if (LanguageIs(lang, source)) {
        sources.push_back(term);
        continue;
      }
      if (target.empty() && !lang.empty()) target = lang;
      if (LanguageIs(lang, target)) targets.push_back(term);
    }
    // Every source-language term of the entry gets all of the entry's target terms and its note.
    for (const std::string& s : sources) AddTerm(terms, seen, s, targets, entry.note);
  }
};

void XMLCALL TbxStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<TbxReader*>(data)->Start(name, attributes);
}
void XMLCALL TbxEnd(void* data, const XML_Char* name) { static_cast<TbxReader*>(data)->End(name); }
void XMLCALL TbxText(void* data, const XML_Char* s, int length) {
  auto* r = static_cast<TbxReader*>(data);
  // Character data arrives in pieces; only text inside a term or a note is gathered.
  if (r->inTerm || r->inNote) r->text.append(s, static_cast<std::size_t>(length));
}

}  // namespace

// Each term is stemmed with the source stemmer and filed under its first stem, so a term with no
// stems is never found. Each translation is stemmed once with the target stemmer for
// HoldsTranslation. stable_sort keeps glossary order among terms of equal length.
Glossary::Glossary(std::vector<GlossaryTerm> terms, std::string_view target, std::string_view source)
    : terms_(std::move(terms)), source_(source), target_(target) {
  translationStems_.resize(terms_.size());
  for (std::size_t i = 0; i < terms_.size(); ++i) {
    Key k{i, StemsOf(source_, terms_[i].term)};
    if (!k.stems.empty()) byFirstStem_[k.stems.front()].push_back(std::move(k));
    for (const std::string& t : terms_[i].translations) translationStems_[i].push_back(StemsOf(target_, t));
  }
  // The longest terms first, so that the first match at a place is the longest.
  for (auto& [stem, keys] : byFirstStem_)
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.stems.size() > b.stems.size(); });
}

std::shared_ptr<Glossary> Glossary::FromTerms(std::vector<GlossaryTerm> terms, std::string_view targetLanguage,
                                              std::string_view sourceLanguage) {
  // Uses new rather than make_shared because the constructor is private.
  return std::shared_ptr<Glossary>(new Glossary(std::move(terms), targetLanguage, sourceLanguage));
}

std::shared_ptr<Glossary> Glossary::FromCsv(std::string_view s, std::string& error, std::string_view targetLanguage,
                                            std::string_view sourceLanguage) {
  // A UTF-8 byte order mark is skipped.
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  if (const int bad = LineOfBadUtf8(s)) {
    error = "line " + std::to_string(bad) + ": not UTF-8 text (save the glossary as UTF-8)";
    return nullptr;
  }
  std::vector<Record> records;
  if (!ReadCsv(s, records, error)) return nullptr;
  // A header names the columns; without one they are term, translation, note.
  std::size_t termAt = 0, translationAt = 1, noteAt = 2;
  // The index of the first data record: 1 when the first record is a header.
  std::size_t first = 0;
  if (!records.empty()) {
    const auto& h = records.front().fields;
    const auto find = [&](std::initializer_list<const char*> names) -> std::size_t {
      for (std::size_t i = 0; i < h.size(); ++i)
        for (const char* n : names)
          if (Lower(Trimmed(h[i])) == n) return i;
      return std::string::npos;
    };
    const std::size_t t = find({"term", "source", "source term", "original"});
    const std::size_t tr = find({"translation", "target", "target term", "translated"});
    // The first record is a header only if it names a term or translation column; a note column
    // then exists only if the header names one. Example: "Note,Source,Target" gives term 1,
    // translation 2, note 0.
    if (t != std::string::npos || tr != std::string::npos) {
      first = 1;
      if (t != std::string::npos) termAt = t;
      if (tr != std::string::npos) translationAt = tr;
      noteAt = find({"note", "notes", "comment", "description", "explanation", "definition"});
    }
  }
  std::vector<GlossaryTerm> terms;
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = first; i < records.size(); ++i) {
    const auto& f = records[i].fields;
    // Every data record must reach both the term and translation columns; one short record fails
    // the whole file.
    if (f.size() <= termAt || f.size() <= translationAt) {
      error = "line " + std::to_string(records[i].line) + ": a term without a translation (the columns are term,translation,note)";
      return nullptr;
    }
    AddTerm(terms, seen, f[termAt], {f[translationAt]}, noteAt < f.size() ? f[noteAt] : std::string());
  }
  // Input with no records gives an empty glossary, not an error.
  return FromTerms(std::move(terms), targetLanguage, sourceLanguage);
}

std::shared_ptr<Glossary> Glossary::FromTbx(std::string_view xml, std::string& error, std::string_view targetLanguage,
                                            std::string_view sourceLanguage) {
  TbxReader r;
  r.source = sourceLanguage;
  r.target = targetLanguage;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &r);
  XML_SetElementHandler(parser, TbxStart, TbxEnd);
  XML_SetCharacterDataHandler(parser, TbxText);
  bool ok = true;
  std::size_t at = 0;
  // XML_Parse takes an int length, so the text goes in pieces of 64 MiB with the last piece marked
  // final; an empty text still makes one final call with no bytes.
  constexpr std::size_t kPiece = 1 << 26;
  do {
    const std::size_t n = std::min(kPiece, xml.size() - at);
    const bool last = at + n == xml.size();
    ok = XML_Parse(parser, xml.data() + at, static_cast<int>(n), last) == XML_STATUS_OK;
    at += n;
  } while (ok && at < xml.size());
  if (!ok)
    error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": not well-formed XML (" +
            XML_ErrorString(XML_GetErrorCode(parser)) + ")";
  XML_ParserFree(parser);
  if (!ok) return nullptr;
  // A well-formed file whose entries hold no source-language term is an error.
  if (r.terms.empty()) {
    error = "no terms in the language " + std::string(sourceLanguage);
    return nullptr;
  }
  // r.target may have been picked from the file, and it chooses the target stemmer.
  return FromTerms(std::move(r.terms), r.target, sourceLanguage);
}

std::shared_ptr<Glossary> Glossary::Load(const std::string& path, std::string& error, std::string_view targetLanguage,
                                         std::string_view sourceLanguage) {
  std::string bytes;
  int err = 0;
  if (!ReadFileBytes(path, bytes, err)) {
    error = path + ": cannot read: " + ReadErrorText(path, err);
    return nullptr;
  }
  std::string_view body(bytes);
  // Only the format sniff skips the byte order mark and leading blanks; the parsers get the full
  // bytes.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
  // Either test is enough: a CSV file named "terms.TBX" is still parsed as TBX.
  const bool tbx = body.substr(0, 1) == "<" ||
                   (path.size() > 4 && Lower(std::string_view(path).substr(path.size() - 4)) == ".tbx");
  auto g = tbx ? FromTbx(bytes, error, targetLanguage, sourceLanguage)
               : FromCsv(bytes, error, targetLanguage, sourceLanguage);
  if (!g) error = path + ": " + error;
  return g;
}

std::vector<Glossary::Match> Glossary::FindInWords(const std::vector<Word>& words) const {
  std::vector<Match> out;
  if (byFirstStem_.empty()) return out;
  std::vector<std::string> stems(words.size());
  std::vector<bool> stemmed(words.size(), false);
  // Stems are computed on first use and cached, because a word may be compared against several
  // candidate terms.
  const auto stemAt = [&](std::size_t i) -> const std::string& {
    if (!stemmed[i]) {
      stems[i] = source_.Stem(words[i].key);
      stemmed[i] = true;
    }
    return stems[i];
  };
  for (std::size_t i = 0; i < words.size();) {
    // Greedy scan: at each word the keys filed under its stem are tried longest first, the first
    // full match is taken, and the scan resumes after its last word. Example: with terms "file"
    // and "file name", the text "file name box" matches "file name" and then tries "box".
    const auto it = byFirstStem_.find(stemAt(i));
    std::size_t taken = 0;
    if (it != byFirstStem_.end()) {
      for (const Key& k : it->second) {
        if (i + k.stems.size() > words.size()) continue;
        bool all = true;
        for (std::size_t j = 1; all && j < k.stems.size(); ++j) all = stemAt(i + j) == k.stems[j];
        if (!all) continue;
        // The match runs from the first word's begin to the last word's end, so the bytes between
        // the words are included.
        out.push_back({k.term, words[i].begin, words[i + k.stems.size() - 1].end});
        taken = k.stems.size();
        break;
      }
    }
    i += taken ? taken : 1;
  }
  return out;
}

std::vector<Glossary::Match> Glossary::Find(std::string_view utf8) const { return FindInWords(SplitWords(utf8)); }

// A translation counts when its stems appear as a contiguous run in the text's stems; translations
// with no stems are skipped.
bool Glossary::HoldsTranslation(std::size_t term, const std::vector<std::string>& text) const {
  for (const auto& t : translationStems_[term]) {
    if (t.empty() || t.size() > text.size()) continue;
    for (std::size_t i = 0; i + t.size() <= text.size(); ++i)
      if (std::equal(t.begin(), t.end(), text.begin() + static_cast<std::ptrdiff_t>(i))) return true;
  }
  return false;
}

std::vector<TermFinding> CheckTerms(const Glossary& glossary, const CodePage& page, std::string_view original,
                                    std::string_view translation) {
  std::vector<TermFinding> out;
  // The entry is converted to UTF-8: the glossary and the stemmers are UTF-8.
  // (ASCII is its own UTF-8: most UI texts need no copy.)
  const auto utf8 = [&page](std::string_view bytes, std::string& buffer) -> std::string_view {
    // ASCII text is returned as it is, with no copy.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return bytes;
    buffer = page.ToUtf8(bytes);
    return buffer;
  };
  std::string buffer;
  // Matches hold only offsets, so `buffer` can be reused for the translation once Find has
  // returned.
  const std::vector<Glossary::Match> found = glossary.Find(utf8(original, buffer));
  if (found.empty()) return out;
  const std::vector<std::string> stems = StemsOf(glossary.TargetStemmer(), utf8(translation, buffer));
  for (const Glossary::Match& m : found) {
    // Each term is reported once, however often the original holds it.
    if (std::any_of(out.begin(), out.end(), [&](const TermFinding& f) { return f.term == m.term; })) continue;
    out.push_back({m.term, glossary.HoldsTranslation(m.term, stems)});
  }
  return out;
}

}  // namespace tralvo
