// Any text as a module: the indexed Text-ID lookup must agree with a plain
// scan of the lines, and joining an entry's text must stay in bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "language/module_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

int NaiveFind(const std::vector<std::string>& lines, std::string_view id) {
  const std::string wanted = "[" + std::string(id) + "]";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (tralvo::EqualsNoCase(tralvo::DefaultCodePage(), lines[i], wanted)) return static_cast<int>(i);
  }
  return -1;
}

void LookUp(const tralvo::ModuleText& module, std::string_view id) {
  const int found = module.FindTextId(id);
  Check(found == NaiveFind(module.Lines(), id));
  const std::string text = module.GetText(id);
  if (found < 0) Check(text == tralvo::ModuleText::Fallback(id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = tralvo::SplitLines(input);
  if (lines.empty()) return 0;
  const tralvo::ModuleText module(lines);
  Check(module.Lines() == lines);

  // The first line is the ID asked for; the module's own Text-IDs (with
  // their letter case flipped) are asked for too, so that hits are common.
  LookUp(module, lines[0]);
  int asked = 0;
  for (const std::string& line : lines) {
    if (asked == 32) break;
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
    const std::string_view id = std::string_view(line).substr(1, line.size() - 2);
    LookUp(module, id);
    LookUp(module, (asked % 2) ? tralvo::LowerCase(tralvo::DefaultCodePage(), id) : tralvo::UpperCase(tralvo::DefaultCodePage(), id));
    ++asked;
  }
  return 0;
}
