// Any bytes given to the compiled-module reader: it must never read or write
// out of bounds, and whatever it accepts the writer must reproduce.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "language/acmp.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tralvo::TACmp codec;
  if (!codec.Decode(data, size)) {
    Check(codec.OutputSize() == 0);
    const int e = codec.ErrorCode();
    Check(e == tralvo::kAcmpNotCompiled || e == tralvo::kAcmpBadData || e == tralvo::kAcmpOutOfMemory);
    return 0;
  }
  // Accepted: the header was whole and the output is exactly L bytes.
  Check(size >= tralvo::kAcmpHeaderSize);
  const std::uint32_t length = static_cast<std::uint32_t>(data[2]) | static_cast<std::uint32_t>(data[3]) << 8 |
                               static_cast<std::uint32_t>(data[4]) << 16 | static_cast<std::uint32_t>(data[5]) << 24;
  Check(codec.OutputSize() == length);

  const std::string text = codec.Output();
  const tralvo::EncodeResult encoded = tralvo::EncodeModule(text);
  if (!encoded.ok && !encoded.tooLarge) {
    // The only texts the writer refuses hold a NUL byte.
    Check(text.find('\0') != std::string::npos);
    Check(!encoded.error.empty());
    return 0;
  }
  // Frequency ranking gives the shortest stream this code allows, and the
  // writer's symbol list holds no unused byte: never larger than the input.
  Check(encoded.bytes.size() <= size);
  tralvo::TACmp again;
  Check(again.Decode(encoded.bytes));
  Check(again.Output() == text);
  return 0;
}
