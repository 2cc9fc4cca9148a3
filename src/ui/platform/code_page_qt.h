// The one place where text of the user interface (the panes' UTF-8, Qt's
// QString) becomes bytes, and back. Each call is given the code page of the
// bytes: a document's for its text, the module's for the interface's texts
// (LanguageEngine::Page(), Dialogs::Page()). Everything the core reads or
// writes is those bytes; the conversion itself is the core's
// (text/code_page.h).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "text/code_page.h"

class QsciScintilla;

namespace tralvo::qt {

using EncodeProblem = tralvo::EncodeProblem;

// Every byte decodes, the ones the code page leaves undefined included
// (0x81 in 1252 to U+0081 and so on), and encodes back to the same byte.
QString FromBytes(const CodePage& page, std::string_view bytes);
// The same text as UTF-8, the form the text panes hold.
QByteArray ToPaneUtf8(const CodePage& page, std::string_view bytes);

// Encodes the whole text, or answers false and the first character that has
// no byte (or U+0000, which no text file line may hold); out is then
// untouched. Never writes a substitute byte.
bool ToBytes(const CodePage& page, const QString& text, std::string& out, EncodeProblem* problem = nullptr);
bool Utf8ToBytes(const CodePage& page, QByteArrayView utf8, std::string& out, EncodeProblem* problem = nullptr);

// For texts that are only shown (a path in a message): characters without
// a byte become "?".
std::string ToBytesForDisplay(const CodePage& page, const QString& text);
std::string Utf8ToBytesForDisplay(const CodePage& page, QByteArrayView utf8);

// For HTML written from the text: a character without a byte becomes its
// numeric character reference ("&#937;" for U+03A9), so the page shows it.
std::string ToBytesWithCharacterReferences(const CodePage& page, const QString& text);
std::string Utf8ToBytesWithCharacterReferences(const CodePage& page, QByteArrayView utf8);

// For the checks: a character without a byte becomes a byte the code page
// leaves undefined (0x81 in 1252), which the code-page check reports in
// place; saving refuses such a text anyway.
std::string Utf8ToCheckBytes(const CodePage& page, QByteArrayView utf8);

// A whole pane as bytes (false and the first character without a byte), and
// a pane set from bytes (no undo step; the undo history is emptied).
bool PaneBytes(const CodePage& page, QsciScintilla* pane, std::string& out, EncodeProblem* problem = nullptr);
void SetPaneBytes(const CodePage& page, QsciScintilla* pane, std::string_view bytes);
// The pane's UTF-8 of the bytes, as its length and then piece by piece (for
// a document filled elsewhere than in a pane; any thread).
std::size_t PaneUtf8Size(const CodePage& page, std::string_view bytes);
void ForEachPaneUtf8Piece(const CodePage& page, std::string_view bytes, const std::function<void(const char*, std::size_t)>& take);

}  // namespace tralvo::qt
