/*
 * Replaces a compiled module, read as an original, with its decoded source, leaves any other bytes
 * untouched, and words the refusal when decoding fails.
 */
#include "document/compiled_original.h"

#include "language/acmp.h"

namespace tralvo {

OriginalForm DecodeIfCompiled(std::string& bytes) {
  if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != kAcmpMark) return OriginalForm::Source;
  TACmp codec;
  if (!codec.Decode(bytes)) return OriginalForm::Damaged;
  bytes = codec.Output();
  return OriginalForm::Compiled;
}

std::string DamagedModuleProblem(std::string_view loadError) {
  return std::string(loadError) + "\nIt is a compiled language module, and it is damaged: it cannot be decoded.";
}

}  // namespace tralvo
