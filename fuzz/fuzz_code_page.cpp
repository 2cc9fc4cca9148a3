// Any bytes through each of the ten code pages: to UTF-8 and back gives the
// same bytes, the told size is the size, and any UTF-8 (valid or not) comes
// back as bytes or as a named problem, never out of bounds.
#include <string>

#include "fuzz_support.h"
#include "text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const tralvo::CodePage* page : tralvo::AllCodePages()) {
    const std::string utf8 = page->ToUtf8(bytes);
    FUZZ_CHECK(page->Utf8Size(bytes) == utf8.size());
    std::string back;
    tralvo::EncodeProblem problem;
    const bool whole = page->FromUtf8(utf8, back, &problem);
    // A NUL byte is the one byte no text line may hold.
    if (bytes.find('\0') == std::string_view::npos) {
      FUZZ_CHECK(whole);
      FUZZ_CHECK(back == bytes);
    }
    for (const auto how : {tralvo::Unmapped::kRefuse, tralvo::Unmapped::kQuestionMark,
                           tralvo::Unmapped::kCharacterReference, tralvo::Unmapped::kUndefinedByte}) {
      std::string out;
      tralvo::EncodeProblem p;
      if (!page->FromUtf8(bytes, out, &p, how)) {
        FUZZ_CHECK(how == tralvo::Unmapped::kRefuse || p.line > 0);
        FUZZ_CHECK(p.line >= 1 && p.column >= 1);
      }
    }
  }
  return 0;
}
