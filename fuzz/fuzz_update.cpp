// Any translation, new original and previous original given to the update
// and to the comparison of originals. The update must keep its promises:
// the result passes the module check whenever the new original does, every
// entry the translation had translated keeps its text, and the text handed
// over in pieces is the whole text.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "update/entry_layout.h"
#include "update/original_diff.h"
#include "update/translation_update.h"

namespace {

// The text of an ID's first entry; nullopt without one.
std::optional<std::string> Joined(const tralvo::EntryLayout& layout, std::string_view id) {
  const int at = layout.First(id);
  if (at < 0) return std::nullopt;
  return tralvo::JoinedEntryText(layout, layout.entries[static_cast<std::size_t>(at)]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Parts(data, size, 3);
  const std::string_view translation = parts[0];
  const std::string_view newOriginal = parts.size() > 1 ? parts[1] : std::string_view();
  const std::optional<std::string_view> previous =
      parts.size() > 2 ? std::optional<std::string_view>(parts[2]) : std::nullopt;

  const tralvo::UpdateResult r = tralvo::UpdateTranslation(tralvo::DefaultCodePage(), translation, newOriginal, previous);
  std::string pieces;
  const tralvo::UpdateSummary summary = tralvo::UpdateTranslationInto(tralvo::DefaultCodePage(),
      translation, newOriginal, previous, [&pieces](std::string_view piece) { pieces += piece; });
  FUZZ_CHECK(pieces == r.text);
  FUZZ_CHECK(summary == r.summary);

  const tralvo::ProductIdentity product;
  if (tralvo::CheckSourceModule("x", newOriginal, product, tralvo::DefaultCodePage()).ok) FUZZ_CHECK(tralvo::CheckSourceModule("x", r.text, product, tralvo::DefaultCodePage()).ok);

  // Every entry the new original still has keeps the translator's text (or,
  // still holding the previous original's text, takes the new one).
  const auto tr = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), translation), nw = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), newOriginal),
             out = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), r.text);
  std::optional<tralvo::EntryLayout> old;
  if (previous) old = tralvo::LayoutOfSource(tralvo::DefaultCodePage(), *previous);
  std::set<std::string> seen;
  for (const tralvo::EntrySpan& e : tr.entries) {
    if (e.occurrence != 0 || nw.First(e.id) < 0) continue;
    if (tralvo::EqualsNoCase(tralvo::DefaultCodePage(), e.id, "TargetProduct") || tralvo::EqualsNoCase(tralvo::DefaultCodePage(), e.id, "TargetVersion")) continue;
    // A readme of the new original that holds other entries than the
    // translation's comes in whole (the translator's goes to the removed section).
    if (tralvo::EqualsNoCase(tralvo::DefaultCodePage(), e.id, "README") && Joined(out, e.id) == Joined(nw, e.id)) continue;
    const std::optional<std::string> mine = Joined(tr, e.id);
    const bool untranslated = old && mine == Joined(*old, e.id) && mine != Joined(nw, e.id);
    const auto expected = untranslated ? Joined(nw, e.id) : mine;
    if (Joined(out, e.id) != expected && std::getenv("FUZZ_VERBOSE"))
      std::fprintf(stderr, "[%.*s] translation \"%s\" new \"%s\" result \"%s\"\n", static_cast<int>(e.id.size()),
                   e.id.data(), mine->c_str(), Joined(nw, e.id)->c_str(), Joined(out, e.id).value_or("(none)").c_str());
    FUZZ_CHECK(Joined(out, e.id) == expected);
  }

  // An original compared with itself has no changes; with another, every
  // change names an ID of the side it comes from.
  FUZZ_CHECK(tralvo::CompareOriginals(tralvo::DefaultCodePage(), newOriginal, newOriginal).empty());
  for (const auto& c : tralvo::CompareOriginals(tralvo::DefaultCodePage(), translation, newOriginal)) {
    using Kind = tralvo::OriginalChange::Kind;
    FUZZ_CHECK(c.kind == Kind::Removed ? tr.First(c.id) >= 0 : nw.First(c.id) >= 0);
  }
  return 0;
}
