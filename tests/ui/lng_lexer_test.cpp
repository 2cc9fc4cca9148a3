// The LNG colouring in the pane: the styles Scintilla ends up with for
// sample lines, the six styles' looks, and that an edit re-colours only
// the lines it touches.
#include <Qsci/qsciscintilla.h>

#include <QtTest>

#include "edit_test_support.h"
#include "ui/editor/lng_lexer.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;

// One letter per character of a line: C comment, T text, S section
// (Text-ID), K key (marker line), W space, Y symbol.
int StyleOf(QChar letter) {
  switch (letter.toLatin1()) {
    case 'C': return 0;
    case 'T': return 1;
    case 'S': return 2;
    case 'K': return 3;
    case 'W': return 4;
    case 'Y': return 5;
  }
  return -1;
}

// The styles of a pane line, one letter per character.
QString StyleLetters(QsciScintilla* pane, int line) {
  static const QString letters = QStringLiteral("CTSKWY");
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  QString out;
  for (long pos = start; pos < end; pos = pane->SendScintilla(S::SCI_POSITIONAFTER, static_cast<unsigned long>(pos))) {
    const long style = pane->SendScintilla(S::SCI_GETSTYLEAT, static_cast<unsigned long>(pos));
    out += style >= 0 && style < letters.size() ? letters.at(style) : QLatin1Char('?');
  }
  return out;
}

long Bgr(int r, int g, int b) { return r | g << 8 | b << 16; }

// A translation of about 5 MB.
QByteArray BigTranslation() {
  QByteArray b = "\xC2\xA7" "BEGIN\r\n";
  for (int i = 0; b.size() < 5 * 1024 * 1024; ++i)
    b += "[ID_" + QByteArray::number(i) + "]\r\n&Open File...|Loads a saved translation from the disk\r\n\r\n";
  return b + "\xC2\xA7" "END\r\n";
}

}  // namespace

class LngLexerTest : public QObject {
  Q_OBJECT

 private slots:
  void stylesOfSampleLines_data();
  void stylesOfSampleLines();
  void looksOfTheSixStyles();
  void nameAndFilter();
  void typingRecoloursOnlyTheTouchedLines();
  void linesMovedByAnEditKeepTheirColours();
  void severalEditsBeforeColouringEndAsAFreshColouring();
  void aNewTextIsColouredAsItIsShown();
  void aLongStretchIsColouredWhereItIsShown();
};

void LngLexerTest::stylesOfSampleLines_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("styles");
  QTest::newRow("marker line") << "§BEGIN" << "KKKKKK";
  QTest::newRow("end marker") << "§END" << "KKKK";
  QTest::newRow("Text-ID") << "[OK]" << "SSSS";
  QTest::newRow("remark") << "[>>>> MESSAGES <<<<]" << QString(20, QLatin1Char('C'));
  QTest::newRow("text after a Text-ID") << "[OK] x" << "SSSSWT";
  QTest::newRow("Text-ID without its bracket") << "[no end" << "SSSSSSS";
  QTest::newRow("remark without its bracket") << "[> x" << "CCCC";
  QTest::newRow("indented Text-ID is text") << " [OK]" << "WTTTT";
  QTest::newRow("§ after the first column") << "x§y" << "TTT";
  QTest::newRow("item line") << "&Open...|Loads" << "TTTTTTTTYTTTTT";
  QTest::newRow("non-ASCII item line") << "Öffnen|Lädt" << "TTTTTTYTTTT";
  QTest::newRow("character without a code-page byte") << "中|x" << "TYT";
  QTest::newRow("blanks and tabs") << "a \t b" << "TWWWT";
  QTest::newRow("empty") << "" << "";
}

void LngLexerTest::stylesOfSampleLines() {
  QFETCH(QString, line);
  QFETCH(QString, styles);
  EditorWindow w;
  // The line between two others, with its line break coloured as blank.
  w.SetUtf8(("[A]\r\n" + line + "\r\nnext").toUtf8());
  w.pane->recolor();
  QCOMPARE(StyleLetters(w.pane, 1), styles);
  const long lineEnd = w.Send(S::SCI_GETLINEENDPOSITION, 1);
  QCOMPARE(w.Send(S::SCI_GETSTYLEAT, lineEnd), long(StyleOf('W')));
  QCOMPARE(w.Send(S::SCI_GETSTYLEAT, lineEnd + 1), long(StyleOf('W')));
  QCOMPARE(StyleLetters(w.pane, 0), QStringLiteral("SSS"));
}

