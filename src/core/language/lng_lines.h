// Splitting a module's text into lines, the way the module loaders read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

// CR LF, a lone CR and a lone LF each end a line; a NUL byte ends the text;
// a last line without a line end is still a line; a line end at the very end
// does not make an empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// The same split, as views into text (which must outlive them).
std::vector<std::string_view> SplitLineViews(std::string_view text);

// The byte 0xA7 that starts the frame lines.
inline constexpr char kSection = '\xA7';
inline constexpr std::string_view kBeginLine = "\xA7" "BEGIN";
inline constexpr std::string_view kEndLine = "\xA7" "END";

}  // namespace tralvo
