/*
 * Builds an unchanging in-memory index of one language's translation units and answers fuzzy
 * lookups on it. Index::Build streams units from the Memory into FromUnits. FromUnits tokenizes
 * each original into interned token numbers, packs every string into one buffer and lays out one
 * postings slice per folded token. Query::Best tokenizes the original the same way and gathers
 * candidates from the rarest tokens' postings. It then sorts them into buckets by the best percent
 * they could reach, and runs EditCost only from the highest bucket down until the kept results can
 * no longer improve. Its scratch arrays are back to zeros and empty at the end of every call.
 */
#include "tm/tm_index.h"

#include <algorithm>

namespace tralvo::tm {
namespace {

// Case-blind for ASCII letters only: "Abc" equals "aBC", but every other byte must match exactly.
bool SameIdNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const Index> Index::Build(Memory& memory, const std::string& language, std::string& error,
                                          const std::atomic<bool>* cancel) {
  std::vector<Unit> units;
  std::int64_t count = 0;
  // Counting first lets the vector reserve once. A failed count returns nullptr with the error
  // Memory set.
  if (!memory.CountUnits(language, count, error)) return nullptr;
  units.reserve(static_cast<std::size_t>(count));
  bool cancelled = false;
  if (!memory.ForEachUnit(language,
                          [&](Unit& u) {
                            // The flag is read only when the size is a multiple of 1024, including
                            // before the first unit. Once it is seen set, cancelled makes Build
                            // return nullptr whatever ForEachUnit reports.
                            if (cancel && (units.size() & 1023) == 0 && cancel->load(std::memory_order_relaxed)) {
                              cancelled = true;
                              return false;
                            }
                            units.push_back(std::move(u));
                            return true;
                          },
                          error))
    return nullptr;
  if (cancelled) return nullptr;
  return FromUnits(std::move(units));
}

std::shared_ptr<const Index> Index::FromUnits(std::vector<Unit> units) {
  auto index = std::make_shared<Index>();
  Index& ix = *index;
  const std::size_t n = units.size();
  ix.tokenStart_.reserve(n + 1);
  ix.time_.reserve(n);
  ix.unitId_.reserve(n);
  ix.strings_.reserve(n);
  // The leading 0 gives n + 1 entries, so the tokens of unit u always sit in tokenStart_[u] ..
  // tokenStart_[u + 1].
  ix.tokenStart_.push_back(0);
  // Numbers are given in first-seen order. try_emplace inserts the current size only for a new
  // text, so the first text gets 0, the next 1, and a repeat keeps its number. Folded and exact
  // texts share one numbering.
  const auto intern = [&ix](const std::string& text) {
    const auto [it, added] = ix.vocabulary_.try_emplace(text, static_cast<std::uint32_t>(ix.vocabulary_.size()));
    return it->second;
  };
  for (std::size_t u = 0; u < n; ++u) {
    const Unit& unit = units[u];
    int weight = 0;
    for (const Token& t : Tokenize(unit.original)) {
      const std::uint32_t folded = intern(t.folded);
      // An exact form equal to its folded form reuses that number without a second lookup.
      const std::uint32_t exact = t.exact == t.folded ? folded : intern(t.exact);
      // The punctuation mark goes only on the exact number, so folded numbers stay valid indexes
      // into postingStart_.
      ix.tokens_.push_back({folded, exact | (t.kind == TokenKind::kPunctuation ? kLightToken : 0u)});
      weight += Weight(t);
    }
    ix.tokenStart_.push_back(static_cast<std::uint32_t>(ix.tokens_.size()));
    // The total saturates to fit uint16_t: for example, a weight of 70000 is stored as 65535.
    ix.weight_.push_back(static_cast<std::uint16_t>(std::min(weight, 0xFFFF)));
    ix.time_.push_back(unit.time);
    // A unit with id 0 gets its 1-based position instead, which the tie-break in Best compares.
    ix.unitId_.push_back(unit.id ? unit.id : static_cast<std::int64_t>(u + 1));
    Strings s;
    // The four strings go back to back into text_, and five offsets bound them. For example,
    // textId "A" then original "bc" at the start of text_ give textId 0, original 1 and
    // translation 3.
    s.textId = static_cast<std::uint32_t>(ix.text_.size());
    ix.text_ += unit.textId;
    s.original = static_cast<std::uint32_t>(ix.text_.size());
    ix.text_ += unit.original;
    s.translation = static_cast<std::uint32_t>(ix.text_.size());
    ix.text_ += unit.translation;
    s.language = static_cast<std::uint32_t>(ix.text_.size());
    ix.text_ += unit.language;
    s.end = static_cast<std::uint32_t>(ix.text_.size());
    ix.strings_.push_back(s);
    // The strings are kept here; the unit's own copy can go.
    units[u] = Unit();
  }
  // The inverted index: each unit once under each of its folded tokens.
  const std::size_t vocabularySize = ix.vocabulary_.size();
  // Counting sort: each token's unit count goes into slot t + 1 first, and the prefix sum below
  // turns slot t into the start of token t's slice.
  ix.postingStart_.assign(vocabularySize + 1, 0);
  std::vector<std::uint32_t> unique;
  // Sorting and deduplicating means a word repeated in one original lists that unit only once.
  const auto uniqueTokens = [&ix, &unique](std::size_t u) {
    unique.clear();
    for (std::uint32_t i = ix.tokenStart_[u]; i < ix.tokenStart_[u + 1]; ++i) unique.push_back(ix.tokens_[i].folded);
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  };
  for (std::size_t u = 0; u < n; ++u) {
    uniqueTokens(u);
    for (const std::uint32_t t : unique) ++ix.postingStart_[t + 1];
  }
  // For example, counts [0, 2, 1, 3] for three tokens become [0, 2, 3, 6].
  for (std::size_t t = 0; t < vocabularySize; ++t) ix.postingStart_[t + 1] += ix.postingStart_[t];
  ix.postings_.resize(ix.postingStart_.back());
  // fill is the next free slot per token. Units are visited in order, so each slice lists unit
  // numbers in ascending order.
  std::vector<std::uint32_t> fill(ix.postingStart_.begin(), ix.postingStart_.end() - 1);
  for (std::size_t u = 0; u < n; ++u) {
    uniqueTokens(u);
    for (const std::uint32_t t : unique) ix.postings_[fill[t]++] = static_cast<std::uint32_t>(u);
  }
  return index;
}

// There are 101 buckets, one for each bound from 0 to 100 percent.
Query::Query(std::shared_ptr<const Index> index, std::size_t shortList)
    : index_(std::move(index)), shortList_(shortList), buckets_(101) {}

std::vector<Suggestion> Query::Best(std::string_view original, std::string_view textId, int count, int minPercent) {
  std::vector<Suggestion> out;
  if (!index_ || count <= 0) return out;
  const Index& ix = *index_;
  // Clamping keeps minPercent out of zero for the divisions below and keeps bucket indexes in
  // range.
  minPercent = std::clamp(minPercent, 1, 100);
  const std::vector<Token> tokens = Tokenize(original);
  const int n = static_cast<int>(tokens.size());
  if (n == 0 || ix.Size() == 0) return out;
  // counts_ is all zeros between calls because every touched entry is reset below. It is resized
  // only when the index size changes.
  if (counts_.size() != ix.Size()) counts_.assign(ix.Size(), 0);

  // The query's tokens by number; one unknown to the index gets a number
  // of its own that no unit holds.
  std::vector<TokenId> q;
  q.reserve(tokens.size());
  // Unknown tokens get numbers counting down from the top of the range. Each such number is at
  // least vocabularySize, so the scans below skip it.
  std::uint32_t freshFolded = 0xFFFFFFFFu, freshExact = 0x7FFFFFFFu;
  const auto find = [&ix](const std::string& text, std::uint32_t& fresh) {
    const auto it = ix.vocabulary_.find(text);
    return it != ix.vocabulary_.end() ? it->second : fresh--;
  };
  for (const Token& t : tokens) {
    const std::uint32_t folded = find(t.folded, freshFolded);
    // The folded < kLightToken test keeps a fresh folded number out of the exact field; the exact
    // text then gets its own lookup.
    const std::uint32_t exact = t.exact == t.folded && folded < kLightToken ? folded : find(t.exact, freshExact);
    q.push_back({folded, exact | (t.kind == TokenKind::kPunctuation ? kLightToken : 0u)});
  }
  const int queryWeight = TotalWeight(q.data(), n);
  const std::size_t vocabularySize = ix.postingStart_.size() - 1;
  // Distinct tokens with the most they can add to the weight in common.
  struct Distinct {
    std::uint32_t folded;
    int weight;
    std::uint32_t frequency;
  };
  std::vector<Distinct> distinct;
  for (const TokenId& t : q) {
    const auto it = std::find_if(distinct.begin(), distinct.end(), [&t](const Distinct& d) { return d.folded == t.folded; });
    if (it != distinct.end()) it->weight += Weight(t);
    else
      distinct.push_back({t.folded, Weight(t),
                          t.folded < vocabularySize ? ix.postingStart_[t.folded + 1] - ix.postingStart_[t.folded] : 0u});
  }
  // Rarest first, so that the gathering loop reads the shortest lists.
  std::sort(distinct.begin(), distinct.end(),
            [](const Distinct& a, const Distinct& b) { return a.frequency < b.frequency; });

  // A unit that reaches minPercent has at least `needed` weight in common
  // with the query, so it holds one of the rarest tokens until what is left
  // weighs less than that: only their lists are read.
  const int needed = (minPercent * queryWeight + 99) / 100;
  // The query weight still held by tokens whose lists have not been read.
  int unscanned = queryWeight;
  std::size_t scanned = 0;
  // A unit much lighter or heavier than the query cannot reach minPercent.
  const int lightest = (queryWeight * minPercent + 99) / 100;
  const int heaviestAllowed = queryWeight * 100 / minPercent;
  // The loop stops once the unread weight is below needed, because a unit holding none of the read
  // tokens can share no more than that. With weights 3, 3, 4 and needed 5, unscanned falls 10 to 7
  // to 4, so two lists are read.
  while (scanned < distinct.size() && unscanned >= needed) {
    const Distinct& d = distinct[scanned++];
    unscanned -= d.weight;
    if (d.folded >= vocabularySize) continue;
    for (std::uint32_t i = ix.postingStart_[d.folded]; i < ix.postingStart_[d.folded + 1]; ++i) {
      const std::uint32_t u = ix.postings_[i];
      // On a unit's first hit it passes the weight filter, then joins touched_ so its counter is
      // reset later. A unit that fails the filter stays at zero and is checked again on each list.
      if (counts_[u] == 0) {
        const int unitWeight = ix.weight_[u];
        if (unitWeight < lightest || unitWeight > heaviestAllowed) continue;
        touched_.push_back(u);
      }
      counts_[u] = static_cast<std::uint16_t>(std::min(0xFFFF, counts_[u] + d.weight));
    }
  }
  // The lists of the other tokens, short enough, only add to the candidates'
  // counts, so that their bounds are near the score (what is left unread is
  // counted as shared).
  const std::size_t shortList = shortList_ ? shortList_ : std::max<std::size_t>(20000, ix.Size() / 8);
  // Since distinct is sorted by frequency, the first list longer than shortList ends this pass;
  // its weight and the rest stay in unscanned.
  for (; scanned < distinct.size() && distinct[scanned].frequency <= shortList; ++scanned) {
    const Distinct& d = distinct[scanned];
    unscanned -= d.weight;
    if (d.folded >= vocabularySize) continue;
    for (std::uint32_t i = ix.postingStart_[d.folded]; i < ix.postingStart_[d.folded + 1]; ++i) {
      const std::uint32_t u = ix.postings_[i];
      // This pass adds only to existing candidates; it never creates new ones.
      if (counts_[u] != 0) counts_[u] = static_cast<std::uint16_t>(std::min(0xFFFF, counts_[u] + d.weight));
    }
  }
  // Each candidate by the best score it could reach.
  for (const std::uint32_t u : touched_) {
    const int unitWeight = ix.weight_[u];
    const int heaviest = std::max(queryWeight, unitWeight);
    // The most weight the unit could share: what was counted plus all unread weight, capped by
    // both totals.
    const int shared = std::min({counts_[u] + unscanned, queryWeight, unitWeight});
    // The reset here keeps counts_ zero for the next call.
    counts_[u] = 0;
    // For example, shared 8 and heaviest 10 give bucket 80. Both weights zero give 100.
    const int bound = heaviest ? 100 * shared / heaviest : 100;
    if (bound >= minPercent) buckets_[bound].push_back(u);
  }
  touched_.clear();

  struct Found {
    int percent;
    std::uint32_t unit;
  };
  std::vector<Found> best;
  // Ranked by higher percent, then newer time, then higher unit id.
  const auto better = [&ix](const Found& a, const Found& b) {
    if (a.percent != b.percent) return a.percent > b.percent;
    if (ix.time_[a.unit] != ix.time_[b.unit]) return ix.time_[a.unit] > ix.time_[b.unit];
    return ix.unitId_[a.unit] > ix.unitId_[b.unit];
  };
  // The parts are 0 textId, 1 original, 2 translation and 3 language, each read between
  // consecutive offsets.
  const auto textOf = [&ix](std::uint32_t u, int part) {
    const Index::Strings& s = ix.strings_[u];
    const std::uint32_t bounds[] = {s.textId, s.original, s.translation, s.language, s.end};
    return std::string_view(ix.text_).substr(bounds[part], bounds[part + 1] - bounds[part]);
  };
  const auto sameUnitText = [&textOf](std::uint32_t a, std::uint32_t b) {
    return textOf(a, 1) == textOf(b, 1) && textOf(a, 2) == textOf(b, 2);
  };
  bool done = false;
  // Once best is full and the bound drops below its worst percent, nothing later can enter. The
  // remaining buckets are still cleared so the next call starts empty.
  for (int bound = 100; bound >= minPercent; --bound) {
    std::vector<std::uint32_t>& bucket = buckets_[bound];
    if (!done && static_cast<int>(best.size()) == count && bound < best.back().percent) done = true;
    if (!done) {
      for (const std::uint32_t u : bucket) {
        // Once full, a candidate must at least equal the worst kept percent.
        const int floor = static_cast<int>(best.size()) == count ? std::max(minPercent, best.back().percent)
                                                                 : minPercent;
        const int m = static_cast<int>(ix.tokenStart_[u + 1] - ix.tokenStart_[u]);
        const int heaviest = std::max(queryWeight, static_cast<int>(ix.weight_[u]));
        // This is the largest edit cost that can still reach floor. For example, heaviest 20 at
        // floor 80 gives limit 4.
        const int limit = heaviest * (100 - floor) / 100;
        const int cost = EditCost(q.data(), n, ix.tokens_.data() + ix.tokenStart_[u], m, limit);
        if (cost > limit) continue;
        const Found f{PercentOfCost(cost, queryWeight, ix.weight_[u]), u};
        // The exact percent can still fall below floor even when the cost is within limit.
        if (f.percent < floor) continue;
        // One row for units of the same texts: the better of them.
        const auto twin = std::find_if(best.begin(), best.end(),
                                       [&](const Found& b) { return sameUnitText(b.unit, u); });
        if (twin != best.end()) {
          if (!better(f, *twin)) continue;
          best.erase(twin);
        }
        // upper_bound keeps best sorted and puts an equal-ranked newcomer after those already
        // kept.
        best.insert(std::upper_bound(best.begin(), best.end(), f, better), f);
        if (static_cast<int>(best.size()) > count) best.pop_back();
      }
    }
    bucket.clear();
  }

  for (const Found& f : best) {
    Suggestion s;
    s.percent = f.percent;
    s.original = textOf(f.unit, 1);
    s.storedTranslation = textOf(f.unit, 2);
    s.translation = AdaptTranslation(s.original, s.storedTranslation, original);
    s.textId = textOf(f.unit, 0);
    s.language = textOf(f.unit, 3);
    // Set only on a 100 % match whose ID equals the entry's without regard to ASCII case.
    s.sameTextId = f.percent == 100 && !textId.empty() && SameIdNoCase(s.textId, textId);
    s.time = ix.time_[f.unit];
    s.unitId = ix.unitId_[f.unit];
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace tralvo::tm
