#include "text/letter_case.h"

#include "text/code_page.h"

namespace tralvo {

unsigned char UpperByte(unsigned char c) { return CurrentCodePage().Upper(c); }
unsigned char LowerByte(unsigned char c) { return CurrentCodePage().Lower(c); }

std::string UpperCase(std::string_view s) {
  const auto& t = CurrentCodePage().UpperTable();
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(t[static_cast<unsigned char>(ch)]);
  return out;
}

std::string LowerCase(std::string_view s) {
  const auto& t = CurrentCodePage().LowerTable();
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(t[static_cast<unsigned char>(ch)]);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& t = CurrentCodePage().UpperTable();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

char32_t CodePointOf(unsigned char c) { return CurrentCodePage().CodePoint(c); }

std::string BytesToUtf8(std::string_view bytes) { return CurrentCodePage().ToUtf8(bytes); }

}  // namespace tralvo
