/*
 * Keeps the translator's glossary choice as "key=value" lines in one file inside a folder; Read
 * rebuilds the three fields from whatever lines it finds, and Write replaces the whole file with
 * all three.
 */
#include "glossary/glossary_choice.h"

#include "io/file_helpers.h"

namespace tralvo {

GlossaryChoice GlossaryChoice::Read(const std::string& folder) {
  GlossaryChoice c;
  std::string text;
  int error = 0;
  // An empty folder or a failed read gives the all-empty choice. The folder is joined to the file
  // name as is, so it must end with its separator.
  if (folder.empty() || !ReadFileBytes(folder + kFileName, text, error)) return c;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first "=" splits, so a value may hold "="; unknown keys are skipped, and a repeated
    // key keeps its last value.
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "glossary") c.glossary = value;
    else if (key == "language") c.language = value;
    else if (key == "rules") c.rules = value;
  }
  return c;
}

bool GlossaryChoice::Write(const std::string& folder, int& error) const {
  return WriteFileAtomic(folder + kFileName, "glossary=" + glossary + "\nlanguage=" + language + "\nrules=" + rules + "\n",
                         error);
}

}  // namespace tralvo
