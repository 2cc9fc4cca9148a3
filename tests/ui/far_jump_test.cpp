// Jumps from the Text-ID index in a long original: wherever the panes stood
// before, each ends with the view a jump from the end of the text gives (the
// target's line at the top edge, or the last page when the target is on it),
// the ID selected in the original and the caret after "[" in the translation.
#include <Qsci/qsciscintilla.h>

#include <QtTest>

#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;

constexpr int kIds = 20000;

// kIds entries; entry 7 carries a line long enough to scroll sideways.
QByteArray LargeOriginal() {
  QByteArray b = "\xA7" "BEGIN\r\n\r\n";
  b.reserve(kIds * 40);
  for (int i = 0; i < kIds; ++i) {
    b += "[ENTRY_" + QByteArray::number(i).rightJustified(5, '0') + "]\r\n";
    b += i == 7 ? QByteArray(400, 'w') : QByteArray("&Open File...|Loads a saved translation");
    b += "\r\n\r\n";
  }
  return b + "\xA7" "END\r\n";
}

struct View {
  long firstLine, xOffset, anchor, caret;
  bool operator==(const View&) const = default;
};

View ViewOf(QsciScintilla* pane) {
  return {pane->SendScintilla(S::SCI_GETFIRSTVISIBLELINE), pane->SendScintilla(S::SCI_GETXOFFSET),
          pane->SendScintilla(S::SCI_GETANCHOR), pane->SendScintilla(S::SCI_GETCURRENTPOS)};
}

void SetView(QsciScintilla* pane, const View& v) {
  pane->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(v.anchor), v.caret);
  pane->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(v.firstLine));
  pane->SendScintilla(S::SCI_SETXOFFSET, static_cast<unsigned long>(v.xOffset));
}

long Find(QsciScintilla* pane, const QByteArray& text) {
  const auto* bytes = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETCHARACTERPOINTER));
  return QByteArrayView(bytes, pane->SendScintilla(S::SCI_GETLENGTH)).indexOf(text);
}

// The jump done the long way: each pane goes to the end of its text, then
// to the target, and scrolls up to it.
void JumpFromTheEnd(QsciScintilla* original, QsciScintilla* translation, const QByteArray& target) {
  const long inOriginal = Find(original, target);
  original->SendScintilla(S::SCI_GOTOPOS, original->SendScintilla(S::SCI_GETLENGTH));
  original->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(inOriginal + 1),
                          inOriginal + target.size() - 1);
  original->SendScintilla(S::SCI_SCROLLCARET);
  const long inTranslation = Find(translation, target);
  translation->SendScintilla(S::SCI_GOTOPOS, translation->SendScintilla(S::SCI_GETLENGTH));
  translation->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(inTranslation + 1));
}

}  // namespace

class FarJumpTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() {
    StartWindow();
    h->form->Open1Click(h->Write("large.txt", LargeOriginal()));
    QCOMPARE(memo2->lines(), 3 * kIds + 4);
  }

  void cleanupTestCase() { CloseWindow(); }

  void viewAsAJumpFromTheEnd_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<long>("startLine");
    QTest::addColumn<long>("startX");
    QTest::addColumn<bool>("onLastPage");
    QTest::newRow("far down, from the top") << 18500 << 0L << 0L << false;
    QTest::newRow("far up, from far down") << 20 << 55000L << 0L << false;
    QTest::newRow("from a view scrolled sideways") << 12000 << 9L << 600L << false;
    QTest::newRow("the last entry") << kIds - 1 << 100L << 0L << true;
    QTest::newRow("already in view, below the top") << 3 << 0L << 0L << false;
  }

  void viewAsAJumpFromTheEnd() {
    QFETCH(int, entry);
    QFETCH(long, startLine);
    QFETCH(long, startX);
    QFETCH(bool, onLastPage);
    const QByteArray id = "ENTRY_" + QByteArray::number(entry).rightJustified(5, '0');
    const QByteArray target = "[" + id + "]";
    const long targetLine = 3 * entry + 2;
    const View start{startLine, startX, 40, 40};

    SetView(memo1, start);
    SetView(memo2, start);
    JumpFromTheEnd(memo1, memo2, target);
    const View expected1 = ViewOf(memo1), expected2 = ViewOf(memo2);

    SetView(memo1, start);
    SetView(memo2, start);
    QVERIFY(h->form->JumpToTarget(QString::fromLatin1(target)));
    QCOMPARE(ViewOf(memo1), expected1);
    QCOMPARE(ViewOf(memo2), expected2);

    // What that view is.
    QCOMPARE(memo1->selectedText(), QString::fromLatin1(id));
    QCOMPARE(memo2->SendScintilla(S::SCI_GETCURRENTPOS), Find(memo2, target) + 1);
    QVERIFY(!memo2->hasSelectedText());
    for (QsciScintilla* pane : {memo1, memo2}) {
      const long lastPage = pane->SendScintilla(S::SCI_GETLINECOUNT) - pane->SendScintilla(S::SCI_LINESONSCREEN);
      QCOMPARE(pane->firstVisibleLine(), onLastPage ? lastPage : targetLine);
      QCOMPARE(pane->SendScintilla(S::SCI_GETXOFFSET), 0L);
    }
  }

  // The translation is coloured where the jump shows it, though the lines
  // above were never shown.
  void theTargetIsColoured() {
    QVERIFY(h->form->JumpToTarget(QStringLiteral("[ENTRY_19000]")));
    memo2->repaint();
    const long at = Find(memo2, "[ENTRY_19000]");
    for (long pos = at; pos < at + 13; ++pos) QCOMPARE(memo2->SendScintilla(S::SCI_GETSTYLEAT, pos), 2L);  // Section
    const long next = Find(memo2, "[ENTRY_19001]");
    QCOMPARE(memo2->SendScintilla(S::SCI_GETSTYLEAT, next - 5), 1L);  // Text
  }
};

TRALVO_UI_SUITE(FarJumpTest)
#include "far_jump_test.moc"