void LngLexerTest::looksOfTheSixStyles() {
  EditorWindow w;
  struct Look {
    const char* name;
    bool bold, italic;
    long fore;
  };
  const long text = Bgr(w.pane->palette().color(QPalette::Text).red(), w.pane->palette().color(QPalette::Text).green(),
                        w.pane->palette().color(QPalette::Text).blue());
  const Look looks[] = {
      {"Comment", false, true, Bgr(0, 128, 128)}, {"Text", false, false, text},
      {"Section", true, false, Bgr(0, 0, 128)},   {"Key", true, false, Bgr(0, 128, 0)},
      {"Space", false, false, text},              {"Symbol", false, false, text},
  };
  for (int style = 0; style < 6; ++style) {
    QCOMPARE(w.pane->lexer()->description(style), QString::fromLatin1(looks[style].name));
    // QScintilla hands Qt's font weights over as negative numbers.
    QCOMPARE(std::abs(w.Send(S::SCI_STYLEGETWEIGHT, style)) >= 600, looks[style].bold);
    QCOMPARE(w.Send(S::SCI_STYLEGETITALIC, style) != 0, looks[style].italic);
    QCOMPARE(w.Send(S::SCI_STYLEGETFORE, style), looks[style].fore);
    QCOMPARE(w.pane->lexer()->font(style).family(), QStringLiteral("Courier New"));
  }
  QVERIFY(w.pane->lexer()->description(6).isEmpty());
  // 13 pixels high at the pane's resolution.
  const QFont font = w.pane->lexer()->font(1);
  QCOMPARE(qRound(font.pointSizeF() * w.pane->logicalDpiY() / 72.0), 13);
}

