/*
 * Builds the Remark submenu and plans the jump its items run. RemarkTitle decides which lines are
 * remarks and extracts their titles; ItemsOf turns each such line into a caption, title and hint,
 * then reverses the list into menu order. PlanJump searches both pane texts for a hint and turns
 * the hits into a selection, a caret or a warning.
 */
#include "index/remarks.h"

#include <algorithm>

#include "language/item_line.h"
#include "text/lng_lines.h"
#include "index/text_id_index.h"

namespace tralvo {

namespace {

// Only ASCII ranges are tested, so a title made only of bytes above 127 yields nullopt.
bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

template <typename Line>
std::vector<RemarkMenuItem> ItemsOf(const std::vector<Line>& lines) {
  std::vector<RemarkMenuItem> items;
  for (const auto& line : lines) {
    std::optional<std::string> title = RemarkTitle(line);
    if (!title) continue;
    RemarkMenuItem item;
    // The caption is read from *title before the title is moved into the item; swapping these
    // lines would split a moved-from string.
    item.caption = SplitItemLine(*title).caption;
    item.title = std::move(*title);
    item.hint = std::string(line);
    items.push_back(std::move(item));
  }
  // Each item is inserted at the top of the submenu.
  std::reverse(items.begin(), items.end());
  return items;
}

}  // namespace

std::optional<std::string> RemarkTitle(std::string_view line) {
  const std::string_view trimmed = TrimControls(line);
  if (!trimmed.starts_with("[>")) return std::nullopt;
  // Starting at 1 skips the ">" of "[>" together with any blanks and ">" after it: "[>> Menu]"
  // skips positions 1 to 3, and the title becomes "Menu".
  std::size_t start = 1;
  while (start < trimmed.size() && (trimmed[start] == ' ' || trimmed[start] == '>')) ++start;
  std::string_view title = trimmed.substr(start);
  // When neither "<" nor "]" occurs, find_first_of gives npos and the rest of the line is kept.
  title = title.substr(0, title.find_first_of("<]"));
  if (std::none_of(title.begin(), title.end(),
                   [](char c) { return IsAsciiLetterOrDigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return std::string(title);
}

std::vector<RemarkMenuItem> RemarkMenuItems(const std::vector<std::string_view>& lines) {
  return ItemsOf(lines);
}

std::vector<RemarkMenuItem> RemarkMenuItems(const std::vector<std::string>& lines) {
  return ItemsOf(lines);
}

std::vector<RemarkMenuItem> RemarkMenuItemsOfText(std::string_view text) {
  return ItemsOf(SplitLineViews(text));
}

JumpPlan PlanJump(std::string_view originalText, std::string_view translationText,
                  std::string_view target, std::string_view translationLabelCaption,
                  std::string_view notFoundText) {
  // An empty target (a hint emptied by a module line ending in "|") is found nowhere.
  const auto find = [target](std::string_view text) {
    return target.empty() ? std::string_view::npos : text.find(target);
  };
  JumpPlan plan;
  if (const std::size_t at = find(originalText); at != std::string_view::npos)
    plan.originalSelection = TextRange{at + 1, target.size() >= 2 ? target.size() - 2 : 0};
  // Only a miss in the translation produces a warning; a miss in the original just leaves
  // originalSelection empty.
  if (const std::size_t at = find(translationText); at != std::string_view::npos)
    plan.translationCaret = at + 1;
  else
    plan.warning = Notice{Notice::Kind::MessageBox, "$W" + std::string(translationLabelCaption),
                          std::string(notFoundText), 0};
  return plan;
}

}  // namespace tralvo
