// A text of the language module in force by its ID (code-page bytes), for
// the parts that speak to the user without knowing the window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

using TextLookup = std::function<std::string(std::string_view id)>;
