// The glossary in the window: chosen through Preferences > Glossary..., its
// terms underlined in the original's entry at the caret with their
// translations in a tooltip, Alt+n inserting the n-th term's translation,
// and the glossary check among the live checks.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFile>

#include "ui/checks/live_checks.h"
#include "ui/glossary/glossary_assist.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

const char* const kOriginal =
    "\xA7" "BEGIN\r\n"                    // 1
    "[TargetProduct]\r\nTralvo\r\n"       // 2, 3
    "[TargetVersion]\r\n0.5\r\n"          // 4, 5
    "[Folder]\r\nOpen the Folders\r\n"    // 6, 7
    "[Quit]\r\nQuit now\r\n"              // 8, 9
    "\xA7" "END\r\n";                     // 10

using S = QsciScintillaBase;

class GlossaryTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Harness> h;
  QsciScintilla* memo1 = nullptr;
  QsciScintilla* memo2 = nullptr;
  LiveChecks* live = nullptr;

  QStringList GlossaryFindings() {
    live->Flush();
    [&] { QTRY_VERIFY(live->HasResult() && !live->Pending()); }();
    QStringList out;
    for (const tralvo::Finding& f : live->Checks().Findings())
      if (f.check == "glossary") out << QString::number(f.line) + " " + QString::fromLatin1(f.message.c_str());
    return out;
  }
  void SelectLine(int line0) {
    const long from = memo2->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line0));
    const long to = memo2->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line0));
    memo2->SendScintilla(S::SCI_SETSEL, from, to);
  }

 private slots:
  void init() {
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", "");
    QVERIFY(h->Start());
    memo1 = h->Find<QsciScintilla>("Memo1");
    memo2 = h->Find<QsciScintilla>("Memo2");
    h->form->Open1Click(h->Write("it.txt", kOriginal));
    live = h->form->LiveTranslationChecks();
    QTRY_VERIFY(live->HasResult() && !live->Pending());
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    memo2->setFocus();
  }
  void cleanup() { h.reset(); }

  void chosenGlossaryUnderlinesInsertsAndChecks() {
    const QString glossary = h->Write("it.csv", "term,translation,note\nfolder,cartella,not directory\nquit,esci,\n");
    h->dialogs.openAnswers.push_back(glossary);
    QAction* choose = h->Action("Glossary1");
    QVERIFY(choose);
    choose->trigger();
    // The choice is kept in a file of its own, not in Tralvo.ini.
    QVERIFY(h->Read("glossary-choice.txt").contains("glossary=" + QFile::encodeName(glossary)));
    QVERIFY(!h->Read("Tralvo.ini").contains("it.csv"));

    // The caret in [Folder]'s text: "Folders" underlined in the original, with its translation as the tooltip.
    SelectLine(6);
    auto* assist = h->form->findChild<GlossaryAssist*>();
    QVERIFY(assist);
    QTRY_COMPARE(assist->Terms().size(), std::size_t{1});
    const long folders = memo1->SendScintilla(S::SCI_POSITIONFROMLINE, 6UL) + 9;  // "Open the |Folders"
    QCOMPARE(memo1->SendScintilla(S::SCI_INDICATORVALUEAT, static_cast<unsigned long>(GlossaryAssist::kTermIndicator), folders), 1L);
    QCOMPARE(memo1->SendScintilla(S::SCI_INDICATORVALUEAT, static_cast<unsigned long>(GlossaryAssist::kTermIndicator), folders - 2), 0L);
    QCOMPARE(assist->TooltipAt(folders), QStringLiteral("folder \u2192 cartella (not directory)"));

    // Alt+1 puts the first term's translation in place of the selection; Alt+2 has no term.
    QTest::keyClick(memo2, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(memo2->text(6).trimmed(), QStringLiteral("cartella"));
    QTest::keyClick(memo2, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(memo2->text(6).trimmed(), QStringLiteral("cartella"));
    QCOMPARE(GlossaryFindings(), QStringList());

    // A translation without the term's translation: the live checks warn.
    SelectLine(6);
    memo2->SendScintilla(S::SCI_REPLACESEL, 0UL, "Apri la directory");
    QCOMPARE(GlossaryFindings(),
             QStringList{"7 the glossary translates \"folder\" as \"cartella\" (not directory)"});
  }

  void badGlossaryIsRefusedWithItsLine() {
    h->dialogs.openAnswers.push_back(h->Write("bad.csv", "folder,cartella\n\"quit,esci\n"));
    h->Action("Glossary1")->trigger();
    QVERIFY(h->dialogs.Texts().join('\n').contains("bad.csv: line 2: a quoted field is not closed"));
    QVERIFY(!QFile::exists(h->Path("glossary-choice.txt")));
  }
};

}  // namespace

TRALVO_UI_SUITE(GlossaryTest)
#include "glossary_test.moc"
