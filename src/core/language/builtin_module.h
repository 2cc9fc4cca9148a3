// The built-in English module, embedded into the program at build time.
#pragma once

#include <string_view>

namespace tralvo {

// The module's bytes exactly as in the repository (Windows-1252, CR LF).
std::string_view BuiltInModuleSource();

}  // namespace tralvo
