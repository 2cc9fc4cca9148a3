// Generated LNG pairs for the translation memory's benchmarks: originals of
// UI-like texts (captions, hints, messages with placeholders and numbers)
// from a vocabulary with a Zipf-like spread, and translations made word by
// word, so that the right translation of any original is known.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tralvo::bench {

class TmTexts {
 public:
  explicit TmTexts(std::uint32_t seed, int vocabulary = 20000) : rng_(seed) {
    std::mt19937 words(12345);  // the same words in every generator
    const char* syllables[] = {"ka", "lo", "mi", "ne", "ru", "ta", "si", "po", "de", "fa", "gu", "ho",
                               "ji", "be", "vo", "ze", "an", "el", "is", "or", "ul", "st", "tr", "pl"};
    for (int i = 0; i < vocabulary; ++i) {
      std::string w;
      const int n = 1 + static_cast<int>(words() % 3);
      for (int k = 0; k < n; ++k) w += syllables[words() % 24];
      words_.push_back(w + std::to_string(i % 7 == 0 ? i % 10 : 0).substr(0, i % 7 == 0));
    }
    // Zipf-like: word k drawn with weight 1 / (k + 10).
    double sum = 0;
    for (int i = 0; i < vocabulary; ++i) cumulative_.push_back(sum += 1.0 / (i + 10));
  }

  const std::string& Word() {
    const double x = std::uniform_real_distribution<double>(0, cumulative_.back())(rng_);
    return words_[std::lower_bound(cumulative_.begin(), cumulative_.end(), x) - cumulative_.begin()];
  }
  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  // An original text: a caption, a hint or a message.
  std::string Original() {
    const int kind = Below(4);
    std::string s;
    const int words = kind == 0 ? 1 + Below(3) : 4 + Below(11);
    for (int i = 0; i < words; ++i) {
      if (i) s += ' ';
      std::string w = Word();
      if (i == 0) w[0] = static_cast<char>(w[0] - 32);
      if (kind == 0 && i == 0) w = "&" + w;
      s += w;
      if (kind >= 2 && Below(8) == 0) s += Below(2) ? " %s" : " %d";
      if (kind == 3 && Below(10) == 0) s += " " + std::to_string(Below(500));
    }
    if (kind == 0 && Below(3) == 0) s += "...";
    if (kind >= 2) s += Below(3) ? "." : "?";
    return s;
  }

  // The translation of any original: each word by its own rule.
  static std::string Translate(const std::string& original) {
    std::string out, word;
    const auto flush = [&out, &word] {
      if (word.empty()) return;
      std::string t(word.rbegin(), word.rend());
      bool upper = word[0] >= 'A' && word[0] <= 'Z';
      for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      t += "ix";
      if (upper) t[0] = static_cast<char>(t[0] - 32);
      out += t;
      word.clear();
    };
    for (std::size_t i = 0; i < original.size(); ++i) {
      const char c = original[i];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        word += c;
        continue;
      }
      if (c >= '0' && c <= '9' && !word.empty()) {
        word += c;
        continue;
      }
      flush();
      out += c;
      if (c == '%' && i + 1 < original.size()) out += original[++i];  // placeholders stay
    }
    flush();
    return out;
  }

  // A small change a programmer makes to a text.
  std::string Reword(const std::string& s) {
    std::vector<std::string> w;
    std::size_t start = 0;
    while (start <= s.size()) {
      const std::size_t end = s.find(' ', start);
      w.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (w.size() >= 4) {
      const std::size_t k = 1 + Below(static_cast<int>(w.size()) - 1);
      switch (Below(3)) {
        case 0: w[k] = Word(); break;                                            // a word replaced
        case 1: w.insert(w.begin() + static_cast<std::ptrdiff_t>(k), Word()); break;  // a word added
        default: w.erase(w.begin() + static_cast<std::ptrdiff_t>(k)); break;       // a word dropped
      }
      std::string out;
      for (std::size_t i = 0; i < w.size(); ++i) out += (i ? " " : "") + w[i];
      if (out == s) out += " " + Word();
      return out;
    }
    // A caption: punctuation or an accelerator changes.
    if (s.size() > 3 && s.compare(s.size() - 3, 3, "...") == 0) return s.substr(0, s.size() - 3) + ":";
    return s + "...";
  }

 private:
  std::mt19937 rng_;
  std::vector<std::string> words_;
  std::vector<double> cumulative_;
};

// An LNG file of entries ID_<first + i>.
inline std::string LngOf(const std::vector<std::string>& texts, int firstId) {
  std::string out = "\xA7" "BEGIN\r\n\r\n[TargetProduct]\r\nTralvo\r\n\r\n";
  for (std::size_t i = 0; i < texts.size(); ++i)
    out += "[ID_" + std::to_string(firstId + static_cast<int>(i)) + "]\r\n" + texts[i] + "\r\n\r\n";
  out += "\xA7" "END\r\n";
  return out;
}

}  // namespace tralvo::bench
