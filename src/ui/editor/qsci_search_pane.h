// The translation pane as the search routine sees it.
//
// The routine works on code-page bytes, one byte per character, with
// the pane's own line breaks (CR LF in a translation, two characters). The
// pane holds UTF-8, so the text is converted once per change and positions
// are mapped both ways through a table of checkpoints; between two
// checkpoints that are as many bytes apart as characters, the mapping is a
// sum, so a mostly-ASCII text (a "§" is enough to leave pure ASCII) costs
// no walking. A character that the code page cannot hold is a NUL byte in
// the routine's text: no search text can contain one, so it never matches.
//
// A search that finds the same in the UTF-8 (an ASCII search text that
// matches only itself) runs over the pane's own bytes, and no text is made.
//
// Replace All hands over a whole stretch of occurrences at once; it becomes
// one undo step of a few Scintilla edits of about a megabyte each, built in
// one pass, so its time does not grow with the number of occurrences times
// the length of the text, and no copy of the whole stretch is made. The
// routine's text is let go at every edit and built again when asked for.
#pragma once

#include <QObject>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "search/text_search.h"

class QsciScintilla;

class QsciSearchPane : public QObject, public tralvo::SearchPane {
  Q_OBJECT

 public:
  // The code page of the pane's document, asked for when it is needed (the
  // document's code page may change while the pane lives).
  using PageSource = std::function<const tralvo::CodePage&()>;

  QsciSearchPane(QsciScintilla* pane, PageSource page, QObject* parent = nullptr);

  std::string_view Text() const override;
  std::size_t SelectionStart() const override;
  std::size_t SelectionEnd() const override;
  void Select(std::size_t start, std::size_t end) override;
  void ReplaceSelection(std::string_view text) override;
  void ReplaceRanges(std::span<const tralvo::TextRange> ranges, std::string_view text) override;
  void Focus() override;
  const tralvo::CodePage& Page() const override { return page_(); }

  // Its own bytes are UTF-8: the routine's plain searches run over them.
  bool SearchOwnBytes(bool on) override {
    ownBytes_ = on;
    return on;
  }

  // Replace All hands Scintilla pieces of about this many bytes (tests make
  // them small to put many piece borders in a short text).
  void SetPieceBytes(std::size_t bytes) { pieceBytes_ = std::max<std::size_t>(bytes, 1); }

  // Offset in the routine's text <-> Scintilla position.
  std::size_t OffsetOf(long position) const;
  long PositionOf(std::size_t offset) const;

 private:
  void Forget();
  void Refresh() const;
  bool PlainBlock(std::size_t k) const;
  long PositionIn(const unsigned char* u, std::size_t offset) const;

  QsciScintilla* pane_;
  PageSource page_;
  mutable bool stale_ = true;
  mutable std::string text_;  // bytes of textPage_
  mutable const tralvo::CodePage* textPage_ = nullptr;
  mutable bool identity_ = true;  // every character one byte in both: offsets are positions
  // The UTF-8 position of every kStep-th character.
  mutable std::vector<long> checkpoints_;
  mutable const void* document_ = nullptr;
  mutable long length_ = -1;
  std::size_t pieceBytes_ = std::size_t{1} << 20;
  bool ownBytes_ = false;  // offsets are Scintilla's positions
  // Where the caret goes after the last Replace All (offset and position),
  // until the next edit.
  std::size_t caretOffset_ = std::string::npos;
  long caretPosition_ = 0;
};
