#include "ui/editor/lng_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "highlighter/lng_tokenizer.h"
#include "ui/editor/pane_edits.h"

namespace {

using S = QsciScintillaBase;

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
}

QFont FontAt(double dpi) {
  QFont font(QString::fromLatin1(LngLexer::kFontFamily));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(LngLexer::kFontPixels * 72.0 / dpi);
  return font;
}

const tralvo::LngAttributeInfo* Attribute(int style) {
  if (style < 0 || style >= tralvo::kLngAttributeCount) return nullptr;
  return &tralvo::kLngAttributes[static_cast<std::size_t>(style)];
}

}  // namespace

QString LngLexer::DialogFilter() {
  const QString filter = QString::fromLatin1(kFilter);
  return filter.left(filter.indexOf(QLatin1Char('|')));
}

QFont LngLexer::PaneFont(const QWidget* pane) {
  return FontAt(pane && pane->logicalDpiY() > 0 ? pane->logicalDpiY() : ScreenDpi());
}

LngLexer::LngLexer(QObject* parent) : QsciLexerCustom(parent), baseFont_(FontAt(ScreenDpi())) {
  setDefaultFont(baseFont_);
  setDefaultColor(QGuiApplication::palette().color(QPalette::Text));
  setDefaultPaper(QGuiApplication::palette().color(QPalette::Base));
}

const char* LngLexer::language() const {
  static const std::string name(tralvo::kLngLanguageName);
  return name.c_str();
}

QString LngLexer::description(int style) const {
  // An empty description ends QScintilla's walk over the styles.
  const tralvo::LngAttributeInfo* a = Attribute(style);
  return a ? QString::fromLatin1(a->name.data(), static_cast<qsizetype>(a->name.size())) : QString();
}

QColor LngLexer::defaultColor(int style) const {
  const tralvo::LngAttributeInfo* a = Attribute(style);
  if (a && a->foreground) return QColor(a->foreground->red, a->foreground->green, a->foreground->blue);
  return QsciLexer::defaultColor();
}

QColor LngLexer::defaultPaper(int) const { return QsciLexer::defaultPaper(); }

QFont LngLexer::defaultFont(int style) const {
  QFont font = baseFont_;
  const tralvo::LngAttributeInfo* a = Attribute(style);
  if (a && styledFaces_) {
    font.setBold(a->bold);
    font.setItalic(a->italic);
  }
  return font;
}

bool LngLexer::defaultEolFill(int) const { return false; }

const char* LngLexer::wordCharacters() const { return tralvo::kLngWordCharacters; }

void LngLexer::SetBaseFont(const QFont& font) {
  baseFont_ = font;
  setDefaultFont(font);
  for (int style = 0; style < tralvo::kLngAttributeCount; ++style) setFont(defaultFont(style), style);
}

void LngLexer::SetStyledFaces(bool on) {
  if (on == styledFaces_) return;
  styledFaces_ = on;
  for (int style = 0; style < tralvo::kLngAttributeCount; ++style) setFont(defaultFont(style), style);
}

long LngLexer::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return editor()->SendScintilla(message, wParam, lParam);
}

int LngLexer::LineCount() const { return static_cast<int>(Send(S::SCI_GETLINECOUNT)); }

void LngLexer::setEditor(QsciScintilla* newEditor) {
  if (QsciScintilla* old = editor())
    disconnect(old, &QsciScintillaBase::SCN_MODIFIED, this, &LngLexer::TextModified);
  QsciLexerCustom::setEditor(newEditor);
  dirty_.clear();
  pendingEdit_.reset();
  if (newEditor) {
    connect(newEditor, &QsciScintillaBase::SCN_MODIFIED, this, &LngLexer::TextModified);
    MarkAllDirty();
  }
}

void LngLexer::MarkAllDirty() {
  if (!editor()) return;
  dirty_.assign(static_cast<std::size_t>(LineCount()), 1);
}

void LngLexer::EnsureLineFlags() {
  ResolvePendingEdit();
  // A document swapped in behind the lexer's back leaves the flags out of
  // step: colour everything again rather than trust them.
  if (dirty_.size() != static_cast<std::size_t>(LineCount())) MarkAllDirty();
}

void LngLexer::MarkLines(int first, int last) {
  EnsureLineFlags();
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(dirty_.size()) - 1);
  for (int line = first; line <= last; ++line) dirty_[static_cast<std::size_t>(line)] = 1;
}

void LngLexer::ResolvePendingEdit() {
  if (!pendingEdit_) return;
  const PendingEdit edit = *pendingEdit_;
  pendingEdit_.reset();
  const int lineCount = LineCount();
  ApplyEdit(edit.line, lineCount - edit.lineCount, lineCount);
}

