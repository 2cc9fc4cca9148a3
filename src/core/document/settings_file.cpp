/*
 * Reads and writes the workbench settings as key=value lines. ParseSettings looks up each known
 * key and keeps the default when the key is missing or its value is unusable. FormatSettings
 * writes the same keys back, one per CRLF-ended line.
 */
#include "document/settings_file.h"

#include <charconv>

#include "text/code_page.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "io/file_helpers.h"

namespace tralvo {

std::optional<std::string_view> FindSetting(const std::vector<std::string_view>& lines,
                                            std::string_view key) {
  for (std::string_view line : lines) {
    // Only the first '=' splits, so a value may itself hold '='. The key matches without regard to
    // ASCII case, and the first matching line wins.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    if (EqualsAsciiNoCase(line.substr(0, eq), key)) return line.substr(eq + 1);
  }
  return std::nullopt;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  // from_chars takes a leading '-' but not a '+', so a '+' is stripped here. "+-5" is refused
  // rather than read as -5.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12px", " 12" and values outside int give nothing, while
  // "+12" gives 12.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

namespace {
int NumberOr(const std::vector<std::string_view>& lines, std::string_view key, int fallback) {
  if (auto v = FindSetting(lines, key))
    if (auto n = ParseWholeNumber(*v)) return *n;
  return fallback;
}
}  // namespace

WorkbenchSettings ParseSettings(std::string_view fileBytes) {
  const std::vector<std::string_view> lines = SplitLineViews(fileBytes);
  WorkbenchSettings s;
  s.normalWidth = NumberOr(lines, "NormalWidth", s.normalWidth);
  s.normalHeight = NumberOr(lines, "NormalHeight", s.normalHeight);
  // Neither Y nor N: a normal window.
  s.maximized = YNToBool(FindSetting(lines, "Maximized").value_or(std::string_view())).value_or(false);
  s.idIndxSize = NumberOr(lines, "IDIndxSize", s.idIndxSize);
  s.origLngH = NumberOr(lines, "OrigLNG_H", s.origLngH);
  for (int n = 0; n < kStoredReopenSlots; ++n) {
    const auto v = FindSetting(lines, "PrevLoaded" + std::to_string(n));
    // A missing or empty entry becomes kEmptySlot, so every stored slot holds something.
    s.prevLoaded[n] = (v && !v->empty()) ? std::string(*v) : std::string(kEmptySlot);
  }
  const int page = NumberOr(lines, "CodePage", kDefaultCodePage);
  // A page that FindCodePage does not know falls back to the default.
  s.codePage = FindCodePage(page) ? page : kDefaultCodePage;
  return s;
}

std::string FormatSettings(const WorkbenchSettings& settings) {
  std::string out;
  auto put = [&out](std::string_view key, const std::string& value) {
    // Empty values write no line, so an empty Reopen entry is left out and reads back as
    // kEmptySlot.
    if (value.empty()) return;
    out.append(key).append("=").append(value).append("\r\n");
  };
  put("NormalWidth", std::to_string(settings.normalWidth));
  put("NormalHeight", std::to_string(settings.normalHeight));
  put("Maximized", BoolToYN(settings.maximized));
  put("IDIndxSize", std::to_string(settings.idIndxSize));
  put("OrigLNG_H", std::to_string(settings.origLngH));
  for (int n = 0; n < kStoredReopenSlots; ++n)
    put("PrevLoaded" + std::to_string(n), settings.prevLoaded[n]);
  // The default page is omitted; ParseSettings restores it when the key is absent.
  if (settings.codePage != kDefaultCodePage && FindCodePage(settings.codePage))
    put("CodePage", std::to_string(settings.codePage));
  return out;
}

}  // namespace tralvo
