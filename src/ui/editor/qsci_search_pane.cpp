#include "ui/editor/qsci_search_pane.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ui/platform/code_page_qt.h"
#include "ui/editor/pane_text.h"
#include "ui/editor/pane_markers.h"

namespace {

using S = QsciScintillaBase;

constexpr std::size_t kStep = 64;  // characters between two checkpoints

// The length of the UTF-8 character at u[i] and its code point; a byte
// that starts no valid sequence is a character of its own, as Scintilla
// counts it (code point -1).
std::size_t CharacterAt(const unsigned char* u, std::size_t i, std::size_t n, long& codePoint) {
  const unsigned char lead = u[i];
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t want = 0;
  long value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) want = 2, value = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) want = 3, value = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) want = 4, value = lead & 0x07;
  if (want == 0 || i + want > n) {
    codePoint = -1;
    return 1;
  }
  for (std::size_t k = 1; k < want; ++k) {
    if ((u[i + k] & 0xC0) != 0x80) {
      codePoint = -1;
      return 1;
    }
    value = (value << 6) | (u[i + k] & 0x3F);
  }
  codePoint = value;
  return want;
}

// The end of the run of ASCII bytes that starts at u[i], eight bytes at a
// time.
std::size_t AsciiRunEnd(const unsigned char* u, std::size_t i, std::size_t n) {
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, u + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < n && u[i] < 0x80) ++i;
  return i;
}

}  // namespace

QsciSearchPane::QsciSearchPane(QsciScintilla* pane, PageSource page, QObject* parent)
    : QObject(parent), pane_(pane), page_(std::move(page)) {
  connect(pane_, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int type, const char*, int, int, int, int, int, int, int) {
            // Before the edit, for a pane that reports edits only then.
            if (type & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT | S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE))
              Forget();
          });
}

// The routine's text is built again when next asked for: a copy of a big
// text is not kept while the user edits.
void QsciSearchPane::Forget() {
  stale_ = true;
  caretOffset_ = std::string::npos;
  std::string().swap(text_);
  std::vector<long>().swap(checkpoints_);
}

void QsciSearchPane::Refresh() const {
  const void* document = reinterpret_cast<const void*>(pane_->SendScintilla(S::SCI_GETDOCPOINTER));
  const long length = pane_->SendScintilla(S::SCI_GETLENGTH);
  const tralvo::CodePage& page = page_();
  if (!stale_ && document == document_ && length == length_ && &page == textPage_) return;
  textPage_ = &page;

  const auto* u = reinterpret_cast<const unsigned char*>(PaneView(pane_).data());
  const auto n = static_cast<std::size_t>(length);
  // One byte per character, as the file holds it: the code page's own
  // table (the adapter's), 0 for a character it cannot hold.
  // Written through a pointer and cut to size at the end: at most one
  // character per byte.
  text_.resize(n);
  char* out = text_.data();
  std::size_t chars = 0;
  checkpoints_.clear();
  checkpoints_.reserve(n / kStep + 1);
  identity_ = true;
  for (std::size_t i = 0; i < n;) {
    if (u[i] < 0x80) {
      // A run of ASCII is copied as it is, and its checkpoints are counted
      // rather than walked.
      const std::size_t end = AsciiRunEnd(u, i, n);
      const std::size_t run = end - i;
      std::memcpy(out + chars, u + i, run);
      for (std::size_t c = (chars + kStep - 1) / kStep * kStep; c < chars + run; c += kStep)
        checkpoints_.push_back(static_cast<long>(i + (c - chars)));
      chars += run;
      i = end;
      continue;
    }
    if (chars % kStep == 0) checkpoints_.push_back(static_cast<long>(i));
    identity_ = false;
    long codePoint = 0;
    i += CharacterAt(u, i, n, codePoint);
    const int byte = codePoint > 0 ? page.ByteOf(static_cast<char32_t>(codePoint)) : -1;
    out[chars++] = static_cast<char>(byte > 0 ? byte : 0);
  }
  text_.resize(chars);
  stale_ = false;
  document_ = document;
  length_ = length;
}

// As many bytes as characters between two checkpoints: every character of
// the block is one byte, so offsets and positions differ by a constant.
bool QsciSearchPane::PlainBlock(std::size_t k) const {
  const std::size_t chars = std::min(kStep, text_.size() - k * kStep);
  const long next = k + 1 < checkpoints_.size() ? checkpoints_[k + 1] : length_;
  return static_cast<std::size_t>(next - checkpoints_[k]) == chars;
}

std::string_view QsciSearchPane::Text() const {
  if (ownBytes_) {
    const QByteArrayView utf8 = PaneView(pane_);
    return {utf8.data(), static_cast<std::size_t>(utf8.size())};
  }
  Refresh();
  return text_;
}

long QsciSearchPane::PositionOf(std::size_t offset) const {
  if (offset == caretOffset_) return caretPosition_;
  Refresh();
  return PositionIn(reinterpret_cast<const unsigned char*>(PaneView(pane_).data()), offset);
}

// PositionOf with the text already fresh and the pane's bytes at hand: many
// positions at once ask Scintilla nothing.
long QsciSearchPane::PositionIn(const unsigned char* u, std::size_t offset) const {
  if (offset >= text_.size()) return length_;
  if (identity_) return static_cast<long>(offset);
  const std::size_t k = offset / kStep;
  auto position = static_cast<std::size_t>(checkpoints_[k]);
  if (PlainBlock(k)) return static_cast<long>(position + (offset - k * kStep));
  long codePoint = 0;
  for (std::size_t left = offset - k * kStep; left > 0; --left)
    position += CharacterAt(u, position, static_cast<std::size_t>(length_), codePoint);
  return static_cast<long>(position);
}

