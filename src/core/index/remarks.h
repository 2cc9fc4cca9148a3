// The "&ID" menu's Remark submenu and the jump that every item of the menu
// runs, as pure functions over the panes' texts. The window makes the menu
// items and moves the panes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/prompter.h"
#include "text/text_range.h"

namespace tralvo {

// The title of a remark line, or nullopt when the line is no remark or its
// title holds no ASCII letter or digit. The line is trimmed of codes 0 to 32
// at both ends and must then begin with "[>"; from the ">" on, blanks and ">"
// are skipped, and the title runs up to the first "<" or "]" or the end.
// Blanks inside and at the end of the title stay.
std::optional<std::string> RemarkTitle(std::string_view line);

struct RemarkMenuItem {
  std::string title;    // the whole title
  std::string caption;  // what the menu shows: the title up to its first "|"
  std::string hint;     // the jump target: the line exactly as it stands
  bool operator==(const RemarkMenuItem&) const = default;
};

// The submenu's items in menu order: the last remark of the translation
// first (each new item is inserted at the top). The caption is used as a menu
// caption unchanged, so an "&" in it marks the accelerator.
std::vector<RemarkMenuItem> RemarkMenuItems(const std::vector<std::string_view>& lines);
std::vector<RemarkMenuItem> RemarkMenuItems(const std::vector<std::string>& lines);
// The translation's whole text, split by the loaders' line rule.
std::vector<RemarkMenuItem> RemarkMenuItemsOfText(std::string_view text);

// Where a jump to target leads in the two panes. Offsets are byte offsets
// into the texts handed in: with CR LF line breaks they count a line break as
// two characters, as the panes' offsets do; hand in texts joined by single
// line breaks to get positions of a Qt text document directly (one
// Windows-1252 byte is one character).
struct JumpPlan {
  // The occurrence in the original without its first and last character
  // (for "[MAINMENU]" the selection is MAINMENU). The window first puts the
  // caret at the end of the text so that the target scrolls near the top.
  // nullopt: not found, the original pane stays as it is.
  std::optional<TextRange> originalSelection;
  // Just after the occurrence's first character, nothing selected; the
  // window goes to the end first here too, then gives the pane the focus.
  std::optional<std::size_t> translationCaret;
  // When the translation lacks the target: the warning to show, caption
  // "$W" + the translation pane's title, text GetText("IDNOTFOUND").
  std::optional<Notice> warning;
};

// The jump an ID menu item runs, for the chosen item's hint: the first occurrence of target,
// exact and case-sensitive, anywhere in each text. An empty target is never
// found; for a one-character target the original's selection is empty.
JumpPlan PlanJump(std::string_view originalText, std::string_view translationText,
                  std::string_view target, std::string_view translationLabelCaption,
                  std::string_view notFoundText);

}  // namespace tralvo
