#include "highlighter/lng_tokenizer.h"

#include <cstring>
#include <string>

#include "text/code_page.h"

namespace tralvo {

namespace {

// Blanks and control characters other than the line breaks.
bool IsSpaceByte(unsigned char c) { return (c >= 1 && c <= 32) && c != 10 && c != 13; }

constexpr char kIdentChars[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

}  // namespace

const LngAttributeInfo& AttributeInfo(LngAttribute id) {
  return kLngAttributes[static_cast<std::size_t>(id)];
}

LngAttribute TokenAttribute(TtkTokenKind kind) {
  switch (kind) {
    case tkComment: return LngAttribute::Comment;
    case tkText:
    case tkUnknown: return LngAttribute::Text;
    case tkSection: return LngAttribute::Section;
    case tkKey: return LngAttribute::Key;
    case tkSpace: return LngAttribute::Space;
    case tkSymbol: return LngAttribute::Symbol;
    case tkNull:
    case tkNumber:
    case tkString: break;
  }
  return LngAttribute::None;
}

TSynLNGSyn::TSynLNGSyn() { MakeMethodTables(); }

void TSynLNGSyn::MakeMethodTables() {
  for (int c = 0; c < 256; ++c) {
    TProcTableProc proc = &TSynLNGSyn::TextProc;
    if (c == 0) proc = &TSynLNGSyn::NullProc;
    else if (c == 10) proc = &TSynLNGSyn::LFProc;
    else if (c == 13) proc = &TSynLNGSyn::CRProc;
    else if (IsSpaceByte(static_cast<unsigned char>(c))) proc = &TSynLNGSyn::SpaceProc;
    else if (c == '[') proc = &TSynLNGSyn::SectionOpenProc;
    else if (c == '|') proc = &TSynLNGSyn::SepProc;
    else if (c == 0xA7) proc = &TSynLNGSyn::CommandProc;
    fProcTable[static_cast<std::size_t>(c)] = proc;
  }
}

// Lines are read independently, so the line number is not needed.
void TSynLNGSyn::SetLine(std::string_view line, int /*lineNumber*/) {
  fLine = line;
  fRun = 0;
  Next();
}

void TSynLNGSyn::Next() {
  fTokenPos = fRun;
  (this->*fProcTable[At(fRun)])();
}

void TSynLNGSyn::RunToLineEnd() {
  for (unsigned char c = At(fRun); c != 0 && c != 10 && c != 13; c = At(fRun)) ++fRun;
}

void TSynLNGSyn::NullProc() { fTokenID = tkNull; }

void TSynLNGSyn::SpaceProc() {
  fTokenID = tkSpace;
  do ++fRun;
  while (IsSpaceByte(At(fRun)));
}

void TSynLNGSyn::LFProc() {
  fTokenID = tkSpace;
  ++fRun;
}

void TSynLNGSyn::CRProc() {
  fTokenID = tkSpace;
  ++fRun;
  if (At(fRun) == 10) ++fRun;
}

void TSynLNGSyn::SepProc() {
  fTokenID = tkSymbol;
  ++fRun;
}

void TSynLNGSyn::TextProc() {
  fTokenID = tkText;
  ++fRun;
}

void TSynLNGSyn::SectionOpenProc() {
  if (fRun != 0) {
    TextProc();
    return;
  }
  fTokenID = At(1) == '>' ? tkComment : tkSection;
  // The token never reaches past a line break, even when a "]" follows it.
  ++fRun;
  for (unsigned char c = At(fRun); c != 0 && c != 10 && c != 13; c = At(fRun)) {
    ++fRun;
    if (c == ']') break;
  }
}

void TSynLNGSyn::CommandProc() {
  if (fRun != 0) {
    TextProc();
    return;
  }
  fTokenID = tkKey;
  RunToLineEnd();
}

LngAttribute TSynLNGSyn::GetDefaultAttribute(int index) {
  switch (index) {
    case kAttrComment: return LngAttribute::Comment;
    case kAttrKeyword: return LngAttribute::Key;
    case kAttrWhitespace: return LngAttribute::Space;
    default: return LngAttribute::None;
  }
}

const char* TSynLNGSyn::GetIdentChars() { return kIdentChars; }

bool TSynLNGSyn::IsIdentChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

void StyleLngLine(TSynLNGSyn& tokenizer, std::string_view line, std::vector<LngStyleRun>& runs) {
  runs.clear();
  auto add = [&runs](int start, int length, TtkTokenKind kind, LngAttribute attribute) {
    if (!runs.empty() && runs.back().attribute == attribute &&
        runs.back().start + runs.back().length == start) {
      runs.back().length += length;
      return;
    }
    runs.push_back({start, length, kind, attribute});
  };
  int end = 0;
  for (tokenizer.SetLine(line, 0); !tokenizer.GetEol(); tokenizer.Next()) {
    const int length = static_cast<int>(tokenizer.GetToken().size());
    add(tokenizer.GetTokenPos(), length, tokenizer.GetTokenID(), tokenizer.GetTokenAttribute());
    end = tokenizer.GetTokenPos() + length;
  }
  const int size = static_cast<int>(line.size());
  if (end < size) add(end, size - end, tkText, LngAttribute::Text);
}

std::vector<LngStyleRun> StyleLngLineUtf8(std::string_view utf8Line) {
  // One stand-in byte per character: only NUL, the blanks and controls,
  // CR, LF, "[", "|" and "§" steer the tokenizer, and every character above
  // U+007F other than "§" is plain text, so 0xFF stands for all of those.
  std::string standIn;
  std::vector<int> byteStart;  // byte offset of each character, and of the end
  standIn.reserve(utf8Line.size());
  byteStart.reserve(utf8Line.size() + 1);
  const auto* u = reinterpret_cast<const unsigned char*>(utf8Line.data());
  const std::size_t n = utf8Line.size();
  // The character of the frame byte 0xA7 in the code page in force ("§",
  // but a Thai letter in 874), as the pane holds it.
  const std::string frame = CurrentCodePage().ToUtf8("\xA7");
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

std::vector<LngStyleRun> StyleLngLine(std::string_view line) {
  TSynLNGSyn tokenizer;
  std::vector<LngStyleRun> runs;
  StyleLngLine(tokenizer, line, runs);
  return runs;
}

}  // namespace tralvo
