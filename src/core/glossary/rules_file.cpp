/*
 * Parses a translator's rules text into forbidden phrases, required source/target pairs and
 * regular expressions, and checks one entry against them. Load reads a file and hands its bytes to
 * FromText, which gives up at the first bad line. Check converts both texts from the entry's code
 * page to UTF-8 and matches phrases word by word on the folded keys from SplitWords. It then
 * reports each offset back in code-page bytes.
 */
#include "glossary/rules_file.h"

#include <algorithm>
#include <cctype>

#include "io/file_helpers.h"
#include "io/messages.h"
#include "text/code_page.h"

namespace tralvo {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Keys(const std::vector<Word>& words) {
  std::vector<std::string> keys;
  keys.reserve(words.size());
  for (const Word& w : words) keys.push_back(w.key);
  return keys;
}

// The index of the first word where `phrase` starts in `words`, or npos.
std::size_t FindPhrase(const std::vector<Word>& words, const std::vector<std::string>& phrase) {
  if (phrase.empty() || phrase.size() > words.size()) return std::string::npos;
  for (std::size_t i = 0; i + phrase.size() <= words.size(); ++i) {
    bool all = true;
    // Keys must follow one another in order, so "save as" matches "Save As" but not "As Save";
    // only the first place is returned.
    for (std::size_t j = 0; all && j < phrase.size(); ++j) all = words[i + j].key == phrase[j];
    if (all) return i;
  }
  return std::string::npos;
}

// The byte in the code page's text of a byte offset in its UTF-8 form.
std::size_t ByteOfUtf8Offset(std::string_view utf8, std::size_t offset) {
  // Counts lead bytes, that is characters, before offset, which equals the code-page byte when
  // each character is one byte there: in "né x", x is at UTF-8 offset 4, and the leads at 0, 1 and
  // 3 give 3.
  std::size_t chars = 0;
  for (std::size_t i = 0; i < offset && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++chars;
  return chars;
}

}  // namespace

std::shared_ptr<RulesFile> RulesFile::Load(const std::string& path, std::string& error) {
  std::string bytes;
  int err = 0;
  if (!ReadFileBytes(path, bytes, err)) {
    error = path + ": cannot read: " + ReadErrorText(path, err);
    return nullptr;
  }
  auto rules = FromText(bytes, error);
  // Puts the path in front of FromText's "line N: ..." message.
  if (!rules) error = path + ": " + error;
  return rules;
}

std::shared_ptr<RulesFile> RulesFile::FromText(std::string_view text, std::string& error) {
  auto rules = std::make_shared<RulesFile>();
  // A UTF-8 byte order mark is skipped so it does not become part of the first rule.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  std::size_t at = 0;
  const auto phrase = [](std::string_view s) {
    Phrase p{std::string(s), Keys(SplitWords(s))};
    return p;
  };
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(at, end - at));
    at = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line's 1-based
    // place in the file.
    ++number;
    const auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return nullptr;
    };
    if (line.empty() || line.front() == '#') continue;
    const auto keyword = [&](std::string_view k) {
      // A keyword counts only in lower case and only with text after it; a bare "forbid:" falls to
      // the plain rule below and forbids the word "forbid".
      if (line.size() <= k.size() || line.substr(0, k.size()) != k) return false;
      return true;
    };
    if (keyword("forbid:")) {
      Phrase p = phrase(Trim(line.substr(7)));
      if (p.keys.empty()) return fail("forbid: needs a word or phrase");
      rules->forbidden_.push_back(std::move(p));
    } else if (keyword("require:")) {
      const std::string_view rest = Trim(line.substr(8));
      const std::size_t arrow = rest.find("=>");
      Required r;
      // Without "=>", substr(0, npos) takes the whole rest and the target is the source: "require:
      // OK" keeps "OK", and "require: file => Datei" needs "Datei" wherever the original has
      // "file".
      r.source = phrase(Trim(rest.substr(0, arrow)));
      r.target = arrow == std::string_view::npos ? r.source : phrase(Trim(rest.substr(arrow + 2)));
      if (r.source.keys.empty() || r.target.keys.empty()) return fail("require: needs WORD or SOURCE => TARGET");
      rules->required_.push_back(std::move(r));
    } else if (keyword("regex:")) {
      std::string_view rest = Trim(line.substr(6));
      if (rest.empty() || rest.front() != '/') return fail("regex: needs /EXPRESSION/ and a message");
      // The last "/" on the line closes the expression: "/colou?r/i Use color" gives the
      // expression "colou?r", the flag i and the message "Use color".
      const std::size_t close = rest.rfind('/');
      if (close == 0) return fail("regex: the expression has no closing /");
      const std::string expression(rest.substr(1, close - 1));
      rest.remove_prefix(close + 1);
      auto flags = std::regex::ECMAScript;
      // Letters right after the closing "/" are flags, so a message must be set off by a blank, or
      // its first letter is read as an unknown flag.
      while (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front()))) {
        if (rest.front() != 'i') return fail(std::string("regex: unknown flag ") + rest.front() + " (only i)");
        flags |= std::regex::icase;
        rest.remove_prefix(1);
      }
      Pattern p;
      p.text = expression;
      p.message = std::string(Trim(rest));
      // std::regex throws on a bad expression; it becomes this line's error instead of leaving
      // FromText.
      try {
        p.re = std::regex(expression, flags);
      } catch (const std::regex_error& e) {
        return fail("regex: /" + expression + "/ is not a valid expression (" + e.what() + ")");
      }
      rules->patterns_.push_back(std::move(p));
    } else {
      // Punctuation drops out in SplitWords, so "Save as..." forbids the words "save" "as".
      Phrase p = phrase(line);
      if (p.keys.empty()) return fail("a rule needs a word (or forbid:, require:, regex:)");
      rules->forbidden_.push_back(std::move(p));
    }
  }
  return rules;
}

std::vector<RulesFile::Violation> RulesFile::Check(const CodePage& page, std::string_view original,
                                                   std::string_view translation) const {
  std::vector<Violation> out;
  // The entry is converted to UTF-8: the rules are UTF-8.
  const std::string t = page.ToUtf8(translation);
  const std::vector<Word> tw = SplitWords(t);
  // Each forbidden phrase is reported once, at its first place.
  for (const Phrase& p : forbidden_) {
    const std::size_t i = FindPhrase(tw, p.keys);
    if (i != std::string::npos)
      out.push_back({ByteOfUtf8Offset(t, tw[i].begin), "\"" + p.text + "\" is a forbidden word (rules file)"});
  }
  // The original is converted and split only when some require rule needs it; such a violation has
  // no place in the translation, so it is reported at 0.
  if (!required_.empty()) {
    const std::vector<Word> ow = SplitWords(page.ToUtf8(original));
    for (const Required& r : required_)
      if (FindPhrase(ow, r.source.keys) != std::string::npos && FindPhrase(tw, r.target.keys) == std::string::npos)
        out.push_back({0, r.source.text == r.target.text
                              ? "the original has \"" + r.source.text + "\", which must stay in the translation (rules file)"
                              : "the original has \"" + r.source.text + "\": the translation must have \"" +
                                    r.target.text + "\" (rules file)"});
  }
  for (const Pattern& p : patterns_) {
    std::smatch m;
    // Only the first match of each expression is reported, and the search runs on the UTF-8 bytes.
    if (std::regex_search(t, m, p.re))
      out.push_back({ByteOfUtf8Offset(t, static_cast<std::size_t>(m.position(0))),
                     p.message.empty() ? "matches /" + p.text + "/ (rules file)" : p.message});
  }
  return out;
}

}  // namespace tralvo
