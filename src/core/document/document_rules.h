// The rules of the workbench's document pair that need no window: names,
// the questions and errors shown, and the bytes of a translation file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo {

class CodePage;

// The translation name of a translation started with New and never saved.
inline constexpr std::string_view kNewTranslationName = "*New Translation";
// The name Save As proposes, in the original's folder.
inline constexpr std::string_view kProposedTranslationFile = "mylanguage.txt";

// Empty, or the New marker: saving asks for a name.
bool IsUnnamedTranslation(std::string_view name);

// Whether Save must ask for a name, as Save As does: for an unnamed
// translation, and for one that is still the original's own file (opened
// as the original and never saved), so that Save never writes over the
// original.
bool SaveAsksForName(std::string_view translationName, bool stillTheOriginal);

// The file name Save As proposes: when Save must ask for a name, the
// original's folder (nothing when there is no original) + "mylanguage.txt",
// otherwise the current name.
std::string ProposedSaveAsName(std::string_view translationName, std::string_view originalName,
                               bool stillTheOriginal = false);

// A chosen name whose extension (from the last "." of its file-name part,
// compared in lower case) is not ".txt" gets ".txt" appended.
std::string WithTxtExtension(std::string_view path);

// The question before changes are lost: the name in double quotes, a line
// break, then the module's "NOTSAVED" text.
std::string SaveChangesQuestion(std::string_view translationName, std::string_view notSavedText);

// The file errors of the document commands (ShowLastError adds the system's text).
std::string OriginalLoadError(std::string_view path);     // E01
std::string TranslationLoadError(std::string_view path);  // E02
std::string TranslationSaveError(std::string_view name);  // E03

// Whether some line equals "§BEGIN" without regard to letter case (whole
// line, not trimmed).
bool HasBeginLine(const CodePage& page, const std::vector<std::string_view>& lines);

// A NUL byte cannot be kept by the text panes: the 1-based number of the
// first line that holds one, if any.
std::optional<int> LineWithNul(std::string_view bytes);
// The message for a file refused because of it; loadError is the command's
// own "cannot load" text.
std::string NulByteProblem(std::string_view loadError, int line);

// Why a save was refused before anything was written: a character of the
// pane (typed or pasted) that has no byte in the code page in force, or U+0000. Line and
// column count from 1.
std::string UnencodableCharacterProblem(const CodePage& page, int line, int column, char32_t character);

enum class LineEnd { CrLf, Lf };

// A file whose line breaks are all LF alone is written back with LF, whether
// it was opened as the original or as a translation; every other file (no
// line break, CR LF, mixed) with CR LF.
LineEnd LineEndOfFile(std::string_view bytes);

// The bytes of a translation file: each line of the pane's text followed by
// the line break, the last line included. The pane's lines are split at
// CR LF, CR and LF; a line break at the very end does not start a line.
std::string TranslationFileBytes(std::string_view paneText, LineEnd lineEnd);

}  // namespace tralvo
