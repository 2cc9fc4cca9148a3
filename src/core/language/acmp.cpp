#include "language/acmp.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>

namespace tralvo {

namespace {

// The longest code word: n = 15 gives 18 bits. A word still open after that
// many bits can never become a code word.
constexpr int kMaxWordBits = 18;
constexpr int kMaxN = kMaxWordBits - 3;

// Up to 64 bits of the stream starting at bit `bitPos`, first stream bit in
// the top bit. Bits past the end of the data read as zero; the caller checks
// word ends against the real bit count, so those bits never decide a word.
inline std::uint64_t Window(const unsigned char* data, std::size_t size, std::size_t bitPos) {
  const std::size_t byte = bitPos >> 3;
  std::uint64_t v = 0;
  if (byte + 8 <= size) {
    std::memcpy(&v, data + byte, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  } else {
    for (std::size_t i = 0; i < 8; ++i) {
      v <<= 8;
      if (byte + i < size) v |= data[byte + i];
    }
  }
  return v << (bitPos & 7);  // at least 57 stream bits remain in the window
}
constexpr int kWindowBits = 57;

// Words of up to kPeekBits bits are decoded by one look-up of the next
// kPeekBits stream bits: entry = length << 8 | rank, or 0 for a longer word.
// Short words are the common ones, since the writer ranks by frequency.
constexpr int kPeekBits = 12;

constexpr std::array<std::uint16_t, 1u << kPeekBits> MakePeekTable() {
  std::array<std::uint16_t, 1u << kPeekBits> table{};
  for (unsigned v = 0; v < table.size(); ++v) {
    auto bit = [v](int i) { return (v >> (kPeekBits - 1 - i)) & 1u; };
    const unsigned x = bit(0);
    int i = 1;
    int p = 0;
    while (i < kPeekBits && bit(i) != x) ++p, ++i;
    if (i >= kPeekBits) continue;
    ++i;
    int q = 0;
    while (i < kPeekBits && bit(i) != x) ++q, ++i;
    if (i >= kPeekBits) continue;
    const int n = p + q;
    const int rank = 2 * (n * (n + 1) / 2 + p) + static_cast<int>(x);
    table[v] = static_cast<std::uint16_t>((n + 3) << 8 | rank);
  }
  return table;
}
constexpr auto kPeekTable = MakePeekTable();

// One word of any length from the top of `w` (its first kMaxWordBits bits
// must be stream bits or the zeros past the end). False when those bits
// cannot start a code word.
inline bool LongWord(std::uint64_t w, int& wordBits, int& rank) {
  const unsigned x = static_cast<unsigned>(w >> 63);
  const std::uint64_t v = x ? ~w : w;  // reads 0, p ones, 0, (n-p) ones, 0
  const int p = std::countl_one(v << 1);
  if (p > kMaxN) return false;
  const int n = p + std::countl_one(v << (p + 2));
  if (n > kMaxN) return false;
  wordBits = n + 3;
  rank = 2 * (n * (n + 1) / 2 + p) + static_cast<int>(x);
  return true;
}

// Long texts are decoded two words per look-up where both fit in the peek
// bits, which halves the chain of dependent look-ups. Building that table
// costs about as much as decoding this many bytes the plain way.
constexpr std::size_t kPairMinLength = 2048;

}  // namespace

TACmp::TACmp() { BuildCodes(); }

void TACmp::BuildCodes() {
  code_words_.clear();
  code_words_.reserve(256);
  for (int r = 0; r < 256; ++r) code_words_.push_back(CodeWordOfRank(r));
}

bool TACmp::DecodeFile(const std::string& path) {
  output_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_code_ = kAcmpCannotOpen;
    return false;
  }
  // Read to the end rather than trust a seek: a folder or a device opens
  // fine on some systems and reports no usable size.
  std::string bytes;
  try {
    char chunk[16384];
    while (in) {
      in.read(chunk, sizeof chunk);
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
  } catch (const std::bad_alloc&) {
    error_code_ = kAcmpOutOfMemory;
    return false;
  }
  if (in.bad() || !in.eof()) {
    error_code_ = kAcmpCannotRead;
    return false;
  }
  return Decode(bytes);
}

bool TACmp::Decode(const unsigned char* bytes, std::size_t size) {
  output_.clear();
  auto fail = [this](int code) {
    output_.clear();
    error_code_ = code;
    return false;
  };

  if (size == 0 || bytes == nullptr || bytes[0] != kAcmpMark) return fail(kAcmpNotCompiled);
  if (size < kAcmpHeaderSize) return fail(kAcmpBadData);

  const std::size_t symbolCount = bytes[1];
  const std::uint32_t rawLength = static_cast<std::uint32_t>(bytes[2]) |
                                  static_cast<std::uint32_t>(bytes[3]) << 8 |
                                  static_cast<std::uint32_t>(bytes[4]) << 16 |
                                  static_cast<std::uint32_t>(bytes[5]) << 24;
  if (size - kAcmpHeaderSize < symbolCount) return fail(kAcmpBadData);
  const unsigned char* symbols = bytes + kAcmpHeaderSize;
  const unsigned char* stream = symbols + symbolCount;
  const std::size_t streamBytes = size - kAcmpHeaderSize - symbolCount;

  // The size field is signed in the container: a set top bit is a negative size.
  if (rawLength & 0x80000000u) return fail(kAcmpBadData);
  const std::size_t length = rawLength;
  if (length == 0) return true;
  // Every word has at least 3 bits, so the stream bounds the text size; this
  // keeps a forged size from deciding how much memory we take.
  const std::size_t streamBits = streamBytes * 8;
  if (length > streamBits / 3) return fail(kAcmpBadData);

  try {
    output_.resize(length);
  } catch (const std::bad_alloc&) {
    return fail(kAcmpOutOfMemory);
  }

  char* out = output_.data();
  std::size_t bitPos = 0;
  std::size_t i = 0;

  if (length >= kPairMinLength) {
    // The peek table joined with this module's symbols. Entry: word count
    // << 24 | bits << 16 | second byte << 8 | first byte; 0 sends the word
    // to LongWord (a long word, or a rank the symbol list lacks).
    std::array<std::uint32_t, 1u << kPeekBits> pairs;
    for (std::size_t v = 0; v < pairs.size(); ++v) {
      const unsigned e1 = kPeekTable[v];
      const unsigned bits1 = e1 >> 8, rank1 = e1 & 0xFFu;
      if (e1 == 0 || rank1 >= symbolCount) {
        pairs[v] = 0;
        continue;
      }
      pairs[v] = 1u << 24 | bits1 << 16 | symbols[rank1];
      // The second word counts only if it lies wholly inside the peek bits;
      // the zeros shifted in cannot then have decided it.
      const unsigned e2 = kPeekTable[(v << bits1) & (pairs.size() - 1)];
      const unsigned bits2 = e2 >> 8, rank2 = e2 & 0xFFu;
      if (e2 != 0 && bits1 + bits2 <= kPeekBits && rank2 < symbolCount) {
        pairs[v] = 2u << 24 | (bits1 + bits2) << 16 | static_cast<unsigned>(symbols[rank2]) << 8 | symbols[rank1];
      }
    }
    while (i + 2 <= length) {
      std::uint64_t w = Window(stream, streamBytes, bitPos);
      int avail = kWindowBits;
      do {
        int wordBits;
        const std::uint32_t e = pairs[w >> (64 - kPeekBits)];
        if (e != 0) {
          wordBits = static_cast<int>((e >> 16) & 0xFF);
          out[i] = static_cast<char>(e & 0xFF);
          out[i + 1] = static_cast<char>((e >> 8) & 0xFF);  // i + 1 < length here
          if (static_cast<std::size_t>(wordBits) > streamBits - bitPos) return fail(kAcmpBadData);
          i += e >> 24;
        } else {
          int rank;
          if (!LongWord(w, wordBits, rank)) return fail(kAcmpBadData);
          if (static_cast<std::size_t>(wordBits) > streamBits - bitPos) return fail(kAcmpBadData);
          if (rank >= static_cast<int>(symbolCount)) return fail(kAcmpBadData);
          out[i++] = static_cast<char>(symbols[rank]);
        }
        bitPos += static_cast<std::size_t>(wordBits);
        w <<= wordBits;
        avail -= wordBits;
      } while (avail >= kMaxWordBits && i + 2 <= length);
    }
  }

  while (i < length) {
    // Each refill serves as many words as surely fit in the window.
    std::uint64_t w = Window(stream, streamBytes, bitPos);
    int avail = kWindowBits;
    do {
      int wordBits;
      int rank;
      if (const std::uint16_t e = kPeekTable[w >> (64 - kPeekBits)]; e != 0) {
        wordBits = e >> 8;
        rank = e & 0xFF;
      } else if (!LongWord(w, wordBits, rank)) {
        return fail(kAcmpBadData);
      }
      // Bits past the stream's end read as zero; this is where they are refused.
      if (static_cast<std::size_t>(wordBits) > streamBits - bitPos) return fail(kAcmpBadData);
      if (rank >= static_cast<int>(symbolCount)) return fail(kAcmpBadData);  // also rank > 255
      out[i++] = static_cast<char>(symbols[rank]);
      bitPos += static_cast<std::size_t>(wordBits);
      w <<= wordBits;
      avail -= wordBits;
    } while (avail >= kMaxWordBits && i < length);
  }
  return true;
}

}  // namespace tralvo
