// A compiled module opened as an original (from a file manager, where
// "*.lng" is both the source form and the compiled form): it is shown as
// its decoded source and never written over.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

enum class OriginalForm { Source, Compiled, Damaged };

// A file whose first byte is 2 is a compiled module: its bytes are replaced
// by the decoded source (Compiled), or left as they are when the container
// is damaged (Damaged). Any other file is a source and stays as it is.
OriginalForm DecodeIfCompiled(std::string& bytes);

// The refusal of a damaged compiled module; loadError is the command's own
// "cannot load" text.
std::string DamagedModuleProblem(std::string_view loadError);

}  // namespace tralvo
