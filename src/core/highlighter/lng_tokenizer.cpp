#include "highlighter/lng_tokenizer.h"

#include <cstring>
#include <string>

#include "text/code_page.h"

namespace tralvo {

namespace {

// Blanks and control characters other than the line breaks.
bool IsSpaceByte(unsigned char c) { return (c >= 1 && c <= 32) && c != 10 && c != 13; }

// The byte at position i, or 0 at and after the end of the line.
unsigned char At(std::string_view line, std::size_t i) {
  return i < line.size() ? static_cast<unsigned char>(line[i]) : 0;
}

// The end of the stretch that starts at position at and has one attribute by
// the line rules (at itself at a NUL or the end of the line).
std::size_t StretchEnd(std::string_view line, std::size_t at, LngAttribute& attribute) {
  const unsigned char c = At(line, at);
  std::size_t end = at + 1;
  attribute = LngAttribute::Text;
  if (c == 0) return at;
  if (c == 10 || c == 13) {
    attribute = LngAttribute::Space;
    if (c == 13 && At(line, end) == 10) ++end;
  } else if (IsSpaceByte(c)) {
    attribute = LngAttribute::Space;
    while (IsSpaceByte(At(line, end))) ++end;
  } else if (c == '|') {
    attribute = LngAttribute::Symbol;
  } else if (c == '[' && at == 0) {
    attribute = At(line, 1) == '>' ? LngAttribute::Comment : LngAttribute::Section;
    // The Text-ID never reaches past a line break, even when a "]" follows it.
    for (unsigned char d = At(line, end); d != 0 && d != 10 && d != 13; d = At(line, end)) {
      ++end;
      if (d == ']') break;
    }
  } else if (c == 0xA7 && at == 0) {
    attribute = LngAttribute::Key;
    while (At(line, end) != 0 && At(line, end) != 10 && At(line, end) != 13) ++end;
  }
  return end;
}

}  // namespace

std::vector<LngStyleRun> StyleLngLine(std::string_view line) {
  std::vector<LngStyleRun> runs;
  auto add = [&runs](int start, int length, LngAttribute attribute) {
    if (!runs.empty() && runs.back().attribute == attribute) {
      runs.back().length += length;
      return;
    }
    runs.push_back({start, length, attribute});
  };
  std::size_t at = 0;
  for (LngAttribute attribute; at < line.size();) {
    const std::size_t end = StretchEnd(line, at, attribute);
    if (end == at) break;
    add(static_cast<int>(at), static_cast<int>(end - at), attribute);
    at = end;
  }
  if (at < line.size()) add(static_cast<int>(at), static_cast<int>(line.size() - at), LngAttribute::Text);
  return runs;
}

std::vector<LngStyleRun> StyleLngLineUtf8(const CodePage& page, std::string_view utf8Line) {
  // One stand-in byte per character: only NUL, the blanks and controls,
  // CR, LF, "[", "|" and "§" steer the tokenizer, and every character above
  // U+007F other than "§" is plain text, so 0xFF stands for all of those.
  std::string standIn;
  std::vector<int> byteStart;  // byte offset of each character, and of the end
  standIn.reserve(utf8Line.size());
  byteStart.reserve(utf8Line.size() + 1);
  const auto* u = reinterpret_cast<const unsigned char*>(utf8Line.data());
  const std::size_t n = utf8Line.size();
  // The character of the frame byte 0xA7 in the document's code page ("§",
  // but a Thai letter in 874), as the pane holds it.
  const std::string frame = page.ToUtf8("\xA7");
  const std::size_t frameLength = frame.size();
  for (std::size_t i = 0; i < n;) {
    byteStart.push_back(static_cast<int>(i));
    const unsigned char lead = u[i];
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xF4) {
      const std::size_t want = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      std::size_t k = 1;
      while (k < want && i + k < n && (u[i + k] & 0xC0) == 0x80) ++k;
      if (k == want) length = want;
    }
    if (lead < 0x80) standIn.push_back(static_cast<char>(lead));
    else if (length == frameLength && std::memcmp(u + i, frame.data(), frameLength) == 0) standIn.push_back('\xA7');
    else standIn.push_back('\xFF');
    i += length;
  }
  byteStart.push_back(static_cast<int>(n));

  std::vector<LngStyleRun> runs = StyleLngLine(standIn);
  for (LngStyleRun& run : runs) {
    const int end = byteStart[static_cast<std::size_t>(run.start + run.length)];
    run.start = byteStart[static_cast<std::size_t>(run.start)];
    run.length = end - run.start;
  }
  return runs;
}

}  // namespace tralvo
