// Addresses outside the program, kept in one place.
#pragma once

#include <string_view>

namespace tralvo {

// The makers' mailbox that collects translations (the Send command).
inline constexpr std::string_view kTranslationMailAddress = "translations@tralvo.example.org";

// The subject of the Send command's new mail.
inline constexpr std::string_view kTranslationMailSubject = "translation";

}  // namespace tralvo