void LngLexer::ApplyEdit(int line, int linesAdded, int lineCount) {
  // The flags still describe the document before the edit.
  if (static_cast<int>(dirty_.size()) != lineCount - linesAdded || line >= static_cast<int>(dirty_.size())) {
    MarkAllDirty();
    return;
  }
  const auto at = dirty_.begin() + line + 1;
  if (linesAdded > 0) dirty_.insert(at, static_cast<std::size_t>(linesAdded), 1);
  else if (linesAdded < 0) dirty_.erase(at, at + (-linesAdded));
  dirty_[static_cast<std::size_t>(line)] = 1;
}

void LngLexer::TextModified(int position, int modificationType, const char*, int length, int linesAdded, int,
                            int, int, int, int) {
  if (!editor()) return;
  // The edit reported before this one is done by now.
  ResolvePendingEdit();
  // A pane that reports its edits beforehand (pane_edits.h): the edit's line
  // and the line count are noted, and the flags follow once it is done.
  if ((modificationType & (S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE)) &&
      pane_edits::ReportsEditsBeforehand(editor())) {
    const int line = static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    pendingEdit_ = PendingEdit{line, LineCount()};
    return;
  }
  const int lineCount = LineCount();
  if (modificationType & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT)) {
    const int line = static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    ApplyEdit(line, linesAdded, lineCount);
    return;
  }
  // Styles changed by anyone but this lexer (a cleared document style, for
  // one) are no longer the tokenizer's.
  if ((modificationType & S::SC_MOD_CHANGESTYLE) && !styling_) {
    const int first = static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const int last = static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length)));
    MarkLines(first, last);
  }
}

void LngLexer::styleText(int start, int end) {
  QsciScintilla* pane = editor();
  if (!pane || end <= start) return;
  EnsureLineFlags();
  const long length = Send(S::SCI_GETLENGTH);
  const int firstLine = static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
  int lastLine = static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1)));

  // A long stretch (a jump far down, the whole text replaced or undone) is
  // coloured only where it is in view. The flagged lines above the view
  // stay flagged, and Scintilla is told that the text is coloured up to the
  // first of them only, so it asks again for them once they come into view.
  int from = firstLine;
  if (lastLine - firstLine > kEagerLines) {
    const long top = Send(S::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(Send(S::SCI_GETFIRSTVISIBLELINE)));
    from = std::clamp(static_cast<int>(top) - kViewMargin, firstLine, lastLine);
    lastLine = std::min(lastLine, from + static_cast<int>(Send(S::SCI_LINESONSCREEN)) + 2 * kViewMargin);
  }
  const auto flags = dirty_.begin();
  const int firstFlagged = static_cast<int>(std::find(flags + firstLine, flags + from, 1) - flags);
  // A pointer to just the lines coloured here: the whole text's pointer would
  // move Scintilla's gap to the end of a 46 MB text on every key typed near its top.
  const long textStart = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(from));
  const long textEnd =
      lastLine + 1 < LineCount() ? Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1)) : length;
  const char* text = reinterpret_cast<const char*>(
      pane->SendScintilla(S::SCI_GETRANGEPOINTER, static_cast<unsigned long>(textStart), textEnd - textStart));

  styling_ = true;
  long styledTo = end;
  int line = from;
  while (line <= lastLine) {
    if (!dirty_[static_cast<std::size_t>(line)]) {
      ++line;
      continue;
    }
    // One SCI_SETSTYLINGEX for a run of neighbouring flagged lines.
    const long runStart = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    styleBytes_.clear();
    long lineStart = runStart;
    while (line <= lastLine && dirty_[static_cast<std::size_t>(line)]) {
      const long lineEnd = line + 1 < LineCount() ? Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))
                                                  : length;
      const std::string_view lineText(text + (lineStart - textStart), static_cast<std::size_t>(lineEnd - lineStart));
      const std::size_t base = styleBytes_.size();
      styleBytes_.resize(base + lineText.size(), static_cast<char>(tralvo::LngAttribute::Text));
      for (const tralvo::LngStyleRun& run : tralvo::StyleLngLineUtf8(*page_, lineText)) {
        const char style = static_cast<char>(run.attribute);
        std::fill_n(styleBytes_.begin() + static_cast<std::ptrdiff_t>(base) + run.start, run.length, style);
      }
      dirty_[static_cast<std::size_t>(line)] = 0;
      ++colouredLines_;
      lineStart = lineEnd;
      ++line;
    }
    Send(S::SCI_STARTSTYLING, static_cast<unsigned long>(runStart), 0x1f);
    pane->SendScintilla(S::SCI_SETSTYLINGEX, static_cast<unsigned long>(styleBytes_.size()), styleBytes_.data());
    styledTo = std::max(styledTo, lineStart);
  }
  // Lines left alone keep their colours; Scintilla only needs to know that
  // everything it asked for is done, or where the first line still to be
  // coloured begins.
  if (firstFlagged < from) styledTo = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstFlagged));
  else if (lastLine < static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1))))
    styledTo = std::min(styledTo, Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1)));
  Send(S::SCI_STARTSTYLING, static_cast<unsigned long>(std::min(styledTo, length)), 0x1f);
  styling_ = false;
}
