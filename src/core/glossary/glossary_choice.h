// The glossary and rules file the translator chose, kept in a small file of
// its own ("glossary=PATH", "language=LANG", "rules=PATH", UTF-8 lines)
// beside the settings, not in Tralvo.ini.
#pragma once

#include <string>

namespace tralvo {

struct GlossaryChoice {
  std::string glossary;  // "" : none
  std::string language;  // the glossary's target language ("" : from the file)
  std::string rules;     // "" : none

  static constexpr const char* kFileName = "glossary-choice.txt";
  // A missing or unreadable file is no choice.
  static GlossaryChoice Read(const std::string& folder);
  bool Write(const std::string& folder, int& error) const;
};

}  // namespace tralvo
