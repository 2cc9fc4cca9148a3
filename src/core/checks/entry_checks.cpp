#include "checks/entry_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/spelling.h"
#include "glossary/glossary.h"
#include "glossary/rules_file.h"
#include "checks/text_scan.h"
#include "checks/unheld_characters.h"
#include "text/code_page.h"
#include "language/item_line.h"

namespace tralvo {
namespace {

using Lines = LineTable;

// One side's lines as checked: the text (or menu) lines and their joined form.
// A text's lines follow one another and need no list of their own; a menu's
// skip remark lines.
struct Side {
  const Lines& all;
  std::vector<int> rows;  // 0-based line numbers; empty for a text
  int first = 0;          // a text: its lines are [first, first + count)
  std::size_t count = 0;

  static Side Of(const CodePage& page, const Lines& all, const Segment& seg, bool menu) {
    Side s{all, {}};
    if (menu) {
      s.rows = MenuLines(all, seg);
      s.count = s.rows.size();
    } else {
      const auto [first, end] = TextLineRange(page, all, seg);
      s.first = first;
      s.count = static_cast<std::size_t>(end - first);
    }
    return s;
  }
  int Row(std::size_t i) const { return rows.empty() ? first + static_cast<int>(i) : rows[i]; }
  std::string_view Line(std::size_t i) const { return all[static_cast<std::size_t>(Row(i))]; }
  std::size_t Size() const { return count; }
};

class Reporter {
 public:
  Reporter(const CheckOptions& options, const EntryMarks& marks, std::string_view id,
           std::vector<Finding>& out)
      : options_(options), marks_(marks), id_(id), out_(out) {}

  bool On(std::string_view check) const { return options_.Enabled(check) && !marks_.Ignores(check); }
  const CodePage& Page() const { return options_.Page(); }

  void Add(std::string_view check, int line0, std::size_t column0, std::string message,
           const Severity* severity = nullptr, char32_t character = 0) {
    if (!On(check)) return;
    const CheckInfo* info = FindCheck(check);
    Finding f;
    f.check = info->name;
    f.severity = severity ? *severity : info->severity;
    f.line = line0 + 1;
    f.column = static_cast<int>(column0) + 1;
    f.message = std::move(message);
    f.character = character;
    f.textId = std::string(id_);
    out_.push_back(std::move(f));
  }

