#include "workbench/missing_ids.h"

#include <unordered_set>

#include "language/cp1252.h"
#include "language/lng_lines.h"

namespace tralvo {

template <typename Line>
MissingIdReport CheckMissingIds(const std::vector<std::string>& sortedIds,
                                const std::vector<Line>& translationLines,
                                std::string_view headerText, std::string_view noneText) {
  // Only lines that can equal "[ID]" or a frame line matter; hashing their
  // case-folded form keeps the check linear in the size of both texts.
  std::unordered_set<std::string> present;
  for (const auto& line : translationLines) {
    const std::string_view l(line);
    if (!l.empty() && (l[0] == '[' || l[0] == kSection)) present.insert(UpperCase(l));
  }

  MissingIdReport r;
  r.text = std::string(headerText) + ":\n\n";
  std::string key;
  for (const auto& id : sortedIds) {
    key.assign("[").append(id).append("]");
    if (!present.count(UpperCase(key))) {
      ++r.missing;
      r.text.append(key).append("\n");
    }
  }
  for (std::string_view frame : {kBeginLine, kEndLine}) {
    if (!present.count(UpperCase(frame))) {
      ++r.missing;
      r.text.append(frame).append("\n");
    }
  }
  if (r.missing == 0) r.text = std::string(noneText);
  return r;
}

template MissingIdReport CheckMissingIds<std::string>(const std::vector<std::string>&,
                                                      const std::vector<std::string>&,
                                                      std::string_view, std::string_view);
template MissingIdReport CheckMissingIds<std::string_view>(const std::vector<std::string>&,
                                                           const std::vector<std::string_view>&,
                                                           std::string_view, std::string_view);

}  // namespace tralvo
