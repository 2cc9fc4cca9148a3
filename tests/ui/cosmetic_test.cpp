// What changed in a reworded original, in the window: the diff shown in the
// original pane for the entry at the caret, and accepting cosmetic changes
// one at a time or all at once, each as one undo step.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLabel>
#include <QRegularExpression>

#include "checks/lng_entries.h"
#include "ui/checks/live_checks.h"
#include "ui/glossary/original_changes.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;

const char* const kOriginal =
    "\xA7" "BEGIN\r\n"
    "[TargetProduct]\r\nTralvo\r\n"
    "[TargetVersion]\r\n0.5\r\n"
    "[Save]\r\nSave the file now.\r\n"         // 5, 6
    "[Open]\r\nOpen a &folder\r\n"             // 7, 8
    "[Quit]\r\nQuit the program at once\r\n"   // 9, 10
    "\xA7" "END\r\n";

std::string Mark(const char* was) { return tralvo::ReviewChangedMark(was) + "\r\n"; }

// A dot added, a letter case and an accelerator changed: cosmetic; a word dropped and two added: not.
const std::string kTranslation = std::string("\xA7" "BEGIN\r\n[TargetProduct]\r\nTralvo\r\n[TargetVersion]\r\n0.5\r\n") +
                                 Mark("Save the file now") + "[Save]\r\nSalva il file ora\r\n" +        // 5, 6, 7
                                 Mark("Open a Folder") + "[Open]\r\nApri una cartella\r\n" +            // 8, 9, 10
                                 Mark("Quit the whole program") + "[Quit]\r\nEsci dal programma\r\n" +  // 11, 12, 13
                                 "\xA7" "END\r\n";

// A combining stroke after each character, as the annotation strikes a dropped word.
QString Struck(const QString& word) {
  QString out;
  for (const QChar c : word) out += c + QString(QChar(0x0336));
  return out;
}

}  // namespace

class CosmeticTest : public QObject, WindowFixture {
  Q_OBJECT

  OriginalChanges* changes = nullptr;

  void CaretAt(int line0) {
    memo2->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(memo2->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line0))));
  }
  QStringList MarkLines() {
    QStringList out;
    for (int l = 0; l < memo2->lines(); ++l)
      if (memo2->text(l).startsWith(QStringLiteral("[>tralvo:review"))) out << QString::number(l) + " " + memo2->text(l).trimmed();
    return out;
  }

 private slots:
  void init() {
    StartWindow();
    h->form->Open1Click(h->Write("en.txt", kOriginal));
    h->dialogs.openAnswers = {h->Write("it.txt", QByteArray::fromStdString(kTranslation))};
    h->form->OpenTranslation1Click();
    LiveChecks* live = h->form->LiveTranslationChecks();
    QTRY_VERIFY(live->HasResult() && !live->Pending());
    changes = h->form->findChild<OriginalChanges*>();
    QVERIFY(changes);
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    memo2->setFocus();
    h->dialogs.shown.clear();
  }
  void cleanup() { CloseWindow(); }

  void diffOfTheCaretEntryShownInTheOriginal() {
    CaretAt(13);  // [Quit]'s text
    QTRY_COMPARE(changes->Added().size(), std::size_t{1});  // the caret move is told when the pane updates
    const long line = memo1->SendScintilla(S::SCI_POSITIONFROMLINE, 10UL);  // "Quit the program| at once"
    const auto added = [&](long at) {
      return memo1->SendScintilla(S::SCI_INDICATORVALUEAT, static_cast<unsigned long>(OriginalChanges::kAddedIndicator), at);
    };
    QCOMPARE(added(line + 3), 0L);
    QCOMPARE(added(line + 18), 1L);  // "at"
    QCOMPARE(added(line + 23), 1L);  // "once"
    QVERIFY2(changes->Previous().contains(Struck("whole")), qPrintable(changes->Previous()));
    QVERIFY(changes->Previous().startsWith(QStringLiteral("Quit the ")));
    // The document's text stays as it was.
    QCOMPARE(memo1->text(10), QStringLiteral("Quit the program at once\r\n"));

    // Not cosmetic: the key leaves the mark alone. Elsewhere nothing is shown.
    QTest::keyClick(memo2, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(MarkLines().size(), 3);
    CaretAt(2);
    QTRY_VERIFY(changes->Added().empty());
    QVERIFY(changes->Previous().isEmpty());
    QCOMPARE(added(line + 18), 0L);
  }

  void acceptOneCosmeticChangeAndUndoIt() {
    const QString before = memo2->text();
    CaretAt(10);  // [Open]'s text: "Open a Folder" became "Open a &folder"
    QTest::keyClick(memo2, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(MarkLines(), (QStringList{"5 " + QString::fromStdString(tralvo::ReviewChangedMark("Save the file now")),
                                       "10 " + QString::fromStdString(tralvo::ReviewChangedMark("Quit the whole program"))}));
    memo2->undo();
    QCOMPARE(memo2->text(), before);
  }

  void acceptAllCosmeticChangesAfterTheCount() {
    const QString before = memo2->text();
    h->dialogs.answers = {tralvo::Answer::No};
    QVERIFY(h->Action("AcceptCosmetic1"));
    h->Action("AcceptCosmetic1")->trigger();
    QCOMPARE(memo2->text(), before);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QVERIFY2(h->dialogs.shown[0].text.startsWith(QStringLiteral("2 entries")), qPrintable(h->dialogs.shown[0].text));

    h->dialogs.answers = {tralvo::Answer::Yes};
    QCOMPARE(changes->AcceptAll(), 2);
    QCOMPARE(MarkLines(), QStringList{"9 " + QString::fromStdString(tralvo::ReviewChangedMark("Quit the whole program"))});
    memo2->undo();
    QCOMPARE(memo2->text(), before);

    // None left to accept: said so, nothing asked.
    h->dialogs.answers = {tralvo::Answer::Yes};
    changes->AcceptAll();
    h->dialogs.shown.clear();
    QCOMPARE(changes->AcceptAll(), 0);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].kind, QStringLiteral("box"));
  }

  // The words beside the entries in the status bar: counted after the checks, and again after an edit.
  void progressCountsWords() {
    auto* label = h->Find<QLabel>("ProgressPanel");
    const QRegularExpression words(QStringLiteral("(\\d+) of (\\d+) words$"));
    QTRY_VERIFY(words.match(label->text()).hasMatch());
    // Under review: Save (4 words), Open (3), Quit (5); translated: the target's product and version.
    QCOMPARE(words.match(label->text()).captured(2), QStringLiteral("14"));
    QCOMPARE(words.match(label->text()).captured(1), QStringLiteral("2"));
    h->dialogs.answers = {tralvo::Answer::Yes};
    QCOMPARE(changes->AcceptAll(), 2);
    QTRY_COMPARE(words.match(label->text()).captured(1), QStringLiteral("9"));
  }
};

TRALVO_UI_SUITE(CosmeticTest)
#include "cosmetic_test.moc"
