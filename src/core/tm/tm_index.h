// Fuzzy lookup in the translation memory: the units of one language held
// in memory as token lists with an inverted index, so that the best matches
// for an entry's original come back in a few milliseconds even from a
// million units.
//
// Threads: an Index never changes once built; share it (shared_ptr) between
// threads. A Query holds the scratch space of one lookup at a time: give
// each thread its own. Building reads the database and can take a second
// for a million units: do it on a worker and pass a cancel flag; a new
// Index replaces the old one when ready (after an import, say) while
// queries on the old one go on.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tm/tm_memory.h"
#include "tm/tm_text.h"

namespace tralvo::tm {

struct Suggestion {
  int percent = 0;
  bool sameTextId = false;   // a 100 % match filed under the entry's own Text-ID
  std::string translation;   // fitted to the entry's placeholders and numbers
  std::string storedTranslation;
  std::string original;
  std::string textId;
  std::string language;
  std::int64_t time = 0;
  std::int64_t unitId = 0;
};

class Index {
 public:
  // From the units of `language` in the memory; nullptr with a message on
  // a fault, or when *cancel became true.
  static std::shared_ptr<const Index> Build(Memory& memory, const std::string& language, std::string& error,
                                            const std::atomic<bool>* cancel = nullptr);
  static std::shared_ptr<const Index> FromUnits(std::vector<Unit> units);

  std::size_t Size() const { return time_.size(); }

 private:
  friend class Query;
  struct Strings {
    std::uint32_t textId, original, translation, language, end;
  };
  // Token text (folded or as written) -> number.
  std::unordered_map<std::string, std::uint32_t> vocabulary_;
  // Per unit: its tokens in tokens_[tokenStart_[u] .. tokenStart_[u + 1]).
  std::vector<std::uint32_t> tokenStart_;
  std::vector<TokenId> tokens_;
  std::vector<std::uint16_t> weight_;  // per unit: the total weight of its tokens
  // Per folded token number: the units holding it, in
  // postings_[postingStart_[t] .. postingStart_[t + 1]).
  std::vector<std::uint32_t> postingStart_;
  std::vector<std::uint32_t> postings_;
  std::vector<std::int64_t> time_, unitId_;
  std::vector<Strings> strings_;
  std::string text_;
};

class Query {
 public:
  // shortList: token lists up to this length are read in full even when
  // not needed to find the candidates (0: an eighth of the units, at least
  // 20,000); longer lists are only counted as shared.
  explicit Query(std::shared_ptr<const Index> index, std::size_t shortList = 0);
  // The best `count` units whose original resembles `original` (UTF-8) by
  // at least minPercent, best first; of equal scores the newest first, and
  // a unit of the same original and translation only once.
  std::vector<Suggestion> Best(std::string_view original, std::string_view textId = {}, int count = 5,
                               int minPercent = 50);
  const std::shared_ptr<const Index>& IndexInUse() const { return index_; }

 private:
  std::shared_ptr<const Index> index_;
  std::size_t shortList_;
  std::vector<std::uint16_t> counts_;
  std::vector<std::uint32_t> touched_;
  std::vector<std::vector<std::uint32_t>> buckets_;
};

}  // namespace tralvo::tm
