// Reader of compiled language modules: a small container holding the LNG
// source compressed byte by byte with a fixed self-delimiting bit code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

enum AcmpErrorCode {
  kAcmpNoError = 0,
  kAcmpOutOfMemory = 1,
  kAcmpNotCompiled = 2,  // first byte is not 2
  kAcmpCannotOpen = 3,
  kAcmpCannotRead = 5,
  kAcmpBadData = 6,  // stream ran out, a word is not a code word, a rank beyond N, a cut header
};

inline constexpr unsigned char kAcmpMark = 2;
inline constexpr std::size_t kAcmpHeaderSize = 12;

class TACmp {
 public:
  TACmp();

  // Fills CodeWords(): rank r -> its code word as a text of '0'/'1'.
  void BuildCodes();

  // Reads the whole file and decodes it.
  bool DecodeFile(const std::string& path);
  // Decodes a container held in memory into Output().
  bool Decode(const unsigned char* bytes, std::size_t size);
  bool Decode(std::string_view bytes) {
    return Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }

  // The last decoded text (OutputSize() bytes; c_str() adds the terminating 0).
  const std::string& Output() const { return output_; }
  std::size_t OutputSize() const { return output_.size(); }
  // Reason of the last failure; a success does not reset it.
  int ErrorCode() const { return error_code_; }
  const std::vector<std::string>& CodeWords() const { return code_words_; }

  static constexpr std::string_view CodecVersion = "2.3r1";

 private:
  std::vector<std::string> code_words_;
  std::string output_;
  int error_code_ = kAcmpNoError;
};

// The writer: the inverse of TACmp::Decode.
struct EncodeResult {
  bool ok = false;
  bool tooLarge = false;  // the container came to 65,536 bytes or more
  std::string bytes;      // the container (also filled when tooLarge)
  std::string error;      // a clear message when !ok
};

// Most frequent bytes get the lowest ranks. Refuses a text with a NUL byte
// or with more than 255 distinct byte values.
EncodeResult EncodeModule(std::string_view text);

// The code word of a rank as bits, for tests and the writer.
std::string CodeWordOfRank(int rank);

}  // namespace tralvo