void LngLexerTest::nameAndFilter() {
  LngLexer lexer;
  QCOMPARE(QString::fromLatin1(lexer.language()), QStringLiteral("LNG files"));
  QCOMPARE(QString::fromLatin1(LngLexer::kFilter), QStringLiteral("LNG Files (*.lng)|*.lng"));
  QCOMPARE(LngLexer::DialogFilter(), QStringLiteral("LNG Files (*.lng)"));
  QCOMPARE(QByteArray(lexer.wordCharacters()),
           QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"));
}

void LngLexerTest::typingRecoloursOnlyTheTouchedLines() {
  EditorWindow w;
  auto* lexer = qobject_cast<LngLexer*>(w.pane->lexer());
  w.SetUtf8(BigTranslation());
  // Shown as the user sees it: only the lines in view get coloured.
  QTRY_VERIFY(w.Send(S::SCI_GETENDSTYLED) >= w.Send(S::SCI_POSITIONFROMLINE, 10));
  QVERIFY(lexer->ColouredLines() < 200);
  QCOMPARE(StyleLetters(w.pane, 0), QStringLiteral("KKKKKK"));

  // A character typed on line 6 (of a screenful) colours that line again:
  // "[" makes the item line a Text-ID line without its closing bracket.
  // Painting the whole view afterwards colours nothing more.
  auto repaintAll = [&] {
    w.pane->viewport()->update();
    QTest::qWait(50);
  };
  lexer->ResetColouredLines();
  w.Send(S::SCI_GOTOPOS, w.Send(S::SCI_POSITIONFROMLINE, 5));
  QCOMPARE(StyleLetters(w.pane, 5).left(5), QStringLiteral("TTTTT"));
  QTest::keyClick(w.pane, Qt::Key_BracketLeft);
  QTRY_COMPARE(StyleLetters(w.pane, 5), QString(StyleLetters(w.pane, 5).size(), QLatin1Char('S')));
  repaintAll();
  QCOMPARE(lexer->ColouredLines(), 1LL);
  QCOMPARE(StyleLetters(w.pane, 7), QStringLiteral("SSSSSS"));  // "[ID_2]" below, as it was

  // A line break touches the line it splits and the new one; the lines
  // below move down with their colours.
  lexer->ResetColouredLines();
  QTest::keyClick(w.pane, Qt::Key_Return);
  QTRY_COMPARE(StyleLetters(w.pane, 6).left(5), QStringLiteral("TTTTT"));
  repaintAll();
  QCOMPARE(lexer->ColouredLines(), 2LL);
  QCOMPARE(StyleLetters(w.pane, 5), QStringLiteral("S"));
  QCOMPARE(StyleLetters(w.pane, 8), QStringLiteral("SSSSSS"));
}

void LngLexerTest::linesMovedByAnEditKeepTheirColours() {
  EditorWindow w;
  w.SetUtf8("x\r\n[OK]\r\n[>> r <<]\r\n\xC2\xA7" "END\r\n");
  w.pane->recolor();
  // Lines inserted and deleted above them move them without colouring them again.
  auto* lexer = qobject_cast<LngLexer*>(w.pane->lexer());
  w.Send(S::SCI_GOTOPOS, 0);
  QTest::keyClick(w.pane, Qt::Key_Return);
  QTest::keyClick(w.pane, Qt::Key_Return);
  lexer->ResetColouredLines();
  w.pane->recolor(0, w.Send(S::SCI_POSITIONFROMLINE, 3));
  QCOMPARE(lexer->ColouredLines(), 3LL);
  QCOMPARE(StyleLetters(w.pane, 3), QStringLiteral("SSSS"));
  QCOMPARE(StyleLetters(w.pane, 4), QStringLiteral("CCCCCCCCC"));
  QCOMPARE(StyleLetters(w.pane, 5), QStringLiteral("KKKK"));
  QTest::keyClick(w.pane, Qt::Key_Y, Qt::ControlModifier);
  w.pane->recolor();
  QCOMPARE(StyleLetters(w.pane, 2), QStringLiteral("SSSS"));
  QCOMPARE(StyleLetters(w.pane, 4), QStringLiteral("KKKK"));
}

// Several edits before the next colouring (a column typed into, a block
// indented and undone, lines joined and split): the colours end as a fresh
// colouring of the same text gives them.
void LngLexerTest::severalEditsBeforeColouringEndAsAFreshColouring() {
  EditorWindow w;
  w.SetUtf8("x\r\n[OK]\r\nOk|hint\r\n[>> r <<]\r\n\xC2\xA7" "END\r\nlast");
  w.pane->recolor();
  const auto letters = [&] {
    QStringList all;
    for (int line = 0; line < w.pane->lines(); ++line) all << StyleLetters(w.pane, line);
    return all;
  };
  const auto fresh = [&] {
    EditorWindow other;
    other.SetUtf8(w.Utf8());
    other.pane->recolor();
    QStringList all;
    for (int line = 0; line < other.pane->lines(); ++line) all << StyleLetters(other.pane, line);
    return all;
  };
  // A column over four lines typed into: one insertion per line.
  w.Send(S::SCI_SETRECTANGULARSELECTIONANCHOR, 0);
  w.Send(S::SCI_SETRECTANGULARSELECTIONCARET, w.Send(S::SCI_POSITIONFROMLINE, 3));
  QTest::keyClicks(w.pane, QStringLiteral("["));
  w.pane->recolor();
  QCOMPARE(letters(), fresh());
  // Lines joined and split in one step each, then undone and redone.
  w.Send(S::SCI_SETSEL, w.Send(S::SCI_POSITIONFROMLINE, 1), w.Send(S::SCI_POSITIONFROMLINE, 4));
  w.pane->SendScintilla(S::SCI_REPLACESEL, 0UL, "[A]\r\n[B]\r\n[>> C <<]\r\n\r\nD\r\n");
  w.pane->recolor();
  QCOMPARE(letters(), fresh());
  QTest::keyClick(w.pane, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w.pane, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  w.editor->Undo();
  w.editor->Undo();
  w.pane->recolor();
  QCOMPARE(letters(), fresh());
  w.editor->Redo();
  w.pane->recolor();
  QCOMPARE(letters(), fresh());
}

void LngLexerTest::aNewTextIsColouredAsItIsShown() {
  EditorWindow w;
  auto* lexer = qobject_cast<LngLexer*>(w.pane->lexer());
  w.SetUtf8("[A]\r\nb");
  w.pane->recolor();
  QCOMPARE(StyleLetters(w.pane, 0), QStringLiteral("SSS"));
  // A new text replaces every line: the old colours do not stay.
  w.SetUtf8("\xC2\xA7" "BEGIN\r\n[B]");
  lexer->ResetColouredLines();
  w.pane->recolor();
  QCOMPARE(lexer->ColouredLines(), 2LL);
  QCOMPARE(StyleLetters(w.pane, 0), QStringLiteral("KKKKKK"));
  QCOMPARE(StyleLetters(w.pane, 1), QStringLiteral("SSS"));
}

// A jump far down, an edit of the whole text and its undo colour the lines
// in view only; the lines skipped get their colours once they are shown.
void LngLexerTest::aLongStretchIsColouredWhereItIsShown() {
  EditorWindow w;
  auto* lexer = qobject_cast<LngLexer*>(w.pane->lexer());
  const QByteArray text = BigTranslation();
  w.SetUtf8(text);
  QTRY_VERIFY(w.Send(S::SCI_GETENDSTYLED) >= w.Send(S::SCI_POSITIONFROMLINE, 10));
  const long lines = w.Send(S::SCI_GETLINECOUNT);
  // The Text-ID line nearest below a line, and the view shown from it.
  const auto idLineFrom = [&](long line) {
    while (!w.pane->text(static_cast<int>(line)).startsWith(QLatin1Char('['))) ++line;
    return static_cast<int>(line);
  };
  const auto showFrom = [&](long line) {
    w.Send(S::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
    w.pane->viewport()->repaint();
  };
  const auto idLooks = [&](int line, QChar letter) {
    const QString letters = StyleLetters(w.pane, line);
    return !letters.isEmpty() && letters == QString(letters.size(), letter);
  };

  lexer->ResetColouredLines();
  const int nearEnd = idLineFrom(lines - 60);
  showFrom(nearEnd);
  QVERIFY(idLooks(nearEnd, QLatin1Char('S')));
  const int middle = idLineFrom(lines / 2);
  showFrom(middle);
  QVERIFY(idLooks(middle, QLatin1Char('S')));
  QVERIFY(lexer->ColouredLines() < 200);

  // Every Text-ID below line 10 becomes a remark, in one edit; the view is
  // at the end.
  const long from = w.Send(S::SCI_POSITIONFROMLINE, 10);
  const QByteArray remarks = text.mid(from).replace("\n[ID_", "\n[>ID_");
  w.Send(S::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), w.Send(S::SCI_GETLENGTH));
  w.pane->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(remarks.size()), remarks.constData());
  lexer->ResetColouredLines();
  w.Send(S::SCI_GOTOPOS, w.Send(S::SCI_GETLENGTH));
  w.pane->viewport()->repaint();
  const int lastId = idLineFrom(w.Send(S::SCI_GETFIRSTVISIBLELINE));
  QVERIFY(idLooks(lastId, QLatin1Char('C')));
  showFrom(middle);
  QVERIFY(idLooks(middle, QLatin1Char('C')));
  showFrom(0);
  QVERIFY(idLooks(idLineFrom(11), QLatin1Char('C')));
  QVERIFY(idLooks(idLineFrom(0), QLatin1Char('S')));
  QVERIFY(lexer->ColouredLines() < 300);

  // Undone: the view goes back to the edit's start, the rest when shown.
  w.editor->Undo();
  w.pane->viewport()->repaint();
  showFrom(nearEnd);
  QVERIFY(idLooks(nearEnd, QLatin1Char('S')));
  showFrom(middle);
  QVERIFY(idLooks(middle, QLatin1Char('S')));
  QVERIFY(lexer->ColouredLines() < 600);
}

TRALVO_UI_SUITE(LngLexerTest)
#include "lng_lexer_test.moc"
