// Saying what happened: Test and Make name the file they wrote in the
// status bar, Replace All says how many it replaced (and, started at the
// top, has no end to ask about), the Update dialog says what it asks for,
// and the spelling check marks its words and offers Hunspell's suggestions.
#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "ui/checks/checks_pane.h"
#include "ui/checks/finding_marks.h"
#include "ui/checks/live_checks.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

// Reads a file from the test data folder; a file that cannot be opened gives an empty array, so a
// missing fixture shows up only as later checks failing.
QByteArray Data(const char* name) {
  QFile f(QStringLiteral(TRALVO_TEST_DATA "/") + QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts CRLF after every line, the last one included, so {"a", "b"} becomes "a\r\nb\r\n".
QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

}  // namespace

// The fixture supplies the window and its helper; each test starts its own window.
class OutcomeReportsTest : public QObject, WindowFixture {
  Q_OBJECT

  QString Status() const { return h->Find<QLabel>("StatusBar1Panel2")->text(); }

 private slots:
  // Qt Test runs cleanup after every test function, so a window left open by a failed check is
  // closed before the next test.
  void cleanup() { CloseWindow(); }

  // Each case gets a fresh window, opens the same Italian source and runs one command by its
  // action name. It then expects no dialog, an Italiano.lng file in the folder, and the status bar
  // showing the case's prefix followed by that file's full path.
  void testAndMakeNameTheFileWritten() {
    const struct {
      const char* command;
      QString said;
    } cases[] = {{"fakelng1", QStringLiteral("Test module written: ")}, {"Make1", QStringLiteral("Module written: ")}};
    for (const auto& c : cases) {
      StartWindow();
      const QString source = h->Write("Italiano.txt", Data("Italiano.lng"));
      h->form->Open1Click(source);
      // Dialogs raised by opening are dropped, so the count afterwards covers only the command.
      h->dialogs.shown.clear();
      h->Action(c.command)->trigger();
      QCOMPARE(h->dialogs.shown.size(), 0);
      QVERIFY(QFile::exists(h->Path("Italiano.lng")));
      QCOMPARE(Status(), c.said + h->Path("Italiano.lng"));
      CloseWindow();
    }
  }

  // The text holds three "cat": one under [A] and two on the "cat cat" line under [B]. Both runs
  // must count all three.
  void replaceAllSaysHowManyAndFromTheTopDoesNotAsk() {
    StartWindow();
    h->form->Open1Click(h->Write("en.txt", Lines({"\xA7" "BEGIN", "[A]", "cat", "[B]", "cat cat", "\xA7" "END"})));
    h->form->Replace1Click();
    ReplaceDialog1* dialog = h->form->findChild<ReplaceDialog1*>();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("FindWhat"))->setText(QStringLiteral("cat"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceWith"))->setText(QStringLiteral("dog"));
    // From the top: one stretch, no "End of document reached" question.
    memo2->setCursorPosition(0, 0);
    h->dialogs.shown.clear();
    dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAll"))->click();
    QVERIFY(!h->dialogs.Kinds().contains(QStringLiteral("ask")));
    QVERIFY(!memo2->text().contains(QStringLiteral("cat")));
    QCOMPARE(Status(), QStringLiteral("3 replaced"));
    // From the middle the end is asked about, as designed, and all are counted.
    h->dialogs.answers = {tralvo::Answer::No};  // the changes above are dropped
    h->form->Open1Click(h->Write("en.txt", Lines({"\xA7" "BEGIN", "[A]", "cat", "[B]", "cat cat", "\xA7" "END"})));
    memo2->setCursorPosition(4, 0);
    h->dialogs.shown.clear();
    h->dialogs.answers = {tralvo::Answer::Yes};
    dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAll"))->click();
    QVERIFY(h->dialogs.Kinds().contains(QStringLiteral("ask")));
    QCOMPARE(Status(), QStringLiteral("3 replaced"));
  }

  // With no answer queued, the open dialog is cancelled. Its one request must carry the title "New
  // original" and propose the folder's "*.txt" pattern rather than the path of the file already
  // open.
  void updateDialogAsksForTheNewOriginalWithoutOfferingTheOpenOne() {
    StartWindow();
    const QString en = h->Write("en.txt", Lines({"\xA7" "BEGIN", "[A]", "a", "\xA7" "END"}));
    h->form->Open1Click(en);
    h->dialogs.openRequests.clear();
    h->form->UpdateOriginal1Click();  // cancelled at the dialog
    QCOMPARE(h->dialogs.openRequests.size(), 1);
    QCOMPARE(h->dialogs.openRequests[0].title, QStringLiteral("New original"));
    QVERIFY(h->dialogs.openRequests[0].proposedName != en);
    QCOMPARE(h->dialogs.openRequests[0].proposedName, h->Folder() + QStringLiteral("*.txt"));
  }

  void unknownWordsAreSquiggledWithSuggestionsAndCanBeAdded() {
    // Without the system's en_US Hunspell files the test cannot run and is skipped rather than
    // failed.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.aff"))) QSKIP("no en_US dictionary installed");
    StartWindow();
    h->form->Open1Click(h->Write("en.txt", Lines({"\xA7" "BEGIN", "[A]", "Open the file", "\xA7" "END"})));
    // The next open dialog is answered with this translation, in which "filez" is the unknown
    // word.
    h->dialogs.openAnswers = {h->Write("de.txt", Lines({"\xA7" "BEGIN", "[A]", "Open the filez", "\xA7" "END"}))};
    h->form->OpenTranslation1Click();
    LiveChecks* live = h->form->LiveTranslationChecks();
    QTRY_VERIFY(h->form->ChecksPanel());
    h->form->ChecksPanel()->SetDictionary(QStringLiteral("en_US"));
    using S = QsciScintillaBase;
    const long word = memo2->positionFromLineIndex(2, 9);  // "filez"
    // Polled by QTRY_VERIFY: it flushes the live checks and gives false while no result exists or
    // one is still pending. Otherwise it makes the marks finish and reads the spelling indicator
    // at the word's start.
    const auto squiggled = [&] {
      live->Flush();
      if (!live->HasResult() || live->Pending()) return false;
      h->form->findChild<FindingMarks*>()->Finish();
      return memo2->SendScintilla(S::SCI_INDICATORVALUEAT, static_cast<unsigned long>(FindingMarks::kSpellingIndicator), word) != 0;
    };
    QTRY_VERIFY(squiggled());
    QVERIFY(memo2->SendScintilla(S::SCI_INDICATORVALUEAT, static_cast<unsigned long>(FindingMarks::kSpellingIndicator),
                                 memo2->positionFromLineIndex(2, 5)) == 0);  // "the" is known

    // Two pixels right of and below the word's first character lies inside the word, so the
    // context menu is built for "filez".
    const QPoint at(static_cast<int>(memo2->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, word)) + 2,
                    static_cast<int>(memo2->SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, word)) + 2);
    emit memo2->customContextMenuRequested(at);
    QMenu* menu = memo2->findChild<QMenu*>(QStringLiteral("SpellingMenu"));
    QVERIFY(menu);
    // The first entry is taken as the top suggestion; it is only required to begin with "file".
    QAction* suggestion = menu->actions().value(0);
    QVERIFY(suggestion && suggestion->text().startsWith(QStringLiteral("file")));
    QAction* add = menu->findChild<QAction*>(QStringLiteral("SpellingAdd"));
    QVERIFY(add);
    QCOMPARE(add->text(), QStringLiteral("Add to dictionary"));
    QVERIFY(menu->actions().contains(h->Action("Cut1")));  // the usual items below
    add->trigger();
    menu->close();
    // Adding the word writes it, followed by a newline, to words.txt. Once the checks run again,
    // it is no longer marked.
    QCOMPARE(h->Read("words.txt"), QByteArray("filez\n"));
    QTRY_VERIFY(!live->Pending() && live->HasResult() && !squiggled());

    // A suggestion chosen replaces the word, as one undoable change.
    memo2->setText(memo2->text().replace(QStringLiteral("filez"), QStringLiteral("fille")));
    QTRY_VERIFY(squiggled());
    emit memo2->customContextMenuRequested(at);
    // The earlier menu object may still be a child of the pane, so the newest one, last in the
    // list, is used.
    menu = memo2->findChildren<QMenu*>(QStringLiteral("SpellingMenu")).last();
    menu->actions().value(0)->trigger();
    // Together these two checks rule out "fille" surviving as a whole word, whether a space or the
    // line end follows it.
    QVERIFY(!memo2->text(2).contains(QStringLiteral("fille ")));
    QVERIFY(!memo2->text(2).contains(QStringLiteral("fille\r")));
  }
};

// Registers this class with the UI suite so the suite runner can find it.
TRALVO_UI_SUITE(OutcomeReportsTest)
#include "outcome_reports_test.moc"