 private:
  const CheckOptions& options_;
  const EntryMarks& marks_;
  std::string_view id_;
  std::vector<Finding>& out_;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Joined(const Side& s) {
  std::string text;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    if (i) text += '\n';
    text += s.Line(i);
  }
  return text;
}

// Maps an offset of the joined text back to a line and column.
struct Place {
  int line0;
  std::size_t column0;
};
Place PlaceOf(const Side& s, std::size_t offset) {
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const std::size_t len = s.Line(i).size();
    if (offset <= len) return {s.Row(i), offset};
    offset -= len + 1;
  }
  return {s.Size() ? s.Row(s.Size() - 1) : 0, 0};
}

std::string_view CaptionPart(std::string_view line) {
  const auto bar = line.find('|');
  return bar == std::string_view::npos ? line : line.substr(0, bar);
}

bool HasBar(std::string_view line) { return line.find('|') != std::string_view::npos; }

std::size_t LeadingBlanks(std::string_view l) {
  std::size_t i = 0;
  while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
  return i;
}
std::size_t TrailingBlanks(std::string_view l) {
  std::size_t i = 0;
  while (i < l.size() && (l[l.size() - 1 - i] == ' ' || l[l.size() - 1 - i] == '\t')) ++i;
  return i;
}

std::string PunctuationName(char c) {
  switch (c) {
    case 0: return "none";
    case 'E': return "\"...\"";
    default: return Quoted(std::string(1, c));
  }
}

std::string ListOf(std::vector<std::string_view> items) {
  if (items.empty()) return "none";
  std::string s;
  for (auto i : items) s += (s.empty() ? "" : " ") + std::string(i);
  return s;
}

// Items of MAINMENU by menu: a group marker remark ("[>...]") closes the
// menu before it; the first item after it is the menu bar's own item.
struct MenuItemLine {
  int row;
  int group;
  bool top;
};
std::vector<MenuItemLine> MenuItems(const Lines& all, const Segment& seg) {
  std::vector<MenuItemLine> items;
  int group = 0;
  bool first = true;
  for (int j = seg.start + 1; j < seg.end; ++j) {
    const std::string_view l = all[j];
    if (l.substr(0, 2) == "[>") {
      ++group;
      first = true;
      continue;
    }
    items.push_back({j, group, first});
    first = false;
  }
  while (!items.empty() && all[items.back().row].empty()) items.pop_back();
  return items;
}

void CheckAcceleratorClash(const Lines& oAll, const Segment& oSeg, const Lines& tAll,
                           const Segment& tSeg, Reporter& r) {
  if (!r.On("accelerator-clash")) return;
  const auto o = MenuItems(oAll, oSeg);
  const auto t = MenuItems(tAll, tSeg);
  if (o.size() != t.size()) return;  // item-count reports it; the pairing would be wrong
  // Two items clash when they share a level (both on the menu bar, or both in
  // the same menu) and a letter, while the original's two differ. An item is
  // reported once, against the first earlier item it clashes with. Per level
  // and letter two earlier items suffice to find that one: the first, and the
  // first whose original letter differs from the first's.
  struct Earlier {
    std::size_t first = 0, firstOther = 0;
    bool hasOther = false;
  };
  std::unordered_map<std::uint64_t, Earlier> seen;
  std::vector<int> originalKey(t.size());  // the original's letter, or -1 for none
  for (std::size_t i = 0; i < o.size(); ++i) {
    const Accelerators oa = FindAccelerators(r.Page(), CaptionPart(oAll[o[i].row]));
    originalKey[i] = oa.count ? oa.key : -1;
  }
  for (std::size_t b = 0; b < t.size(); ++b) {
    const Accelerators tb = FindAccelerators(r.Page(), CaptionPart(tAll[t[b].row]));
    if (tb.count == 0) continue;
    // The menu bar is level 0, the menu after group marker g level g + 1.
    const std::uint64_t level = t[b].top ? 0 : static_cast<std::uint64_t>(t[b].group) + 1;
    const auto [it, isNew] = seen.try_emplace(level << 8 | tb.key, Earlier{b, 0, false});
    if (isNew) continue;
    Earlier& e = it->second;
    const int ob = originalKey[b];
    // An earlier item clashes unless both originals have this same letter.
    const auto clashes = [&](std::size_t a) { return ob < 0 || originalKey[a] != ob; };
    std::optional<std::size_t> other;
    if (clashes(e.first)) other = e.first;
    else if (e.hasOther) other = e.firstOther;  // its original letter differs from ob
    if (!e.hasOther && originalKey[b] != originalKey[e.first]) {
      e.firstOther = b;
      e.hasOther = true;
    }
    if (!other) continue;
    // The other item by its caption and entry, not by its line: the lines
    // above the entry can change without the entry being checked again.
    r.Add("accelerator-clash", t[b].row, tb.at,
          "accelerator " + Quoted(std::string(1, static_cast<char>(tb.key))) + " is also used by " +
              Quoted(CaptionPart(tAll[t[*other].row])) + " in [" + std::string(tSeg.key) + "]");
  }
}

void CheckCodePage(const Lines& all, const Segment& seg, const UnheldCharacters* unheld, Reporter& r) {
  if (!r.On("codepage")) return;
  static const Severity kWarning = Severity::Warning;
  const std::string page = "Windows-" + std::to_string(r.Page().Number());
  for (int j = seg.start; j < seg.end; ++j) {
    if (PlainAscii(all[j])) continue;
    std::optional<std::size_t> at = UnassignedByte(r.Page(), all[j]);
    // A code page that defines every byte (1256) stands in for a typed
    // character with a control byte, which is no finding of its own.
    const unsigned char standIn = r.Page().PlaceholderByte();
    if (!at && unheld && standIn < 0x80)
      for (std::size_t k = all[j].find(static_cast<char>(standIn)); !at && k != std::string_view::npos;
           k = all[j].find(static_cast<char>(standIn), k + 1))
        if (unheld->At(all[j], k)) at = k;
    if (at) {
      // The byte is what the file holds, or what stands in the window's
      // text for a typed character the code page lacks: that one is named.
      const char32_t typed = unheld ? unheld->At(all[j], *at) : 0;
      char code[16];
      if (typed)
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(typed));
      else
        std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned char>(all[j][*at]));
      r.Add("codepage", j, *at,
            std::string(code) + " is no character of " + page + ": a character " + page + " cannot hold", nullptr,
            typed);
    } else if (auto u = Utf8Sequence(all[j])) {
      r.Add("codepage", j, *u,
            "this line reads as UTF-8; the file must be saved in " + page, &kWarning);
    }
  }
}

