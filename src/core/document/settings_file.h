// The settings file "Tralvo.ini": window geometry and the Reopen list, kept
// from one run to the next as "key=value" lines.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

inline constexpr std::string_view kSettingsFileName = "Tralvo.ini";
inline constexpr int kStoredReopenSlots = 12;
inline constexpr std::string_view kEmptySlot = "*empty";

struct WorkbenchSettings {
  int normalWidth = 530;   // client size of the window when not maximised
  int normalHeight = 414;
  bool maximized = false;
  int idIndxSize = 113;    // width of the left panel (search box, index, count)
  int origLngH = 100;      // height of the original's panel
  std::array<std::string, kStoredReopenSlots> prevLoaded;  // newest first
  int codePage = 1252;     // one of code_page.h's; written only when not 1252
  WorkbenchSettings() { prevLoaded.fill(std::string(kEmptySlot)); }
};

// The value of the first line whose text before its first "=" equals key
// without regard to letter case; the rest of the line, not trimmed.
std::optional<std::string_view> FindSetting(const std::vector<std::string_view>& lines,
                                            std::string_view key);

// A decimal whole number with an optional sign that fits an int; nothing
// else (blanks included) counts.
std::optional<int> ParseWholeNumber(std::string_view text);

// Reads the file's bytes; every value that is missing or unreadable takes
// its default. "Y" or "y" maximises, any other value gives a normal window.
// A CodePage that names no known code page gives 1252.
WorkbenchSettings ParseSettings(std::string_view fileBytes);

// The file written on close: the keys in their fixed order, CR LF after
// each line, keys whose value is empty left out; CodePage last, and only
// when it is not 1252, so that everyone else's file stays as it was.
std::string FormatSettings(const WorkbenchSettings& settings);

}  // namespace tralvo
