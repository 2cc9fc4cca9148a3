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
              stale_ = true;
          });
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
  Refresh();
  return text_;
}

long QsciSearchPane::PositionOf(std::size_t offset) const {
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

std::size_t QsciSearchPane::SelectionStart() const { return OffsetOf(pane_->SendScintilla(S::SCI_GETSELECTIONSTART)); }

std::size_t QsciSearchPane::SelectionEnd() const { return OffsetOf(pane_->SendScintilla(S::SCI_GETSELECTIONEND)); }

void QsciSearchPane::Select(std::size_t start, std::size_t end) {
  const long from = PositionOf(start);
  const long to = PositionOf(end);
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
  Refresh();
  const auto* u = reinterpret_cast<const unsigned char*>(PaneView(pane_).data());
  const long spanStart = PositionIn(u, ranges.front().start);
  const long spanEnd = PositionIn(u, ranges.back().start + ranges.back().length);
  // The stretch is rebuilt from the pane's own UTF-8, so characters
  // between the occurrences stay exactly as they are.
  std::vector<tralvo::TextRange> inSpan;
  inSpan.reserve(ranges.size());
  for (const tralvo::TextRange& r : ranges) {
    const long from = PositionIn(u, r.start);
    const long to = r.length ? PositionIn(u, r.start + r.length) : from;
    inSpan.push_back({static_cast<std::size_t>(from - spanStart), static_cast<std::size_t>(to - from)});
  }
  const auto* pane = reinterpret_cast<const char*>(u);
  const QByteArray utf8 = tralvo::qt::ToPaneUtf8(Page(), text);
  const std::string stretch =
      tralvo::ApplyReplacements(std::string_view(pane + spanStart, static_cast<std::size_t>(spanEnd - spanStart)),
                                inSpan, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));

  const MarkerLinesGuard keep(pane_);
  pane_->SendScintilla(S::SCI_BEGINUNDOACTION);
  pane_->SendScintilla(S::SCI_SETTARGETRANGE, static_cast<unsigned long>(spanStart), spanEnd);
  pane_->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(stretch.size()), stretch.c_str());
  pane_->SendScintilla(S::SCI_ENDUNDOACTION);
}

// Focusing the pane also activates its window, so that the keys go there
// rather than to the search dialog that started the search.
void QsciSearchPane::Focus() {
  pane_->activateWindow();
  pane_->setFocus();
}
