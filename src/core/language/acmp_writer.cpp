/*
 * Compiles a text into the container that TACmp::Decode reads. EncodeModule counts byte values,
 * ranks the bytes present by falling count, maps rank r to the word WordOfRank(r) builds, then
 * writes the header, the ranked byte values and the packed bits. CodeWordOfRank shows the same
 * words as '0'/'1' text.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "language/acmp.h"

namespace tralvo {

namespace {

constexpr std::size_t kModuleLimit = 65536;  // a module must be smaller than this

struct Word {
  std::uint32_t bits = 0;  // right-aligned
  int length = 0;
};

// Rank r gives bit x = r & 1 and k = r / 2, split as k = n(n+1)/2 + p with 0 <= p <= n. The word
// is x, p flipped bits, x, n - p flipped bits, x, so n + 3 bits. Example: rank 4 gives x = 0, k =
// 2, n = 1, p = 1 and the word 0100; rank 255 gives n = 15 and 18 bits.
Word WordOfRank(int rank) {
  const unsigned x = static_cast<unsigned>(rank) & 1u;
  const int k = rank / 2;
  int n = 0;
  while ((n + 1) * (n + 2) / 2 <= k) ++n;
  const int p = k - n * (n + 1) / 2;
  Word w;
  auto put = [&w](unsigned bit) {
    w.bits = (w.bits << 1) | bit;
    ++w.length;
  };
  put(x);
  for (int i = 0; i < p; ++i) put(x ^ 1u);
  put(x);
  for (int i = p; i < n; ++i) put(x ^ 1u);
  put(x);
  return w;
}

}  // namespace

// Ranks outside 0-255 give an empty text; otherwise the word's bits come out first bit first, e.g.
// rank 2 gives 0010.
std::string CodeWordOfRank(int rank) {
  if (rank < 0 || rank > 255) return {};
  const Word w = WordOfRank(rank);
  std::string s(static_cast<std::size_t>(w.length), '0');
  for (int i = 0; i < w.length; ++i) {
    if ((w.bits >> (w.length - 1 - i)) & 1u) s[static_cast<std::size_t>(i)] = '1';
  }
  return s;
}

EncodeResult EncodeModule(std::string_view text) {
  EncodeResult result;

  std::array<std::uint64_t, 256> count{};
  for (char c : text) ++count[static_cast<unsigned char>(c)];
  const auto distinct = std::count_if(count.begin(), count.end(), [](std::uint64_t c) { return c != 0; });
  // More than 255 means all 256 values occur, and the symbol count is written as a single byte.
  if (distinct > 255) {
    result.error = "the text holds " + std::to_string(distinct) +
                   " distinct byte values; a compiled module can hold at most 255";
    return result;
  }
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    result.error = "the text holds a NUL byte at offset " + std::to_string(nul) +
                   "; a compiled module cannot hold it";
    return result;
  }
  // The size field is a signed 32-bit number; such a text could never fit anyway.
  if (text.size() > 0x7FFFFFFFu) {
    result.tooLarge = true;
    result.error = "the text is " + std::to_string(text.size()) +
                   " bytes; a module must be smaller than 65,536 bytes";
    return result;
  }

  // Most frequent first so the short words go to the common bytes; ties by
  // byte value keep the output the same from run to run.
  std::array<std::size_t, 256> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Bytes that never occur have count 0 and sort last, so the first `distinct` entries of order
  // are exactly the bytes present.
  std::stable_sort(order.begin(), order.end(),
                   [&count](std::size_t a, std::size_t b) { return count[a] > count[b]; });
  std::array<Word, 256> wordOfByte{};
  const std::size_t n = static_cast<std::size_t>(distinct);
  for (std::size_t r = 0; r < n; ++r) wordOfByte[order[r]] = WordOfRank(static_cast<int>(r));

  std::uint64_t totalBits = 0;
  for (std::size_t r = 0; r < n; ++r) {
    totalBits += count[order[r]] * static_cast<std::uint64_t>(wordOfByte[order[r]].length);
  }
  // Rounded up: 19 bits take 3 bytes.
  const std::size_t streamBytes = static_cast<std::size_t>((totalBits + 7) / 8);

  std::string& out = result.bytes;
  out.reserve(kAcmpHeaderSize + n + streamBytes);
  // Header: the mark, the symbol count, the length in four bytes low byte first, then six zero
  // bytes, 12 in all.
  const auto length = static_cast<std::uint32_t>(text.size());
  out.push_back(static_cast<char>(kAcmpMark));
  out.push_back(static_cast<char>(n));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  out.append(6, '\0');
  for (std::size_t r = 0; r < n; ++r) out.push_back(static_cast<char>(order[r]));

  // Words are at most 18 bits, so the accumulator never holds more than
  // 7 + 18 pending bits before whole bytes are taken out.
  const std::size_t streamStart = out.size();
  out.resize(streamStart + streamBytes);
  unsigned char* dst = reinterpret_cast<unsigned char*>(out.data() + streamStart);
  std::uint64_t acc = 0;
  int pending = 0;
  for (char c : text) {
    const Word w = wordOfByte[static_cast<unsigned char>(c)];
    acc = (acc << w.length) | w.bits;
    pending += w.length;
    // Takes the 8 bits just above the pending ones; with 10 pending, bits 9 to 2 go out and 2
    // remain. The cast keeps only those 8, so older bits left higher in acc do no harm.
    while (pending >= 8) {
      pending -= 8;
      *dst++ = static_cast<unsigned char>(acc >> pending);
    }
  }
  // The last bits go to the top of the final byte, with zeros below them.
  if (pending > 0) *dst = static_cast<unsigned char>(acc << (8 - pending));

  // The bytes stay in the result even so, with ok left false.
  if (out.size() >= kModuleLimit) {
    result.tooLarge = true;
    result.error = "the compiled module is " + std::to_string(out.size()) +
                   " bytes; a module must be smaller than 65,536 bytes";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace tralvo
