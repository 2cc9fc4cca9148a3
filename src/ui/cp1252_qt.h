// Windows-1252 bytes <-> QString, only at the edge between the core and Qt.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace tralvo::qt {

// Every byte decodes (0x81, 0x8D, 0x8F, 0x90 and 0x9D to U+0081 and so on,
// which encode back to the same bytes).
QString FromCp1252(std::string_view bytes);
// The same text as UTF-8, the form the text panes hold.
QByteArray Cp1252ToUtf8(std::string_view bytes);

// A character that Windows-1252 cannot hold (or U+0000, which no text file
// line may hold), with its place: line and column count from 1, the column
// in characters.
struct EncodeProblem {
  int line = 0;
  int column = 0;
  char32_t character = 0;
};

// Encodes the whole text, or answers false and the first character that has
// no byte; out is then untouched. Never writes a substitute byte.
bool ToCp1252(const QString& text, std::string& out, EncodeProblem* problem = nullptr);

// For texts that are only shown (a path in a message): characters without
// a byte become "?".
std::string ToCp1252ForDisplay(const QString& text);

// For HTML written from the text: a character without a byte becomes its
// numeric character reference ("&#937;" for U+03A9), so the page shows it.
std::string ToCp1252WithCharacterReferences(const QString& text);

}  // namespace tralvo::qt
