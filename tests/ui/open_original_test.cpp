// Opening an original in the window: both panes hold exactly its text
// (filled a piece at a time, the original's on a worker thread), with the
// panes' own settings, and the checks that follow the open see every edit
// made before they start.
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "checks/translation_checks.h"
#include "ui/checks/live_checks.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;

// Findings as one line each, to compare lists.
QStringList Lines(const std::vector<tralvo::Finding>& findings) {
  QStringList out;
  for (const tralvo::Finding& f : findings)
    out << QString::fromStdString(std::string(f.check) + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) +
                                  (f.inOriginal ? " original " : " ") + f.textId + " " + f.message);
  return out;
}
int Missing(const std::vector<tralvo::Finding>& findings) {
  int n = 0;
  for (const tralvo::Finding& f : findings) n += f.inOriginal;
  return n;
}

QByteArray PaneText(QsciScintilla* pane) {
  const long length = pane->SendScintilla(S::SCI_GETLENGTH);
  return QByteArray(reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETCHARACTERPOINTER)), length);
}

// An original bigger than three of the pieces the panes are filled in
// (1 MiB), with line breaks, and a CR LF, placed across the pieces' seams,
// and letters beyond ASCII in the code page given.
QByteArray BigOriginal(const QByteArray& letters) {
  QByteArray text = "\xA7" "BEGIN\r\n";
  int n = 0;
  while (text.size() < (3 << 20) + 1000) {
    const int id = n++;
    text += "[ID_" + QByteArray::number(id) + "]\r\n" + letters + " " + QByteArray::number(n) + "\r\n\r\n";
    // A CR as the last byte of a piece, its LF the first of the next.
    const qsizetype seam = ((text.size() >> 20) + 1) << 20;
    if (seam - text.size() < 60 && seam - text.size() > 2) {
      text += QByteArray(seam - text.size() - 1, 'x');
      text += "\r\n";
    }
  }
  return text + "\xA7" "END\r\n";
}

// Events as the window system hands them over while the window is busy:
// queued behind the work, delivered in order once it is done.
void PostClick(QWidget* to, QPoint at) {
  const QPointF global = to->mapToGlobal(QPointF(at));
  QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                                                  Qt::NoButton, Qt::NoModifier));
}
void PostKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}
void PostTyping(QWidget* to, const QString& text) {
  for (const QChar c : text)
    PostKey(to, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.toLatin1() - 'a'), Qt::NoModifier,
            QString(c));
}

}  // namespace

class OpenOriginalTest : public QObject {
  Q_OBJECT