// The words of the translation's lines that the dictionary does not know;
// "&", place markers and addresses are left out, and so are words the
// original has too (names of products, commands) and words without a letter.
void CheckSpelling(const SpellChecker& speller, const Side& o, const Side& t, Reporter& r) {
  for (std::size_t i = 0; i < t.Size(); ++i) {
    const std::string_view line = t.Line(i);
    std::vector<std::pair<std::size_t, std::size_t>> skip;
    for (std::string_view a : FindAddresses(line)) skip.emplace_back(a.data() - line.data(), a.size());
    for (std::string_view m : FindPlaceMarkers(line)) skip.emplace_back(m.data() - line.data(), m.size());
    for (const SpellWord& w : SpellingWords(r.Page(), line)) {
      const bool skipped = std::any_of(skip.begin(), skip.end(), [&](const auto& s) {
        return w.at < s.first + s.second && s.first < w.at + w.text.size();
      });
      if (skipped || w.text.size() < 2) continue;
      if (std::none_of(w.text.begin(), w.text.end(), [&r](char c) { return IsLetterByte(r.Page(), static_cast<unsigned char>(c)); }))
        continue;
      if (speller.Knows(r.Page(), w.text)) continue;
      bool inOriginal = false;
      for (std::size_t k = 0; k < o.Size() && !inOriginal; ++k) inOriginal = o.Line(k).find(w.text) != std::string_view::npos;
      if (!inOriginal) r.Add("spelling", t.Row(i), w.at, "unknown word " + Quoted(w.text));
    }
  }
}

}  // namespace

