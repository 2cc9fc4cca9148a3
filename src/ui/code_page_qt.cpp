/*
 * Converts between the bytes of the code page in force (tralvo::CurrentCodePage) and the UTF-8
 * that QString and the Scintilla panes use. Bytes become text through the page's ToUtf8, and text
 * becomes bytes through its FromUtf8. The text-to-bytes variants differ only in the Unmapped
 * policy they pass. Only Utf8ToBytes, and so ToBytes and PaneBytes, uses kRefuse and reports an
 * EncodeProblem; each QString version encodes to UTF-8 first and calls its UTF-8 twin.
 */
#include "code_page_qt.h"

#include "pane_text.h"

namespace tralvo::qt {

namespace {

std::string_view View(QByteArrayView utf8) {
  return std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size()));
}

// No problem record is asked for and FromUtf8's answer is not used, so the result is whatever the
// given policy makes of each unmapped character.
std::string Convert(QByteArrayView utf8, tralvo::Unmapped unmapped) {
  std::string out;
  tralvo::CurrentCodePage().FromUtf8(View(utf8), out, nullptr, unmapped);
  return out;
}

}  // namespace

QString FromBytes(std::string_view bytes) { return QString::fromUtf8(ToPaneUtf8(bytes)); }

QByteArray ToPaneUtf8(std::string_view bytes) {
  const std::string utf8 = tralvo::CurrentCodePage().ToUtf8(bytes);
  return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool ToBytes(const QString& text, std::string& out, EncodeProblem* problem) {
  return Utf8ToBytes(text.toUtf8(), out, problem);
}

bool Utf8ToBytes(QByteArrayView utf8, std::string& out, EncodeProblem* problem) {
  return tralvo::CurrentCodePage().FromUtf8(View(utf8), out, problem, tralvo::Unmapped::kRefuse);
}

std::string ToBytesForDisplay(const QString& text) { return Utf8ToBytesForDisplay(text.toUtf8()); }

std::string Utf8ToBytesForDisplay(QByteArrayView utf8) { return Convert(utf8, tralvo::Unmapped::kQuestionMark); }

std::string ToBytesWithCharacterReferences(const QString& text) {
  return Utf8ToBytesWithCharacterReferences(text.toUtf8());
}

std::string Utf8ToBytesWithCharacterReferences(QByteArrayView utf8) {
  return Convert(utf8, tralvo::Unmapped::kCharacterReference);
}

std::string Utf8ToCheckBytes(QByteArrayView utf8) { return Convert(utf8, tralvo::Unmapped::kUndefinedByte); }

bool PaneBytes(QsciScintilla* pane, std::string& out, EncodeProblem* problem) {
  return Utf8ToBytes(PaneUtf8(pane), out, problem);
}

void SetPaneBytes(QsciScintilla* pane, std::string_view bytes) { SetPaneText(pane, ToPaneUtf8(bytes)); }

}  // namespace tralvo::qt
