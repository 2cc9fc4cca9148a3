// A glossary of a target language: the project's terms with their agreed
// translations, read from CSV (term,translation,note) or TBX. Everything
// in it is UTF-8; the texts matched against it are converted to UTF-8 from
// their document's code page by the callers (GlossaryMatcher does it for
// the checks).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "glossary/words.h"

namespace tralvo {

class CodePage;

struct GlossaryTerm {
  std::string term;
  std::vector<std::string> translations;
  std::string note;
};

class Glossary {
 public:
  // Reads a file: TBX when it starts as XML (or ends in .tbx), CSV
  // otherwise. targetLanguage chooses a TBX file's language ("" : the first
  // language other than the source's); the stemmers follow the languages.
  // Null with `error` naming the file and the problem.
  static std::shared_ptr<Glossary> Load(const std::string& path, std::string& error,
                                        std::string_view targetLanguage = {}, std::string_view sourceLanguage = "en");
  // The same from text; errors name the line ("line 3: ...").
  static std::shared_ptr<Glossary> FromCsv(std::string_view utf8, std::string& error,
                                           std::string_view targetLanguage = {}, std::string_view sourceLanguage = "en");
  static std::shared_ptr<Glossary> FromTbx(std::string_view xml, std::string& error,
                                           std::string_view targetLanguage = {}, std::string_view sourceLanguage = "en");
  // From terms at hand (the benchmarks and tests).
  static std::shared_ptr<Glossary> FromTerms(std::vector<GlossaryTerm> terms, std::string_view targetLanguage = {},
                                             std::string_view sourceLanguage = "en");

  const std::vector<GlossaryTerm>& Terms() const { return terms_; }
  const std::string& TargetLanguage() const { return target_.Language(); }
  const Stemmer& SourceStemmer() const { return source_; }
  const Stemmer& TargetStemmer() const { return target_; }

  // A term found in a UTF-8 text: the bytes of its words, [begin, end).
  struct Match {
    std::size_t term = 0;  // in Terms()
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  // The terms in a text, ignoring case and "&" and taking inflected forms
  // where the source language has a stemmer; in text order, the longest
  // term at each place, without overlaps.
  std::vector<Match> Find(std::string_view utf8) const;
  std::vector<Match> FindInWords(const std::vector<Word>& words) const;
  // Whether a text (its words stemmed with the target's stemmer) holds one
  // of the term's translations.
  bool HoldsTranslation(std::size_t term, const std::vector<std::string>& targetStems) const;

 private:
  Glossary(std::vector<GlossaryTerm> terms, std::string_view target, std::string_view source);
  std::vector<GlossaryTerm> terms_;
  Stemmer source_, target_;
  struct Key {
    std::size_t term;
    std::vector<std::string> stems;
  };
  std::unordered_map<std::string, std::vector<Key>> byFirstStem_;
  std::vector<std::vector<std::vector<std::string>>> translationStems_;  // per term, per translation
};

// The glossary check's view of an entry, in a document's code page: the
// terms of the original and whether the translation holds each.
struct TermFinding {
  std::size_t term;
  bool translated;  // the translation holds one of its translations
};
std::vector<TermFinding> CheckTerms(const Glossary& glossary, const CodePage& page, std::string_view original,
                                    std::string_view translation);

}  // namespace tralvo
