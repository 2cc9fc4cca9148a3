// Any bytes as the licence's rich text: the reader stays in bounds, each
// character points at the source bytes that made it, in order, and text
// escaped for RTF reads back as itself.
#include <string>

#include "fuzz_support.h"
#include "language/licence_text.h"
#include "language/rtf_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view rtf(reinterpret_cast<const char*>(data), size);
  std::size_t last = 0;
  for (const tralvo::RtfChar& c : tralvo::ReadRtfText(rtf)) {
    FUZZ_CHECK(c.begin <= c.end && c.end <= rtf.size());
    FUZZ_CHECK(c.begin >= last);
    last = c.begin;
  }
  (void)tralvo::RtfHtml(rtf);
  (void)tralvo::MakeLicenceView(rtf, "Tralvo");

  // Plain text (no line breaks, which RTF reads as blanks) round trip.
  std::string text;
  for (char ch : rtf)
    if (static_cast<unsigned char>(ch) >= 0x20) text += ch;
  FUZZ_CHECK(tralvo::RtfPlainText("{\\rtf1 " + tralvo::RtfEscape(text) + "}") == text);
  return 0;
}