 private slots:
  void BothPanesHoldTheOriginalExactly_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("letters");
    QTest::newRow("1252") << 1252 << QByteArray("Gr\xFC\xDF" "e \xE9t\xE9");
    QTest::newRow("1251") << 1251 << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0");
  }
  void BothPanesHoldTheOriginalExactly() {
    QFETCH(int, codePage);
    QFETCH(QByteArray, letters);
    Harness h;
    h.Write("Tralvo.ini", codePage == 1252 ? QByteArray() : "CodePage=" + QByteArray::number(codePage) + "\r\n");
    QVERIFY(h.Start());
    const QByteArray original = BigOriginal(letters);
    h.form->Open1Click(h.Write("orig.txt", original));
    auto* memo1 = h.Find<QsciScintilla>("Memo1");
    auto* memo2 = h.Find<QsciScintilla>("Memo2");
    QCOMPARE(h.form->Document().CodePage(), codePage);
    const QByteArray expected =
        tralvo::qt::ToPaneUtf8(*tralvo::FindCodePage(codePage), std::string_view(original.constData(), original.size()));
    QCOMPARE(PaneText(memo1), expected);
    QCOMPARE(PaneText(memo2), expected);
    const long lines = original.count('\n') + 1;
    QCOMPARE(memo1->SendScintilla(S::SCI_GETLINECOUNT), lines);
    QCOMPARE(memo2->SendScintilla(S::SCI_GETLINECOUNT), lines);
    // The original pane: read-only UTF-8 with Windows line ends, nothing to
    // undo, no style bytes; the translation pane: editable, unmodified.
    QVERIFY(memo1->isReadOnly());
    QVERIFY(memo1->isUtf8());
    QCOMPARE(memo1->eolMode(), QsciScintilla::EolWindows);
    QVERIFY(!memo1->SendScintilla(S::SCI_CANUNDO));
    QVERIFY(memo1->SendScintilla(S::SCI_GETDOCUMENTOPTIONS) & S::SC_DOCUMENTOPTION_STYLES_NONE);
    QVERIFY(!memo2->isReadOnly());
    QVERIFY(!memo2->SendScintilla(S::SCI_CANUNDO));
    // Typing in the original pane changes nothing.
    memo1->setFocus();
    QTest::keyClicks(memo1, "abc");
    QCOMPARE(PaneText(memo1), expected);
  }

  // The checks that follow an open start from the bytes read, not from the
  // panes; an edit made before they start must still be in what they check,
  // and so must a second open.
  void ChecksSeeEditsMadeBeforeTheyStart() {
    Harness h;
    h.Write("Tralvo.ini", "");
    QVERIFY(h.Start());
    auto* memo1 = h.Find<QsciScintilla>("Memo1");
    auto* memo2 = h.Find<QsciScintilla>("Memo2");
    LiveChecks* live = h.form->LiveTranslationChecks();
    const QByteArray first = "\xA7" "BEGIN\r\n[One]\r\nFirst\r\n[Two]\r\nSecond\r\n\xA7" "END\r\n";
    const QByteArray second = "\xA7" "BEGIN\r\n[Three]\r\nThird\r\n[Four]\r\nFourth %s\r\n\xA7" "END\r\n";
    const auto reference = [&] {
      tralvo::TranslationChecks checks;
      std::string a, b;
      tralvo::qt::PaneBytes(tralvo::DefaultCodePage(), memo1, a);
      tralvo::qt::PaneBytes(tralvo::DefaultCodePage(), memo2, b);
      checks.SetPair(a, b);
      return Lines(checks.Findings());
    };
    const auto settle = [&] {
      live->Flush();
      QTRY_VERIFY(live->HasResult() && !live->Pending());
    };

    h.form->Open1Click(h.Write("one.txt", first));
    // At once, before the pause after the open has passed: an ID goes.
    memo2->SendScintilla(S::SCI_SETSEL, memo2->text().indexOf("[Two]"), memo2->text().indexOf("\xA7" "END"));
    memo2->removeSelectedText();
    settle();
    QCOMPARE(Lines(live->Checks().Findings()), reference());
    QCOMPARE(Missing(live->Checks().Findings()), 1);

    h.dialogs.answers.push_back(tralvo::Answer::No);  // do not save the edit
    h.form->Open1Click(h.Write("two.txt", second));
    settle();
    QCOMPARE(PaneText(memo1), tralvo::qt::ToPaneUtf8(tralvo::DefaultCodePage(), std::string_view(second.constData(), second.size())));
    QCOMPARE(Lines(live->Checks().Findings()), reference());
    QCOMPARE(Missing(live->Checks().Findings()), 0);
  }

  // A click into the translation pane, the caret sent to the end and words
  // typed, all while the window is still busy with the open, then more words
  // and a save: the file saved holds the original and every word, in order.
  // (A click whose release let the queued keys run before the pane saw it
  // left the pane selecting from the click to the end, and the next word
  // typed over the last lines.)
  void TypingQueuedWhileBusyIsSavedExactly() {
    Harness h;
    h.Write("Tralvo.ini", "");
    QVERIFY(h.Start());
    QByteArray original = "\xA7" "BEGIN\r\n";
    for (int n = 0; n < 50000; ++n) original += "[ID_" + QByteArray::number(n) + "]\r\nText number " + QByteArray::number(n) + "\r\n";
    original += "\xA7" "END\r\n";
    const QString first = QStringLiteral(" alpha bravo charlie delta echo foxtrot");
    const QString second = QStringLiteral(" golf hotel india juliett kilo lima");
    auto* memo2 = h.Find<QsciScintilla>("Memo2");
    h.dialogs.saveAnswers = {h.Path("de.txt")};

    h.form->Open1Click(h.Write("orig.txt", original));
    PostClick(memo2->viewport(), QPoint(60, 10));
    PostKey(memo2, Qt::Key_End, Qt::ControlModifier);
    PostTyping(memo2, first);
    QCoreApplication::processEvents();
    PostTyping(memo2, second);
    QMetaObject::invokeMethod(h.Action("Save1"), &QAction::trigger, Qt::QueuedConnection);
    QTRY_VERIFY(QFile::exists(h.Path("de.txt")));
    // The save ends the last line.
    QCOMPARE(h.Read("de.txt"), original + (first + second).toLatin1() + "\r\n");
  }
};

TRALVO_UI_SUITE(OpenOriginalTest)
#include "open_original_test.moc"
