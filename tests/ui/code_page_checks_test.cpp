// The checks in the window follow the translation's code page: a character
// typed that the code page lacks is named in the Checks pane, and a full
// check made for one code page is never shown once another is chosen.
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include "text/code_page.h"
#include "ui/checks/checks_pane.h"
#include "ui/checks/live_checks.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

const char* const kOriginal =
    "\xA7" "BEGIN\r\n"
    "[TargetProduct]\r\nTralvo\r\n"
    "[TargetVersion]\r\n0.5\r\n"
    "[Greeting]\r\nHello world\r\n"
    "\xA7" "END\r\n";

class CodePageChecksTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Harness> h;

  LiveChecks* Open(const QByteArray& original) {
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", "");
    if (!h->Start()) return nullptr;
    h->form->Open1Click(h->Write("de.txt", original));
    return h->form->LiveTranslationChecks();
  }

  // The Checks pane's rows of one check, as shown.
  QStringList Shown(std::string_view check) const {
    QStringList out;
    const FindingsModel* model = h->form->ChecksPanel()->Model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->At(row).check == check) out << model->data(model->index(row, 3), Qt::DisplayRole).toString();
    return out;
  }

 private slots:
  void cleanup() {
    h.reset();
  }

  void TypedCharacterTheCodePageLacksIsNamed() {
    LiveChecks* live = Open(kOriginal);
    QVERIFY(live);
    QTRY_VERIFY(live->HasResult() && !live->Pending());
    auto* memo2 = h->Find<QsciScintilla>("Memo2");
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    memo2->setFocus();
    memo2->setCursorPosition(6, 5);  // "Hello| world"
    // Typed as a keyboard of another script sends it: one key, its text.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u03A9"));
    QCoreApplication::sendEvent(memo2, &typed);
    QCOMPARE(memo2->text(6).trimmed(), QString::fromUtf8("Hello\u03A9 world"));
    live->Flush();
    QTRY_VERIFY(!live->Pending());
    const QStringList shown = Shown("codepage");
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QString::fromUtf8("\u03A9 (U+03A9) is no character of Windows-1252")),
             qPrintable(shown[0]));
  }

  void CodePageChangedWhileAFullCheckRuns() {
    // Big enough that the full check after the open is still running when
    // the code page changes. 0x98 is "˜" in 1252 and no character of 1251.
    QByteArray original = "\xA7" "BEGIN\r\n[TargetProduct]\r\nTralvo\r\n[TargetVersion]\r\n0.5\r\n";
    for (int i = 0; i < 150000; ++i) original += "[ID" + QByteArray::number(i) + "]\r\nText \x98 " + QByteArray::number(i) + "\r\n";
    original += "\xA7" "END\r\n";
    LiveChecks* live = Open(original);
    QVERIFY(live);
    // Every result the window is told of is one for the code page then chosen.
    std::vector<std::pair<int, int>> told;  // (result's code page, the document's)
    connect(live, &LiveChecks::checked, this, [&] {
      told.emplace_back(live->Checks().Options().Page().Number(), h->form->Document().CodePage());
    });
    QTRY_VERIFY_WITH_TIMEOUT(live->Pending(), 5000);
    QTest::qWait(LiveChecks::kPauseMs + 50);  // the full check for 1252 has started
    QVERIFY(!live->HasResult());
    h->dialogs.answers = {tralvo::Answer::Yes};
    h->form->CodePage1Click(1251);
    QCOMPARE(h->form->Document().CodePage(), 1251);
    QTRY_VERIFY_WITH_TIMEOUT(live->HasResult() && !live->Pending(), 60000);
    QVERIFY(!told.empty());
    for (const auto& [result, document] : told) QCOMPARE(result, document);
    QCOMPARE(live->Checks().Options().Page().Number(), 1251);
    // Every entry's 0x98 is a finding in 1251.
    QCOMPARE(Shown("codepage").size(), 150000);
  }
};

}  // namespace

TRALVO_UI_SUITE(CodePageChecksTest)
#include "code_page_checks_test.moc"
