#include "cp1252_qt.h"

#include <array>

#include <QStringDecoder>
#include <QStringEncoder>

namespace tralvo::qt {

namespace {

// The byte of every UTF-16 unit that has one (-1: none), built once from
// the decoder itself, so that the check agrees with Qt's idea of the code
// page. The encoder's error flag says only that something failed; this
// table finds the line and the character, before anything is encoded.
const std::array<short, 65536>& ByteTable() {
  static const std::array<short, 65536> table = [] {
    std::array<short, 65536> t;
    t.fill(-1);
    QStringDecoder decode("windows-1252");
    for (int b = 1; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const QString s = decode(QByteArrayView(&byte, 1));
      if (s.size() == 1) t[s.at(0).unicode()] = static_cast<short>(b);
    }
    return t;
  }();
  return table;
}

bool HasByte(char16_t c) { return ByteTable()[c] >= 0; }

// The first character without a byte, with its line and column; lines end
// at CR LF, CR or LF as in the panes.
bool FindProblem(const QString& text, EncodeProblem& p) {
  int line = 1, column = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
      ++line;
      column = 0;
      continue;
    }
    ++column;
    if (HasByte(c.unicode())) continue;
    p.line = line;
    p.column = column;
    p.character = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      p.character = QChar::surrogateToUcs4(c, text.at(i + 1));
    return true;
  }
  return false;
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
  QStringDecoder decode("windows-1252");
  return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QByteArray Cp1252ToUtf8(std::string_view bytes) { return FromCp1252(bytes).toUtf8(); }

bool ToCp1252(const QString& text, std::string& out, EncodeProblem* problem) {
  EncodeProblem found;
  if (FindProblem(text, found)) {
    if (problem) *problem = found;
    return false;
  }
  QStringEncoder encode("windows-1252");
  const QByteArray bytes = encode(text);
  // Every character was checked above, so one byte each and no error.
  if (encode.hasError() || bytes.size() != text.size()) {
    if (problem) *problem = EncodeProblem{};
    return false;
  }
  out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

std::string ToCp1252ForDisplay(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const auto& table = ByteTable();
  for (QChar c : text) {
    if (c.isLowSurrogate()) continue;  // its high half already gave the "?"
    const short b = table[c.unicode()];
    out += b >= 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

std::string ToCp1252WithCharacterReferences(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const auto& table = ByteTable();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const short b = table[c.unicode()];
    if (b >= 0) {
      out += static_cast<char>(b);
      continue;
    }
    char32_t code = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      code = QChar::surrogateToUcs4(c, text.at(++i));
    out += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
  }
  return out;
}

}  // namespace tralvo::qt
