// The consistency check of TranslationChecks: the same original translated
// differently in one file (a warning on each entry of the group), the same
// translation given to different originals (a note).
#include <algorithm>
#include <map>
#include <utility>

#include "checks/translation_checks.h"

namespace tralvo {
namespace {

// Caps the names in one message: entry ids over all the ways in OriginalGroupMessage, and
// originals in TranslationGroupMessage.
constexpr std::size_t kListed = 10;  // occurrences named in one message

// FNV-1a over the text with letter case and the accelerator "&" left out.
std::uint64_t HashOn(std::uint64_t h, const CodePage& page, std::string_view text) {
  for (char c : text) {
    if (c == '&') continue;
    h ^= page.Lower(static_cast<unsigned char>(c));
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

// Joins the entry's text lines with "\n", from the translation or, when original is set, from the
// original's matching segment; the result is used only in the message texts.
std::string TranslationChecks::EntryText(const Entry& e, bool original) const {
  Segment seg = SegOf(e);
  const LineTable* lines = &lines_;
  if (original) {
    seg = OriginalSegment(static_cast<int>(OriginalFirst(seg.key)) - 1);
    lines = &originalLines_;
  }
  const auto [first, end] = TextLineRange(options_.Page(), *lines, seg);
  std::string text;
  for (int i = first; i < end; ++i) {
    if (i > first) text += '\n';
    text += (*lines)[static_cast<std::size_t>(i)];
  }
  return text;
}

TranslationChecks::TextKeys TranslationChecks::KeysOf(const Entry& e) const {
  TextKeys k;
  // An empty TextKeys has in false, which FileKeys reads as "take no part in any group".
  if (!e.isEntry || !ReadsOriginal(e) || !e.translated || !options_.Enabled("consistency")) return k;
  const CodePage& page = options_.Page();
  const std::string_view id = KeyOf(e);
  // Menus are lists of items and help pages are pages: only plain texts compare.
  if (IsMenuSection(page, id) || SameId(page, id, "?MENU") || IdStartsWith(page, id, "HH:") || SameId(page, id, "README"))
    return k;
  // Hashed from the lines where they stand: no copy of the texts.
  const auto keyOf = [&page](const LineTable& lines, const Segment& seg, bool* blank) {
    const auto [first, end] = TextLineRange(page, lines, seg);
    std::uint64_t h = 1469598103934665603ull;
    for (int i = first; i < end; ++i) {
      if (i > first) h = HashOn(h, page, "\n");
      const std::string_view l = lines[static_cast<std::size_t>(i)];
      if (blank && l.find_first_not_of(" \t&") != std::string_view::npos) *blank = false;
      h = HashOn(h, page, l);
    }
    // A hash of 0 is turned into 1, so a key is never 0.
    return h ? h : 1;
  };
  bool blank = true;
  const Segment o = OriginalSegment(static_cast<int>(OriginalFirst(id)) - 1);
  k.original = keyOf(originalLines_, o, &blank);
  // An original with nothing to read forms no group, and the translation is not hashed.
  if (blank) return k;
  k.translation = keyOf(lines_, SegOf(e), nullptr);
  k.in = true;
  return k;
}

// Takes the keys prepared in pendingKeys_ for this entry and links the entry into two lists, one
// per key. byOriginal_ and byTranslation_ hold each list's head; nextOriginal and nextTranslation
// chain the rest. The keys are appended to the given vectors, so the caller knows which groups
// changed.
void TranslationChecks::FileKeys(const Entry& e, std::vector<std::uint64_t>* originals,
                                 std::vector<std::uint64_t>* translations) {
  // The side tables grow to the arena's size, so every entry index has a slot.
  if (textKeys_.size() < arena_.size()) textKeys_.resize(arena_.size());
  if (pendingKeys_.size() < arena_.size()) pendingKeys_.resize(arena_.size());
  TextKeys& k = textKeys_[e.index];
  k = pendingKeys_[e.index];
  if (!k.in) return;
  // At the head of each list.
  auto o = byOriginal_.try_emplace(k.original, e.index);
  // A new key starts a list of one. Otherwise the entry becomes the head and points to the old
  // one: filing 3 and then 7 under key k leaves byOriginal_[k] = 7 and 7's next = 3.
  k.nextOriginal = o.second ? kNone : std::exchange(o.first->second, e.index);
  auto t = byTranslation_.try_emplace(k.translation, e.index);
  k.nextTranslation = t.second ? kNone : std::exchange(t.first->second, e.index);
  if (originals) originals->push_back(k.original);
  if (translations) translations->push_back(k.translation);
}

// The reverse of FileKeys: removes the entry from both lists, reports both keys to the caller,
// then clears its slot so in is false.
void TranslationChecks::UnfileKeys(const Entry& e, std::vector<std::uint64_t>* originals,
                                   std::vector<std::uint64_t>* translations) {
  if (e.index >= textKeys_.size() || !textKeys_[e.index].in) return;
  TextKeys& k = textKeys_[e.index];
  // The pointer to a member picks which link the walk follows, so one lambda serves both lists.
  const auto unlink = [this, &e](std::unordered_map<std::uint64_t, std::uint32_t>& map, std::uint64_t key,
                                 std::uint32_t TextKeys::*next) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    // At the head, the map moves to the next entry, or the key is erased when none is left.
    if (it->second == e.index) {
      const std::uint32_t after = textKeys_[e.index].*next;
      if (after == kNone) map.erase(it);
      else it->second = after;
      return;
    }
    // Otherwise the walk looks for the entry's predecessor and links it past the entry.
    for (std::uint32_t i = it->second; i != kNone; i = textKeys_[i].*next)
      if (textKeys_[i].*next == e.index) {
        textKeys_[i].*next = textKeys_[e.index].*next;
        return;
      }
  };
  unlink(byOriginal_, k.original, &TextKeys::nextOriginal);
  unlink(byTranslation_, k.translation, &TextKeys::nextTranslation);
  if (originals) originals->push_back(k.original);
  if (translations) translations->push_back(k.translation);
  k = {};
}

std::vector<std::uint32_t> TranslationChecks::Members(bool original, std::uint64_t key) const {
  std::vector<std::uint32_t> out;
  const auto& map = original ? byOriginal_ : byTranslation_;
  const auto it = map.find(key);
  if (it == map.end()) return out;
  // Members come back newest-filed first, which is why both message builders sort them by line.
  for (std::uint32_t i = it->second; i != kNone;
       i = original ? textKeys_[i].nextOriginal : textKeys_[i].nextTranslation)
    out.push_back(i);
  return out;
}

bool TranslationChecks::Grouped(bool original, std::uint64_t key) const {
  const auto& map = original ? byOriginal_ : byTranslation_;
  const auto it = map.find(key);
  if (it == map.end()) return false;
  // True when the list has at least two entries: the cheap test before a message is built.
  return (original ? textKeys_[it->second].nextOriginal : textKeys_[it->second].nextTranslation) != kNone;
}

// Warns when one original has at least two different translations in the file. The same
// translation repeated is no finding.
std::string TranslationChecks::OriginalGroupMessage(std::uint64_t key) const {
  if (!Grouped(true, key)) return {};
  // The translations in the order they first appear, each with its entries.
  std::vector<std::uint32_t> members = Members(true, key);
  // Sorted by where entries start, so the ways and their entries appear in file order.
  std::sort(members.begin(), members.end(), [this](std::uint32_t a, std::uint32_t b) { return arena_[a].start < arena_[b].start; });
  std::vector<std::pair<std::uint64_t, std::vector<std::uint32_t>>> ways;
  for (std::uint32_t m : members) {
    const std::uint64_t t = textKeys_[m].translation;
    auto w = std::find_if(ways.begin(), ways.end(), [t](const auto& p) { return p.first == t; });
    if (w == ways.end()) ways.push_back({t, {m}});
    else w->second.push_back(m);
  }
  if (ways.size() < 2) return {};
  // The texts quoted are those of each group's first entry, so differences of case or '&' that the
  // hash ignores are shown as that entry has them.
  std::string message = "\"" + EntryText(arena_[members.front()], true) + "\" is translated " +
                        std::to_string(ways.size()) + " ways in this file:";
  std::size_t named = 0;
  for (std::size_t w = 0; w < ways.size(); ++w) {
    message += (w ? "; \"" : " \"") + EntryText(arena_[ways[w].second.front()], false) + "\" in";
    for (std::size_t i = 0; i < ways[w].second.size(); ++i) {
      // named counts entry ids across all ways. On the eleventh, " ..." is written and the rest of
      // that way's entries are skipped.
      if (named++ == kListed) {
        message += " ...";
        break;
      }
      message += (i ? ", [" : " [") + std::string(KeyOf(arena_[ways[w].second[i]])) + "]";
    }
  }
  return message;
}

// Notes a translation that at least two different originals share. Entries with one original count
// once, by their first entry in the file.
std::string TranslationChecks::TranslationGroupMessage(std::uint64_t key) const {
  if (!Grouped(false, key)) return {};
  std::vector<std::uint32_t> members = Members(false, key);
  std::sort(members.begin(), members.end(), [this](std::uint32_t a, std::uint32_t b) { return arena_[a].start < arena_[b].start; });
  std::vector<std::uint32_t> originals;  // one entry of each original
  for (std::uint32_t m : members)
    if (std::none_of(originals.begin(), originals.end(),
                     [&](std::uint32_t o) { return textKeys_[o].original == textKeys_[m].original; }))
      originals.push_back(m);
  if (originals.size() < 2) return {};
  std::string message = "the translation \"" + EntryText(arena_[members.front()], false) + "\" is given to " +
                        std::to_string(originals.size()) + " different originals:";
  for (std::size_t i = 0; i < originals.size(); ++i) {
    // At most kListed originals are named, each with the id of its first entry.
    if (i == kListed) {
      message += " ...";
      break;
    }
    message += (i ? "; \"" : " \"") + EntryText(arena_[originals[i]], true) + "\" in [" +
               std::string(KeyOf(arena_[originals[i]])) + "]";
  }
  return message;
}

// Removes the entry's old consistency findings, then adds a warning for its original's group and a
// note for its translation's group. messages caches each group's text by key, so a group's message
// is built once and shared by all its entries.
void TranslationChecks::ApplyConsistency(Entry& e, GroupMessages& messages) {
  if (e.findings) {
    auto& f = *e.findings;
    // Removed first, so running the check again does not duplicate findings, and an entry whose
    // group broke up loses its old finding.
    f.erase(std::remove_if(f.begin(), f.end(), [](const Finding& x) { return x.check == "consistency"; }), f.end());
    if (f.empty() && !e.HasNote()) e.findings.reset();
  }
  if (e.index >= textKeys_.size() || !textKeys_[e.index].in) return;
  const TextKeys& k = textKeys_[e.index];
  auto o = messages.originals.find(k.original);
  // Empty messages are cached too, so a key that forms no group is not looked at again.
  if (o == messages.originals.end()) o = messages.originals.emplace(k.original, OriginalGroupMessage(k.original)).first;
  auto t = messages.translations.find(k.translation);
  if (t == messages.translations.end())
    t = messages.translations.emplace(k.translation, TranslationGroupMessage(k.translation)).first;
  std::string warning = o->second, note = t->second;
  if (warning.empty() && note.empty()) return;
  // The ignore mark is checked after the cache is filled, so the group is still reported on its
  // other entries.
  if (MarksAbove(lines_, e.start).Ignores("consistency")) return;
  const Segment seg = SegOf(e);
  const int firstText = TextLineRange(options_.Page(), lines_, seg).first;
  const int line = firstText - e.start - 1 + 1;  // relative, as the kept findings are
  if (!e.findings) e.findings = std::make_unique<std::vector<Finding>>();
  // The check's entry is looked up once and kept for every later call.
  static const CheckInfo* const info = FindCheck("consistency");
  if (!warning.empty())
    e.findings->push_back(Finding{info->name, Severity::Warning, line, 1, std::move(warning), std::string(seg.key), false});
  if (!note.empty())
    e.findings->push_back(Finding{info->name, Severity::Note, line, 1, std::move(note), std::string(seg.key), false});
}

}  // namespace tralvo
