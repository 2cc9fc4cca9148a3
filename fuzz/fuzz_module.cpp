// Any text through the compiled-module writer and back through the reader:
// whatever the writer accepts, the reader gives back byte for byte.
#include <string>

#include "fuzz_support.h"
#include "language/acmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tralvo::EncodeResult encoded = tralvo::EncodeModule(text);
  if (!encoded.ok) {
    FUZZ_CHECK(!encoded.error.empty() || encoded.tooLarge);
    return 0;
  }
  tralvo::TACmp codec;
  FUZZ_CHECK(codec.Decode(encoded.bytes));
  FUZZ_CHECK(codec.Output() == text);
  return 0;
}
