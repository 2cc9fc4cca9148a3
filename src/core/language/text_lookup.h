// Which module answers a Text-ID: the module in force, and for the Text-IDs
// this program added to its interface after the first modules were made,
// the built-in English module when the module in force lacks them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "language/module_text.h"

namespace tralvo {

// Whether id (letter case ignored) is one of the Text-IDs that every module
// of this program's interface is made to: a module lacking one of them is
// faulty, and the lookup shows that as "ID[?]".
bool IsDesignedTextId(const CodePage& page, std::string_view id);
std::span<const std::string_view> DesignedTextIds();

// GetText of the module in force, except that a Text-ID beyond the designed
// list which the module lacks answers the built-in English text: a module
// made before the Text-ID existed must not turn a question into "ID[?]"
// with Yes and No under it.
std::string LookUpText(const ModuleText& inForce, std::string_view id);

// The built-in English module, read once.
const ModuleText& BuiltInModuleText();

}  // namespace tralvo
