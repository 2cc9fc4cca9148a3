/*
 * Hands out the bytes linked into the program as a view over them; nothing is copied or decoded.
 */
#include "language/builtin_module.h"

#include <cstddef>

extern const unsigned char tralvo_builtin_module[];
extern const std::size_t tralvo_builtin_module_size;

namespace tralvo {

std::string_view BuiltInModuleSource() {
  return {reinterpret_cast<const char*>(tralvo_builtin_module), tralvo_builtin_module_size};
}

}  // namespace tralvo