std::size_t QsciSearchPane::OffsetOf(long position) const {
  Refresh();
  if (position <= 0) return 0;
  if (position >= length_) return text_.size();
  if (identity_) return static_cast<std::size_t>(position);
  const auto* u = reinterpret_cast<const unsigned char*>(PaneView(pane_).data());
  const auto k = static_cast<std::size_t>(std::upper_bound(checkpoints_.begin(), checkpoints_.end(), position) -
                                          checkpoints_.begin() - 1);
  std::size_t offset = k * kStep;
  auto at = static_cast<std::size_t>(checkpoints_[k]);
  if (PlainBlock(k)) return offset + (static_cast<std::size_t>(position) - at);
  long codePoint = 0;
  while (at < static_cast<std::size_t>(position)) {
    at += CharacterAt(u, at, static_cast<std::size_t>(length_), codePoint);
    ++offset;
  }
  return offset;
}

std::size_t QsciSearchPane::SelectionStart() const {
  const long position = pane_->SendScintilla(S::SCI_GETSELECTIONSTART);
  return ownBytes_ ? static_cast<std::size_t>(position) : OffsetOf(position);
}

std::size_t QsciSearchPane::SelectionEnd() const {
  const long position = pane_->SendScintilla(S::SCI_GETSELECTIONEND);
  return ownBytes_ ? static_cast<std::size_t>(position) : OffsetOf(position);
}

void QsciSearchPane::Select(std::size_t start, std::size_t end) {
  const long from = ownBytes_ ? static_cast<long>(start) : PositionOf(start);
  const long to = ownBytes_ ? static_cast<long>(end) : PositionOf(end);
  pane_->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(from), to);
}

void QsciSearchPane::ReplaceSelection(std::string_view text) {
  const QByteArray utf8 = tralvo::qt::ToPaneUtf8(Page(), text);
  const long from = pane_->SendScintilla(S::SCI_GETSELECTIONSTART);
  const long to = pane_->SendScintilla(S::SCI_GETSELECTIONEND);
  pane_->SendScintilla(S::SCI_BEGINUNDOACTION);
  pane_->SendScintilla(S::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
  pane_->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
  pane_->SendScintilla(S::SCI_ENDUNDOACTION);
  pane_->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(from + utf8.size()));
}

void QsciSearchPane::ReplaceRanges(std::span<const tralvo::TextRange> ranges, std::string_view text) {
  if (ranges.empty()) return;
  if (!ownBytes_) Refresh();
  // Every position first, in the text as it is: the edits below change it.
  const auto* u = reinterpret_cast<const unsigned char*>(PaneView(pane_).data());
  const auto positionOf = [&](std::size_t offset) {
    return ownBytes_ ? static_cast<long>(offset) : PositionIn(u, offset);
  };
  std::vector<std::pair<long, long>> at;  // Scintilla's [from, to) of each range
  at.reserve(ranges.size());
  for (const tralvo::TextRange& r : ranges) {
    const long from = positionOf(r.start);
    at.emplace_back(from, r.length ? positionOf(r.start + r.length) : from);
  }
  // The routine asks for the caret after the last replacement next: it is
  // known without converting the changed text again.
  const QByteArray utf8 = tralvo::qt::ToPaneUtf8(Page(), text);
  long growth = 0;
  for (const auto& [from, to] : at) growth += static_cast<long>(utf8.size()) - (to - from);
  const long lastPosition = at.back().second + growth;
  std::ptrdiff_t offsetGrowth = 0;
  for (std::size_t k = 0; k + 1 < ranges.size(); ++k)
    offsetGrowth += static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(ranges[k].length);
  const std::size_t lastOffset = ranges.back().start + offsetGrowth + text.size();
  // The routine's text is not needed again before the edit; let it go now,
  // so that it is not held beside the undo copies.
  Forget();

  // The stretch from the first occurrence to the end of the last is handed
  // over in pieces of about pieceBytes_, each from one occurrence up to the
  // next piece's first, rebuilt from the pane's own UTF-8 so that the
  // characters between occurrences stay exactly as they are. One undo
  // action holds them all; no copy of the whole stretch is made.
  const MarkerLinesGuard keep(pane_);
  pane_->SendScintilla(S::SCI_BEGINUNDOACTION);
  std::string piece;
  long shift = 0;  // what the pieces already replaced added
  for (std::size_t i = 0; i < at.size();) {
    const long start = at[i].first;
    std::size_t j = i + 1;
    while (j < at.size() && static_cast<std::size_t>(at[j].first - start) < pieceBytes_) ++j;
    const long end = j < at.size() ? at[j].first : at.back().second;
    const auto* source = reinterpret_cast<const char*>(
        pane_->SendScintilla(S::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start + shift), end - start));
    piece.clear();
    long pos = start;
    for (std::size_t k = i; k < j; ++k) {
      piece.append(source + (pos - start), static_cast<std::size_t>(at[k].first - pos)).append(utf8.constData(), utf8.size());
      pos = at[k].second;
    }
    piece.append(source + (pos - start), static_cast<std::size_t>(end - pos));
    pane_->SendScintilla(S::SCI_SETTARGETRANGE, static_cast<unsigned long>(start + shift), end + shift);
    pane_->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(piece.size()), piece.c_str());
    shift += static_cast<long>(piece.size()) - (end - start);
    i = j;
  }
  pane_->SendScintilla(S::SCI_ENDUNDOACTION);
  if (!ownBytes_) {
    caretOffset_ = lastOffset;
    caretPosition_ = lastPosition;
  }
}

// Focusing the pane also activates its window, so that the keys go there
// rather than to the search dialog that started the search.
void QsciSearchPane::Focus() {
  pane_->activateWindow();
  pane_->setFocus();
}
