// The LNG colouring in the translation pane: QScintilla's custom-lexer
// interface over the core's line styling (StyleLngLineUtf8).
//
// Style numbers are the attributes' own numbers (Comment 0, Text 1,
// Section 2, Key 3, Space 4, Symbol 5). The tokenizer is stateless, so the
// lexer keeps one "needs colouring" flag per line, set by every edit of the
// line, and colours only flagged lines when Scintilla asks for a stretch:
// typing in a large translation re-colours the lines it touches, not the
// rest of the view below them. Style bytes travel with the text in
// Scintilla, so an untouched line keeps correct colours when lines above it
// are inserted or deleted.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

#include "text/code_page.h"

class QsciScintilla;

class LngLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  // The file filter in the "description|patterns" form and as a Qt file
  // dialog wants it.
  static constexpr const char* kFilter = "LNG Files (*.lng)|*.lng";
  static QString DialogFilter();
  // The pane's font: "Courier New", 13 pixels high.
  static constexpr const char* kFontFamily = "Courier New";
  static constexpr int kFontPixels = 13;

  explicit LngLexer(QObject* parent = nullptr);

  const char* language() const override;  // "LNG files"
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QColor defaultPaper(int style) const override;
  QFont defaultFont(int style) const override;
  bool defaultEolFill(int style) const override;
  const char* wordCharacters() const override;
  using QsciLexer::defaultColor;
  using QsciLexer::defaultFont;
  using QsciLexer::defaultPaper;

  void setEditor(QsciScintilla* editor) override;
  void styleText(int start, int end) override;

  // The base font of every style; bold and italic follow the attributes.
  // Scintilla sizes fonts in points, so the 13 pixels are converted with
  // the editor's resolution.
  void SetBaseFont(const QFont& font);
  static QFont PaneFont(const QWidget* pane);

  // Off: every style uses the base face. The window starts with its empty
  // pane that way, so that loading the bold and italic faces waits until
  // the window stands on the screen.
  void SetStyledFaces(bool on);

  // Every line is coloured again the next time Scintilla asks for it.
  void MarkAllDirty();

  // The code page of the document shown (its frame character is 0xA7's):
  // every line is coloured again in it.
  void SetCodePage(const tralvo::CodePage& page) {
    page_ = &page;
    MarkAllDirty();
  }

  // How many lines styleText has coloured since the last reset.
  long long ColouredLines() const { return colouredLines_; }
  void ResetColouredLines() { colouredLines_ = 0; }

 private slots:
  void TextModified(int position, int modificationType, const char* text, int length, int linesAdded,
                    int line, int foldNow, int foldPrev, int token, int annotationLinesAdded);

 private:
  // A request for more lines than this is coloured only around the view,
  // kViewMargin lines on either side of it.
  static constexpr int kEagerLines = 1000;
  static constexpr int kViewMargin = 2;

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  int LineCount() const;
  void EnsureLineFlags();
  void MarkLines(int first, int last);
  // The flags after an edit of linesAdded lines at line; lineCount: the
  // document's lines after it.
  void ApplyEdit(int line, int linesAdded, int lineCount);
  void ResolvePendingEdit();

  QFont baseFont_;
  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
  bool styledFaces_ = true;
  std::vector<char> dirty_;  // one flag per line of the editor's document
  bool styling_ = false;     // our own style changes are no edits
  // An edit reported before it happened: its line and the line count then.
  struct PendingEdit {
    int line;
    int lineCount;
  };
  std::optional<PendingEdit> pendingEdit_;
  long long colouredLines_ = 0;
  std::vector<char> styleBytes_;  // reused buffer for SCI_SETSTYLINGEX
};
