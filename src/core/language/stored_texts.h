// The program's fixed texts: the makers' name, the credits, the addresses
// the help menu and the about box open, and the licence. They are settings
// of this build (src/core/language/stored/), kept in the program scrambled
// or enciphered, and turned into text at each call, at the moment of use.
#pragma once

#include <string>
#include <string_view>

namespace tralvo {

class StoredTexts {
 public:
  static std::string MakersName();
  static std::string CreditLine1();
  static std::string CreditLine2();
  static std::string HomePageAddress();
  static std::string ForumAddress();
  static std::string DownloadPageAddress();      // more language modules
  static std::string TranslationsPageAddress();  // the about box's link to more translations
  static std::string ProblemReportAddress();     // a "mailto:" address
  // Unlocks the licence; a setting, not a secret (the licence is public).
  static std::string LicencePassword();

  // The "LICENSE" resource as stored.
  static std::string_view LicenceResource();
  // The licence text (RTF), deciphered.
  static std::string Licence();
};

}  // namespace tralvo