void CheckEntry(const EntrySide* original, const EntrySide& translation, const CheckOptions& options,
                EntryResult& out, EntryCheckMode mode) {
  const Lines& tAll = translation.lines;
  const Segment& tSeg = translation.segment;
  const EntryMarks marks = tSeg.IsEntry() ? MarksAbove(tAll, tSeg.start) : EntryMarks{};
  const std::string_view id = tSeg.IsEntry() ? IdOfLine(tAll[tSeg.start]) : std::string_view();
  Reporter r(options, marks, id, out.findings);
  const CodePage& page = options.Page();
  out.translated = true;

  CheckCodePage(tAll, tSeg, options.unheld.get(), r);
  for (const auto& review : marks.review) {
    static const Severity kNote = Severity::Note;
    if (review.kind == "changed")
      r.Add("review", review.line, 0,
            review.was ? "the original's text has changed since this was translated; it was " + Quoted(*review.was)
                       : "the original's text has changed since this was translated");
    else if (review.kind == "tm")
      r.Add("review", review.line, 0, "a translation filled in from the translation memory: check it fits");
    else
      r.Add("review", review.line, 0, "a translation reused from an entry with the same text: check it fits",
            &kNote);
  }
  if (!original || !tSeg.IsEntry()) return;

  const Lines& oAll = original->lines;
  const Segment& oSeg = original->segment;
  const std::string_view key = tSeg.key;
  const bool menu = IsMenuSection(page, key);
  const Side o = Side::Of(page, oAll, oSeg, menu);
  const Side t = Side::Of(page, tAll, tSeg, menu);
  const int idRow = tSeg.start;
  const int firstRow = t.Size() ? t.Row(0) : idRow;
  const bool html = IdStartsWith(page, key, "HH:") || SameId(page, key, "README");

  // Product and version: compared byte for byte by the module check.
  if (SameId(page, key, "TARGETPRODUCT") || SameId(page, key, "TARGETVERSION")) {
    const std::string oText = Joined(o), tText = Joined(t);
    if (oText != tText)
      r.Add("target", firstRow, 0,
            std::string(IdOfLine(tAll[idRow])) + " is " + Quoted(tText) + " but must be " + Quoted(oText) +
                " exactly, or the module check refuses the module");
    if (idRow == 0)
      r.Add("target", idRow, 0, "on the first line the module check does not find this Text-ID");
    return;
  }

  // Untranslated: the same text where there is something to translate.
  bool same = o.Size() == t.Size();
  for (std::size_t i = 0; same && i < o.Size(); ++i) same = o.Line(i) == t.Line(i);
  // An empty text where the original has one is not translated either.
  bool empty = true;
  for (std::size_t i = 0; empty && i < t.Size(); ++i) empty = t.Line(i).empty();
  if ((same || empty) && !marks.Ignores("untranslated")) {
    bool needs = false;
    for (std::size_t i = 0; !needs && i < o.Size(); ++i) needs = NeedsTranslation(page, o.Line(i));
    if (needs) {
      out.translated = false;
      r.Add("untranslated", firstRow, 0,
            same ? std::string(kUntranslatedMessage) : std::string("not translated: the text is empty"));
    }
  }

  // Item lines.
  const bool helpMenu = SameId(page, key, "?MENU");
  bool allBars = o.Size() > 0;
  for (std::size_t i = 0; allBars && i < o.Size(); ++i) allBars = HasBar(o.Line(i));
  const bool items = menu || helpMenu || allBars;
  const bool barMatters = items || IdStartsWith(page, key, "SPD:") || SameId(page, key, "DESCRIPTION");
  const std::size_t pairs = std::min(o.Size(), t.Size());
  // The same lines on both sides (most of a translation just begun): every
  // comparison below finds nothing, only the checks of the translation's own
  // lines can (the hint length here; the code page, the review marks and the
  // untranslated note above). MAINMENU's clash check pairs the items by
  // their place too, so two items share a letter in the original wherever
  // they do in the translation.
  const bool onlyOwnLines = same && mode == EntryCheckMode::SkipSameText;
  if (items && o.Size() != t.Size())
    r.Add("item-count", idRow, 0,
          std::to_string(t.Size()) + " item lines where the original has " + std::to_string(o.Size()) +
              ": every label after the difference moves to the wrong item");
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::string_view ol = o.Line(i), tl = t.Line(i);
    const bool ob = HasBar(ol), tb = HasBar(tl);
    if (ob && !tb && (barMatters || !html))
      r.Add("item-bar", t.Row(i), tl.size(),
            "the original's line is \"caption|hint\" but this one has no \"|\"");
    else if (!ob && tb && barMatters)
      r.Add("item-bar", t.Row(i), tl.find('|'), "a \"|\" the original's line does not have");
  }
  for (std::size_t i = 0; i < t.Size(); ++i) {
    const std::string_view tl = t.Line(i);
    const auto bar = tl.find('|');
    if (bar != std::string_view::npos && barMatters && tl.size() - bar - 1 > kMaxHintLength)
      r.Add("hint-length", t.Row(i), bar + 1 + kMaxHintLength,
            "the hint is " + std::to_string(tl.size() - bar - 1) + " characters long; only the first " +
                std::to_string(kMaxHintLength) + " are read");
  }
  if (onlyOwnLines) return;

  // Accelerators, line by line.
  if (!html) {
    for (std::size_t i = 0; i < pairs; ++i) {
      const Accelerators oa = FindAccelerators(page, CaptionPart(o.Line(i)));
      if (oa.count != 1) continue;
      const Accelerators ta = FindAccelerators(page, CaptionPart(t.Line(i)));
      if (ta.count == 0)
        r.Add("accelerator", t.Row(i), 0, "the original has an \"&\" accelerator, this line has none");
      else if (ta.count > 1)
        r.Add("accelerator", t.Row(i), ta.at, std::to_string(ta.count) + " \"&\" accelerators where the original has one");
    }
  }
  if (SameId(page, key, "MAINMENU")) CheckAcceleratorClash(oAll, oSeg, tAll, tSeg, r);

  // Place markers and addresses: none spans lines, so no joined text is needed.
  const auto anyHas = [](const Side& side, char c) {
    for (std::size_t i = 0; i < side.Size(); ++i)
      if (side.Line(i).find(c) != std::string_view::npos) return true;
    return false;
  };
  const auto collect = [](const Side& side, auto find) {
    std::vector<std::string_view> all;
    for (std::size_t i = 0; i < side.Size(); ++i)
      for (std::string_view m : find(side.Line(i))) all.push_back(m);
    return all;
  };
  if (r.On("placeholders") && (anyHas(o, '%') || anyHas(t, '%') || anyHas(o, '{') || anyHas(t, '{'))) {
    const auto markers = [](const Side& side) {
      std::vector<PlaceMarker> all;
      for (std::size_t i = 0; i < side.Size(); ++i)
        for (PlaceMarker& m : ScanPlaceMarkers(side.Line(i))) all.push_back(std::move(m));
      return all;
    };
    const auto om = markers(o), tm = markers(t);
    if (!SamePlaceMarkers(om, tm)) {
      const auto texts = [](const std::vector<PlaceMarker>& ms) {
        std::vector<std::string_view> v;
        for (const PlaceMarker& m : ms) v.push_back(m.text);
        return v;
      };
      r.Add("placeholders", firstRow, 0,
            "place markers differ: the original has " + ListOf(texts(om)) + ", the translation " + ListOf(texts(tm)));
    }
  }
  if (r.On("urls")) {
    const auto oa = collect(o, FindAddresses);
    if (!oa.empty()) {
      const auto ta = collect(t, FindAddresses);
      for (std::string_view a : oa)
        if (std::find(ta.begin(), ta.end(), a) == ta.end())
          r.Add("urls", firstRow, 0, "the address " + std::string(a) + " of the original is missing");
    }
  }
  if (r.On("html") && (anyHas(o, '<') || anyHas(t, '<'))) {
    const std::string oText = Joined(o), tText = Joined(t);
    const auto ot = FindHtmlTags(oText);
    const auto tt = FindHtmlTags(tText);
    if (!ot.empty() || !tt.empty()) {
      const auto names = [](const std::vector<HtmlTag>& tags) {
        std::vector<std::string> n;
        for (const auto& g : tags) n.push_back((g.closing ? "</" : "<") + g.name + ">");
        std::sort(n.begin(), n.end());
        return n;
      };
      const auto on = names(ot), tn = names(tt);
      if (on != tn) {
        std::vector<std::string> missing, extra;
        std::set_difference(on.begin(), on.end(), tn.begin(), tn.end(), std::back_inserter(missing));
        std::set_difference(tn.begin(), tn.end(), on.begin(), on.end(), std::back_inserter(extra));
        std::string msg = "HTML tags differ from the original's:";
        if (!missing.empty()) msg += " missing " + missing.front() + (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more" : "");
        if (!extra.empty()) msg += std::string(missing.empty() ? "" : ";") + " added " + extra.front() + (extra.size() > 1 ? " and " + std::to_string(extra.size() - 1) + " more" : "");
        r.Add("html", firstRow, 0, msg);
      }
      if (auto bad = BadNesting(tt); bad && !BadNesting(ot)) {
        const Place p = PlaceOf(t, *bad);
        r.Add("html", p.line0, p.column0, "this tag breaks the nesting of the HTML tags");
      }
      // A help page's links and pictures must lead where the original's do.
      if (IdStartsWith(page, key, "HH:")) {
        std::vector<std::string_view> tLinks;
        for (const HtmlTag& g : tt)
          if (!g.link.empty()) tLinks.push_back(g.link);
        for (const HtmlTag& g : ot) {
          if (g.link.empty()) continue;
          const auto it = std::find(tLinks.begin(), tLinks.end(), g.link);
          if (it != tLinks.end()) {
            tLinks.erase(it);
            continue;
          }
          r.Add("html", firstRow, 0, "the link " + Quoted(g.link) + " of the original's <" + g.name + "> is missing or changed");
        }
      }
    }
  }

  // Blanks and punctuation, line by line.
  if (!html) {
    for (std::size_t i = 0; i < pairs; ++i) {
      const std::string_view ol = o.Line(i), tl = t.Line(i);
      if (ol.empty() || tl.empty()) continue;
      if (LeadingBlanks(ol) != LeadingBlanks(tl))
        r.Add("whitespace", t.Row(i), 0,
              "leading blanks differ: " + std::to_string(LeadingBlanks(ol)) + " in the original, " +
                  std::to_string(LeadingBlanks(tl)) + " here");
      if (TrailingBlanks(ol) != TrailingBlanks(tl))
        r.Add("whitespace", t.Row(i), tl.size() - TrailingBlanks(tl),
              "trailing blanks differ: " + std::to_string(TrailingBlanks(ol)) + " in the original, " +
                  std::to_string(TrailingBlanks(tl)) + " here");
      if (DoubleBlanks(tl) > DoubleBlanks(ol))
        r.Add("double-space", t.Row(i), tl.find("  ") + 1, "two blanks in a row");
      const char op = EndPunctuation(ol), tp = EndPunctuation(tl);
      if (op != tp && NeedsTranslation(page, ol))
        r.Add("end-punctuation", t.Row(i), tl.size(),
              "ends with " + PunctuationName(tp) + " where the original ends with " + PunctuationName(op));
    }
    if (r.On("spelling")) CheckSpelling(*options.speller, o, t, r);
    for (std::size_t i = 0; i < t.Size(); ++i) {
      const auto at = RepeatedWord(page, t.Line(i));
      if (at && !(i < o.Size() && RepeatedWord(page, o.Line(i))))
        r.Add("repeated-word", t.Row(i), *at, "a repeated word");
    }
  }

  // The project's terms and the translator's rules: only a translated text is held to them.
  if (!out.translated || !t.Size()) return;
  const bool glossary = r.On("glossary"), rules = r.On("rules");
  if (!glossary && !rules) return;
  const std::string oText = Joined(o), tText = Joined(t);
  // Their words are UTF-8: the messages are brought into the file's code page.
  const auto inPage = [&page](const std::string& utf8) {
    std::string bytes;
    page.FromUtf8(utf8, bytes, nullptr, Unmapped::kQuestionMark);
    return bytes;
  };
  if (glossary) {
    for (const TermFinding& f : CheckTerms(*options.glossary, page, oText, tText)) {
      if (f.translated) continue;
      const GlossaryTerm& term = options.glossary->Terms()[f.term];
      std::string message = "the glossary translates \"" + term.term + "\" as ";
      for (std::size_t i = 0; i < term.translations.size(); ++i)
        message += (i ? " or \"" : "\"") + term.translations[i] + "\"";
      if (term.translations.empty()) message += "nothing yet";
      if (!term.note.empty()) message += " (" + term.note + ")";
      r.Add("glossary", firstRow, 0, inPage(message));
    }
  }
  if (rules) {
    for (const RulesFile::Violation& v : options.rules->Check(page, oText, tText)) {
      const Place p = PlaceOf(t, v.at);
      r.Add("rules", p.line0, p.column0, inPage(v.message));
    }
  }
}

}  // namespace tralvo
