// Entries and words of a translation's progress: each Text-ID of the
// original once, its words counted in the original's text (Unicode word
// boundaries), in one of three states.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

class CodePage;

struct WordStats {
  struct Count {
    long long entries = 0;
    long long words = 0;
  };
  Count total;
  Count translated;    // translated and not marked for review
  Count untranslated;  // missing, empty or still the original's text
  Count review;        // marked for review by the translation update
};

// Both texts are bytes of `page`.
WordStats CountProgressWords(const CodePage& page, std::string_view original, std::string_view translation);

std::string WordStatsText(const WordStats& s);  // a few lines for people
std::string WordStatsJson(const WordStats& s);  // one object

}  // namespace tralvo
