/*
 * Wraps the core's code-page conversion for the Qt side, with QString and QByteArray on the
 * interface side and code-page bytes in std::string on the other. Text comes in as UTF-8, either
 * from a pane or from a QString's toUtf8(), and one core call per direction does the work. Each
 * way of encoding differs only in the Unmapped mode passed down. Pane filling streams the UTF-8 in
 * pieces into a PaneFiller that is given the total length first.
 */
#include "ui/platform/code_page_qt.h"

#include "ui/editor/pane_text.h"

#include <functional>

namespace tralvo::qt {

namespace {

std::string_view View(QByteArrayView utf8) {
  return std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size()));
}

// The result of FromUtf8 is not checked here, and no problem is collected. Every caller passes a
// mode that writes something in place of a character without a byte.
std::string Convert(const CodePage& page, QByteArrayView utf8, tralvo::Unmapped unmapped) {
  std::string out;
  page.FromUtf8(View(utf8), out, nullptr, unmapped);
  return out;
}

}  // namespace

QString FromBytes(const CodePage& page, std::string_view bytes) { return QString::fromUtf8(ToPaneUtf8(page, bytes)); }

QByteArray ToPaneUtf8(const CodePage& page, std::string_view bytes) {
  const std::string utf8 = page.ToUtf8(bytes);
  return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool ToBytes(const CodePage& page, const QString& text, std::string& out, EncodeProblem* problem) {
  return Utf8ToBytes(page, text.toUtf8(), out, problem);
}

bool Utf8ToBytes(const CodePage& page, QByteArrayView utf8, std::string& out, EncodeProblem* problem) {
  return page.FromUtf8(View(utf8), out, problem, tralvo::Unmapped::kRefuse);
}

std::string ToBytesForDisplay(const CodePage& page, const QString& text) { return Utf8ToBytesForDisplay(page, text.toUtf8()); }

// For example, "Ω" in a 1252 text comes out as "?".
std::string Utf8ToBytesForDisplay(const CodePage& page, QByteArrayView utf8) { return Convert(page, utf8, tralvo::Unmapped::kQuestionMark); }

std::string ToBytesWithCharacterReferences(const CodePage& page, const QString& text) {
  return Utf8ToBytesWithCharacterReferences(page, text.toUtf8());
}

std::string Utf8ToBytesWithCharacterReferences(const CodePage& page, QByteArrayView utf8) {
  return Convert(page, utf8, tralvo::Unmapped::kCharacterReference);
}

std::string Utf8ToCheckBytes(const CodePage& page, QByteArrayView utf8) { return Convert(page, utf8, tralvo::Unmapped::kUndefinedByte); }

bool PaneBytes(const CodePage& page, QsciScintilla* pane, std::string& out, EncodeProblem* problem) {
  return Utf8ToBytes(page, PaneUtf8(pane), out, problem);
}

std::size_t PaneUtf8Size(const CodePage& page, std::string_view bytes) { return page.Utf8Size(bytes); }

void ForEachPaneUtf8Piece(const CodePage& page, std::string_view bytes, const std::function<void(const char*, std::size_t)>& take) {
  // A piece at a time: a whole UTF-8 copy of a big file would be as big
  // again, and fresh memory is slow to fill.
  constexpr std::size_t kPiece = 1 << 20;
  std::string piece;
  // The input is cut every 1 MiB of code-page bytes, so 2.5 MiB gives three calls to take. An
  // empty input gives none. The piece string is cleared but reused, so it keeps its capacity from
  // one round to the next.
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    piece.clear();
    page.AppendUtf8(bytes.substr(at, kPiece), piece);
    take(piece.data(), piece.size());
  }
}

void SetPaneBytes(const CodePage& page, QsciScintilla* pane, std::string_view bytes) {
  // The full UTF-8 length is worked out first and handed to the filler before any piece arrives.
  // This costs one extra pass over the bytes but no whole UTF-8 copy.
  PaneFiller fill(pane, static_cast<long>(PaneUtf8Size(page, bytes)));
  ForEachPaneUtf8Piece(page, bytes, [&fill](const char* utf8, std::size_t length) { fill.Append(utf8, static_cast<long>(length)); });
}

}  // namespace tralvo::qt
