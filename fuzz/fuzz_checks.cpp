// Any original and translation through the checks, then an edit of the
// translation: the findings worked out edit by edit must be the findings of
// a full check of the edited text.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checks/translation_checks.h"
#include "fuzz_support.h"
#include "text/lng_lines.h"

namespace {

std::vector<std::string> Describe(const tralvo::TranslationChecks& checks) {
  std::vector<std::string> out;
  for (const tralvo::Finding& f : checks.Findings())
    out.push_back(std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) + " " +
                  f.message +
                  (f.inOriginal ? " (o)" : ""));
  const tralvo::Progress p = checks.GetProgress();
  out.push_back(std::to_string(p.translated) + "/" + std::to_string(p.total) + " " + std::to_string(p.errors) + " " +
                std::to_string(p.warnings) + " " + std::to_string(p.notes));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Parts(data, size, 3);
  const std::string original(parts[0]);
  const std::string translation(parts.size() > 1 ? parts[1] : std::string_view());
  const std::string_view edit = parts.size() > 2 ? parts[2] : std::string_view();

  tralvo::TranslationChecks checks;
  checks.SetPair(original, translation);
  const int count = checks.TranslationLineCount();
  // The edit: two bytes for where and how many lines, the rest the new lines.
  const int first = edit.size() > 0 ? static_cast<unsigned char>(edit[0]) % (count + 1) : 0;
  const int removed = edit.size() > 1 ? static_cast<unsigned char>(edit[1]) % (count - first + 1) : 0;
  std::vector<std::string> added;
  if (edit.size() > 2)
    for (const std::string& l : tralvo::SplitLines(edit.substr(2))) added.push_back(l);
  checks.ReplaceLines(first, removed, added);

  std::string edited;
  for (int i = 0; i < checks.TranslationLineCount(); ++i) edited.append(checks.TranslationLine(i)).append("\r\n");
  tralvo::TranslationChecks full;
  full.SetPair(original, edited);
  const auto incremental = Describe(checks), whole = Describe(full);
  if (incremental != whole && std::getenv("FUZZ_VERBOSE")) {
    std::fprintf(stderr, "edit: first %d removed %d added %zu\n", first, removed, added.size());
    for (const auto& l : incremental) std::fprintf(stderr, "  edit by edit: %s\n", l.c_str());
    for (const auto& l : whole) std::fprintf(stderr, "  full check:   %s\n", l.c_str());
  }
  FUZZ_CHECK(incremental == whole);
  return 0;
}
