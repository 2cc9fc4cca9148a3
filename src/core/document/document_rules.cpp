/*
 * Decides the save-name rules, the quoted questions and numbered error texts, and the byte checks
 * and line-break handling of translation files that are read and written, all without a window.
 */
#include "document/document_rules.h"

#include <cstdio>
#include <cstring>

#include "text/code_page.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"
#include "io/file_helpers.h"

namespace tralvo {

bool IsUnnamedTranslation(std::string_view name) {
  return name.empty() || name == kNewTranslationName;
}

bool SaveAsksForName(std::string_view translationName, bool stillTheOriginal) {
  return stillTheOriginal || IsUnnamedTranslation(translationName);
}

std::string ProposedSaveAsName(std::string_view translationName, std::string_view originalName,
                               bool stillTheOriginal) {
  if (!SaveAsksForName(translationName, stillTheOriginal)) return std::string(translationName);
  return std::string(FolderPart(originalName)) + std::string(kProposedTranslationFile);
}

std::string WithTxtExtension(std::string_view path) {
  const std::string_view file = FileNamePart(path);
  const std::size_t dot = file.rfind('.');
  // The extension is looked for in the file-name part only, so a dot in a folder never counts:
  // "x.TXT" stays as it is, and "x.lng" becomes "x.lng.txt".
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  if (AsciiLowerCase(ext) == ".txt") return std::string(path);
  return std::string(path) + ".txt";
}

std::string SaveChangesQuestion(std::string_view translationName, std::string_view notSavedText) {
  return "\"" + std::string(translationName) + "\"\n" + std::string(notSavedText);
}

std::string OriginalLoadError(std::string_view path) { return "E01: cannot load " + std::string(path); }
std::string TranslationLoadError(std::string_view path) { return "E02: cannot load " + std::string(path); }
std::string TranslationSaveError(std::string_view name) {
  return "E03: Cannot save the file\n\"" + std::string(name) + "\"";
}

bool HasBeginLine(const CodePage& page, const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines)
    if (EqualsNoCase(page, line, kBeginLine)) return true;
  return false;
}

std::optional<int> LineWithNul(std::string_view bytes) {
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  if (!nul) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
  int line = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (bytes[i] == '\n') ++line;
    else if (bytes[i] == '\r' && (i + 1 >= at || bytes[i + 1] != '\n')) ++line;
  }
  return line;
}

std::string NulByteProblem(std::string_view loadError, int line) {
  return std::string(loadError) + ".\nLine " + std::to_string(line) +
         " holds a NUL byte (0x00): this is not a text file, and a text pane cannot keep it.";
}

std::string UnencodableCharacterProblem(const CodePage& page, int line, int column, char32_t character) {
  char code[16];
  // At least four hex digits, as in "U+03A9"; larger code points take more, and the 16-byte buffer
  // holds any unsigned value.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return "Line " + std::to_string(line) + ", column " + std::to_string(column) +
         " holds the character " + code +
         ", which a Windows-" + std::to_string(page.Number()) +
         " file cannot hold. Nothing was written; replace the character "
         "and save again.";
}

LineEnd LineEndOfFile(std::string_view bytes) {
  const bool hasLf = bytes.find('\n') != std::string_view::npos;
  const bool hasCr = bytes.find('\r') != std::string_view::npos;
  // A single CR anywhere gives CR LF: "a\nb" gives Lf, while "a\r\nb" and text with no break give
  // CrLf.
  return hasLf && !hasCr ? LineEnd::Lf : LineEnd::CrLf;
}

std::string TranslationFileBytes(std::string_view paneText, LineEnd lineEnd) {
  const std::string_view brk = lineEnd == LineEnd::Lf ? "\n" : "\r\n";
  std::string out;
  out.reserve(paneText.size() + paneText.size() / 16 + 2);
  std::size_t start = 0;
  const std::size_t n = paneText.size();
  while (start < n) {
    std::size_t i = start;
    while (i < n && paneText[i] != '\r' && paneText[i] != '\n') ++i;
    out.append(paneText.substr(start, i - start)).append(brk);
    // CR LF is taken as one break and a lone CR or LF as one each. With Lf, "a\r\nb" becomes
    // "a\nb\n", "a\n" gives one line "a\n", and empty text gives nothing.
    if (i < n && paneText[i] == '\r' && i + 1 < n && paneText[i + 1] == '\n') i += 2;
    else if (i < n) i += 1;
    start = i;
  }
  return out;
}

}  // namespace tralvo
