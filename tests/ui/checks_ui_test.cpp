// The translation checks in the window: findings appear and go as the
// translator types, the Checks pane leads to them, F8 lists the missing
// IDs there too, the keys walk to the next place to work on.
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <random>

#include "ui/checks/checks_pane.h"
#include "text/code_page.h"
#include "ui/checks/finding_marks.h"
#include "ui/checks/live_checks.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(int* paints) : paints_(paints) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++*paints_;
    return false;
  }

 private:
  int* paints_;
};

const char* const kOriginal =
    "\xA7" "BEGIN\r\n"                   // 1
    "[TargetProduct]\r\nTralvo\r\n"      // 2, 3
    "[TargetVersion]\r\n0.5\r\n"         // 4, 5
    "[DESCRIPTION]\r\n"                  // 6
    "About|What it does\r\n"             // 7
    "[Cancel]\r\nCancel\r\n"             // 8, 9
    "[Greeting]\r\nHello world!\r\n"     // 10, 11
    "\xA7" "END\r\n";                    // 12

class ChecksUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Harness> h;
  QsciScintilla* memo2 = nullptr;
  LiveChecks* live = nullptr;

  void Open(const QByteArray& original = kOriginal) {
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", "");
    QVERIFY(h->Start());
    memo2 = h->Find<QsciScintilla>("Memo2");
    h->form->Open1Click(h->Write("de.txt", original));
    live = h->form->LiveTranslationChecks();
    QTRY_VERIFY(live->HasResult() && !live->Pending());
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    memo2->setFocus();
  }
  QStringList PaneChecks() const {
    QStringList out;
    const FindingsModel* model = h->form->ChecksPanel()->Model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const auto& f = model->At(row);
      out << QString::fromLatin1(f.check.data(), static_cast<qsizetype>(f.check.size())) + "@" +
                 QString::number(f.line);
    }
    return out;
  }
  bool Marked(int line) const {
    return memo2->markersAtLine(line - 1) & (1u << FindingMarks::kErrorMarker);
  }
  static QString Whole(const tralvo::Finding& f) {
    return QString::fromLatin1(f.check.data(), static_cast<qsizetype>(f.check.size())) + "@" +
           QString::number(f.line) + ":" + QString::number(f.column) + (f.inOriginal ? "o " : " ") +
           QString::fromLatin1(f.message.c_str()) + " " + QString::fromLatin1(f.textId.c_str());
  }
  // Once the checks have caught up: every line's marks are those of its
  // findings, and the pane lists the findings, in their order.
  void CompareMarksAndPane(const char* when) {
    // A full check (after a code-page change) runs on its worker: its
    // result comes through the event loop.
    live->Flush();
    QTRY_VERIFY(live->HasResult() && !live->Pending());
    auto* marks = h->form->findChild<FindingMarks*>();
    QVERIFY(marks);
    marks->Finish();
    const auto findings = live->Checks().Findings(tralvo::Severity::Warning);
    const int lines = memo2->lines();
    std::vector<unsigned> expected(static_cast<std::size_t>(lines) + 1, 0);
    QStringList listed;
    for (const auto& f : findings) {
      listed << Whole(f);
      if (f.inOriginal || f.line < 1 || f.line > lines) continue;
      expected[static_cast<std::size_t>(f.line - 1)] |=
          1u << (f.severity == tralvo::Severity::Error ? FindingMarks::kErrorMarker : FindingMarks::kWarningMarker);
    }
    const unsigned mask = (1u << FindingMarks::kErrorMarker) | (1u << FindingMarks::kWarningMarker);
    for (int line = 0; line < lines; ++line)
      QVERIFY2((memo2->markersAtLine(line) & mask) == expected[static_cast<std::size_t>(line)],
               qPrintable(QStringLiteral("%1: line %2 (%3) marked %4, its findings want %5")
                              .arg(when).arg(line + 1).arg(memo2->text(line).trimmed())
                              .arg(memo2->markersAtLine(line) & mask).arg(expected[static_cast<std::size_t>(line)])));
    QStringList shown;
    const FindingsModel* model = h->form->ChecksPanel()->Model();
    for (int row = 0; row < model->rowCount(); ++row) shown << Whole(model->At(row));
    // Findings on one place may stand in either order.
    QStringList sortedShown = shown, sortedListed = listed;
    sortedShown.sort();
    sortedListed.sort();
    QVERIFY2(sortedShown == sortedListed, when);
    for (int row = 1; row < model->rowCount(); ++row)
      QVERIFY2(!tralvo::ListedBefore(model->At(row), model->At(row - 1)), when);
  }

 private slots:

  void TypingTheBarAwayAndBackShowsAndClearsTheFinding() {
    Open();
    QVERIFY(h->form->ChecksPanel());
    QCOMPARE(PaneChecks(), QStringList());
    QVERIFY(!Marked(7));
    // "About|What it does": the caret after the bar, then Backspace.
    memo2->setCursorPosition(6, 6);
    QTest::keyClick(memo2, Qt::Key_Backspace);
    QCOMPARE(memo2->text(6), QStringLiteral("AboutWhat it does\r\n"));
    QTRY_COMPARE(PaneChecks(), QStringList{"item-bar@7"});
    QVERIFY(Marked(7));
    // The message shows when the caret is on the line.
    memo2->setCursorPosition(6, 1);
    QTRY_VERIFY(h->Find<QLabel>("StatusBar1Panel2")->text().contains("|"));
    // Elsewhere the message goes; back on the line it comes again.
    QLabel* status = h->Find<QLabel>("StatusBar1Panel2");
    memo2->setCursorPosition(0, 0);
    QTRY_COMPARE(status->text(), QString());
    memo2->setCursorPosition(6, 1);
    QTRY_VERIFY(status->text().contains("|"));
    memo2->setCursorPosition(6, 5);
    QTest::keyClicks(memo2, QStringLiteral("|"));
    QTRY_COMPARE(PaneChecks(), QStringList());
    QVERIFY(!Marked(7));
    // The finding is gone, and so is its message.
    QTRY_COMPARE(status->text(), QString());
  }

  // A re-check that changes an ID's state redraws the icons of the index's
  // rows shown, and tells the list no change of rows: a list view lays out
  // every row again on any, a tenth of a second at a million IDs after every
  // pause in the typing.
  void TypingRedrawsTheIndexIconsWithoutLayingOutTheList() {
    Open();
    auto* list = h->Find<QListView>("ListBox1");
    QAbstractItemModel* model = list->model();
    int row = 0;
    while (row < model->rowCount() && model->index(row, 0).data().toString() != QStringLiteral("Greeting")) ++row;
    QVERIFY(row < model->rowCount());
    const auto icon = [&] { return model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(); };
    const qint64 untranslated = icon();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy laidOut(model, &QAbstractItemModel::layoutChanged);
    int paints = 0;
    PaintCounter counter(&paints);
    list->viewport()->installEventFilter(&counter);
    memo2->setCursorPosition(10, 5);
    QTest::keyClicks(memo2, QStringLiteral("!"));
    live->Flush();
    QTRY_VERIFY(!live->Pending());
    QTRY_VERIFY(icon() != untranslated);
    QTRY_VERIFY(paints > 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(laidOut.count(), 0);
  }

  // F8 and the pane read the same rule: an indented Text-ID line of the
  // original, which the index lists but no lookup finds, is missing in
  // both. The pane's filters stay as the translator set them.
  void MissingIdsOfAnIndentedLineAgreeAndKeepTheFilters() {
    QByteArray original = kOriginal;
    original.replace("[Greeting]", "  [Greeting]");
    Open(original);
    ChecksPane* pane = h->form->ChecksPanel();
    pane->SetFilter(QStringLiteral("untranslated"), ChecksPane::SeverityFilter::Notes);
    auto* severity = h->Find<QComboBox>("ChecksSeverityFilter");
    h->form->checkidmatch1Click();
    QCOMPARE(h->dialogs.Texts().size(), 1);
    QVERIFY2(h->dialogs.Texts().at(0).contains("[Greeting]"), qPrintable(h->dialogs.Texts().at(0)));
    QCOMPARE(PaneChecks(), QStringList{"missing-id@10"});
    QCOMPARE(severity->currentIndex(), static_cast<int>(ChecksPane::SeverityFilter::Notes));
    // Writing the line as the lookup finds it satisfies both.
    memo2->setCursorPosition(9, 0);
    QTest::keyClick(memo2, Qt::Key_Delete);
    QTest::keyClick(memo2, Qt::Key_Delete);
    live->Flush();
    h->form->checkidmatch1Click();
    QCOMPARE(h->dialogs.Texts().at(1), QStringLiteral("OK! There aren't missing IDs."));
    QCOMPARE(PaneChecks(), QStringList());
  }

  // The note on a UTF-8 file speaks of that file only.
  void TheUtf8NoteGoesWhenAnotherFileOpens() {
    Open(QByteArray("\xC2\xA7" "BEGIN\r\n[OKAY]\r\nZa\xC5\xBC\xC3\xB3\r\n\xC2\xA7" "END\r\n"));
    QLabel* status = h->Find<QLabel>("StatusBar1Panel2");
    QVERIFY2(status->text().contains(QStringLiteral("de.txt")), qPrintable(status->text()));
    h->form->Open1Click(h->Write("it.txt", kOriginal));
    QCOMPARE(status->text(), QString());
  }

  // Typing at places far apart (more lines apart than a re-check of the
  // lines between would take) keeps each place's own range: no full check,
  // and the findings come out as a full check would have them.
  void TypingFarApartRechecksEachPlaceAlone() {
    // Entry i: its ID on line 2 + 3i, "Text i|Hint i" on 3 + 3i, a blank line.
    QByteArray original = "\xA7" "BEGIN\r\n";
    for (int i = 0; i < 4000; ++i)
      original += "[ID_" + QByteArray::number(i) + "]\r\nText " + QByteArray::number(i) + "|Hint\r\n\r\n";
    original += "\xA7" "END\r\n";
    Open(original);
    const auto errors = [this] {
      QStringList out;
      for (const auto& f : live->Checks().Findings(tralvo::Severity::Warning))
        out << QString::fromLatin1(f.check.data(), static_cast<qsizetype>(f.check.size())) + "@" +
                   QString::number(f.line);
      return out;
    };
    QCOMPARE(errors(), QStringList());
    QSignalSpy spy(live, &LiveChecks::checked);
    const auto typeAt = [this](int line, int index, auto keys) {
      memo2->setCursorPosition(line - 1, index);
      keys();
    };
    // The bar of line 33 away, a blank line more after line 6004, the bar of
    // line 11703 (now 11704) away, the bar of line 33 back: all before a pause.
    typeAt(33, 8, [&] { QTest::keyClick(memo2, Qt::Key_Backspace); });
    typeAt(6004, 0, [&] { QTest::keyClick(memo2, Qt::Key_Return); });
    typeAt(11704, 10, [&] { QTest::keyClick(memo2, Qt::Key_Backspace); });
    QCOMPARE(memo2->text(11703), QStringLiteral("Text 3900Hint\r\n"));
    typeAt(33, 7, [&] { QTest::keyClicks(memo2, QStringLiteral("|")); });
    QCOMPARE(memo2->text(32), QStringLiteral("Text 10|Hint\r\n"));
    live->Flush();
    QCOMPARE(errors(), QStringList{"item-bar@11704"});
    QVERIFY(!spy.isEmpty());
    for (const auto& call : spy) QVERIFY2(!call.at(1).toBool(), "a full check ran");
    QCOMPARE(live->Checks().GetProgress().errors, 1);
  }

  // The keys to the next place need checks that cover every edit. Pressed
  // while a full check still runs (just after an open), the command waits
  // for its result without running other events in its middle: a key typed
  // meanwhile is typed in its turn, and the jump follows the result.
  void KeysWaitForTheChecksWithoutRunningOtherEvents() {
    Open();
    h->form->Open1Click(h->Write("fr.txt", kOriginal));
    QVERIFY(live->Pending());
    memo2->setCursorPosition(0, 0);
    const QString before = memo2->text();
    // A blank line typed above everything: the untranslated texts move down one.
    QCoreApplication::postEvent(memo2, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    h->form->NextUntranslated1Click();
    QCOMPARE(memo2->text(), before);
    int line = -1, index = -1;
    QTRY_VERIFY((memo2->getCursorPosition(&line, &index), line + 1 == 8));
    QCOMPARE(memo2->text(), QStringLiteral("\r\n") + before);
  }

  // A remark above an entry's Text-ID line lies among the lines of the
  // entry before: typing in that entry keeps the mark of the finding the
  // remark makes.
  void AReviewRemarkKeepsItsMarkWhileTheEntryAboveIsEdited() {
    Open("\xA7" "BEGIN\r\n[A]\r\nOpen\r\n[>tralvo:review changed]\r\n[B]\r\nSave\r\n\xA7" "END\r\n");
    memo2->setCursorPosition(2, 4);
    QTest::keyClicks(memo2, QStringLiteral("x"));
    CompareMarksAndPane("after the remark");
    QCOMPARE(PaneChecks(), QStringList{"review@4"});
    QVERIFY(memo2->markersAtLine(3) & (1u << FindingMarks::kWarningMarker));
    memo2->setCursorPosition(2, 5);
    QTest::keyClicks(memo2, QStringLiteral("y"));
    CompareMarksAndPane("after typing in A");
    QVERIFY(memo2->markersAtLine(3) & (1u << FindingMarks::kWarningMarker));
  }

  // Random edits, saves and code-page changes: after each, the marks and
  // the pane follow the findings exactly.
  void MarksAndPaneFollowTheFindingsThroughRandomEdits() {
    QByteArray original = "\xA7" "BEGIN\r\n";
    const char* const texts[] = {"Open file", "&Save|Saves it", "%d items", "Hello world!", "Close"};
    for (int i = 0; i < 40; ++i)
      original += "[ID_" + QByteArray::number(i) + "]\r\n" + texts[i % 5] + "\r\n\r\n";
    original += "\xA7" "END\r\n";
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", "");
    QVERIFY(h->Start());
    memo2 = h->Find<QsciScintilla>("Memo2");
    const QString path = h->Write("de.txt", original);
    h->form->Open1Click(path);
    h->dialogs.openAnswers = {path};
    h->form->OpenTranslation1Click();  // Save writes it in place
    live = h->form->LiveTranslationChecks();
    QTRY_VERIFY(live->HasResult() && !live->Pending());
    CompareMarksAndPane("after the open");
    const QStringList pool = {"[ID_3]", "[ID_77]", "[>tralvo:review changed]", "[>tralvo:ignore end-punctuation]",
                              "Apri file", "Apri file.", "&Salva", "Salva|Lo salva", "%s elementi", "", " Ciao  ",
                              "ciao ciao", "\u00A7END", "Chiudi"};
    std::mt19937 rng(26);
    for (int step = 0; step < 150; ++step) {
      // One or two actions before the checks catch up: ranges of changes pile up.
      for (int action = 0, actions = 1 + static_cast<int>(rng() % 2); action < actions; ++action) {
        const int lines = memo2->lines();
        const int line = static_cast<int>(rng() % static_cast<unsigned>(lines));
        using S = QsciScintillaBase;
        const long start = memo2->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = memo2->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        const int what = static_cast<int>(rng() % 20);
        if (what < 6) {  // a line more
          const QByteArray text = (pool[static_cast<int>(rng() % pool.size())] + "\r\n").toUtf8();
          memo2->SendScintilla(S::SCI_INSERTTEXT, static_cast<unsigned long>(start), text.constData());
        } else if (what < 10 && lines > 3) {  // one or two lines less
          const int last = std::min(lines - 1, line + static_cast<int>(rng() % 2));
          memo2->SendScintilla(S::SCI_DELETERANGE, static_cast<unsigned long>(start),
                               memo2->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1)) - start);
        } else if (what < 15) {  // typed at a line's end or start
          memo2->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(rng() % 2 ? start : end));
          QTest::keyClicks(memo2, rng() % 2 ? QStringLiteral(".") : QStringLiteral(" x"));
        } else if (what < 17 && end > start) {  // a character less
          memo2->setCursorPosition(line, 0);
          QTest::keyClick(memo2, Qt::Key_Delete);
        } else if (what < 19) {
          h->form->Save1Click();
        } else {  // the code page changes, the file is read again
          h->dialogs.answers = {tralvo::Answer::Yes};
          h->form->CodePage1Click(h->form->Document().CodePage() == 1252 ? 1250 : 1252);
        }
      }
      CompareMarksAndPane(qPrintable(QStringLiteral("after step %1").arg(step)));
      if (QTest::currentTestFailed()) return;
    }
    CompareMarksAndPane("at the end");
  }

  void ProgressAndKeysToTheNextUntranslatedText() {
    Open();
    QLabel* progress = h->Find<QLabel>("ProgressPanel");
    QVERIFY(progress);
    // Product and version need no translation; the other three do.
    QCOMPARE(progress->text(), QString::fromUtf8("2 of 5 translated (40.0%) \u00B7 0 errors \u00B7 0 warnings"));
    memo2->setCursorPosition(0, 0);
    QTest::keyClick(memo2, Qt::Key_F7);
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line + 1, 7);
    QTest::keyClick(memo2, Qt::Key_F7);
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line + 1, 9);
    QTest::keyClick(memo2, Qt::Key_F7, Qt::ShiftModifier);
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line + 1, 7);
    // Translating one entry moves the figures.
    memo2->setCursorPosition(8, 0);
    QTest::keyClick(memo2, Qt::Key_End);
    QTest::keyClicks(memo2, QStringLiteral("x"));
    QTRY_COMPARE(progress->text(), QString::fromUtf8("3 of 5 translated (60.0%) \u00B7 0 errors \u00B7 0 warnings"));
  }

  void MissingIdsAndFindingsLeadToTheirPlaces() {
    Open();
    // Remove the line "[Cancel]" (line 8) and ask for the missing IDs.
    memo2->setCursorPosition(7, 0);
    QTest::keyClick(memo2, Qt::Key_Y, Qt::ControlModifier);
    h->form->checkidmatch1Click();
    QCOMPARE(h->dialogs.Texts().size(), 1);
    QCOMPARE(PaneChecks(), QStringList{"missing-id@8"});
    QVERIFY(h->form->ChecksPanel()->Model()->At(0).inOriginal);
    // A finding in the translation: clicking it puts the caret there.
    memo2->setCursorPosition(9, 0);  // "Hello world!" now on line 10
    QTest::keyClick(memo2, Qt::Key_End);
    QTest::keyClick(memo2, Qt::Key_Backspace);
    live->Flush();
    ChecksPane* pane = h->form->ChecksPanel();
    pane->SetFilter(QStringLiteral("end-punctuation"), ChecksPane::SeverityFilter::ErrorsAndWarnings);
    QCOMPARE(PaneChecks(), QStringList{"end-punctuation@10"});
    memo2->setCursorPosition(0, 0);
    QTableView* view = pane->View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(pane->Model()->index(0, 1)).center());
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line + 1, 10);
  }

  void ChoosingADictionaryTurnsTheSpellingCheckOn() {
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.aff")))
      QSKIP("no en_US dictionary (Debian hunspell-en-us) on this machine");
    Open();
    // "Hello world!" becomes "Helo world!": unknown to the dictionary.
    memo2->setCursorPosition(10, 2);
    QTest::keyClick(memo2, Qt::Key_Delete);
    auto* box = h->Find<QComboBox>("ChecksDictionary");
    QVERIFY(box);
    box->setCurrentIndex(box->findData(QStringLiteral("en_US")));
    h->form->ChecksPanel()->SetFilter(QStringLiteral("spelling"), ChecksPane::SeverityFilter::All);
    QTRY_COMPARE(PaneChecks(), QStringList{"spelling@11"});
    box->setCurrentIndex(0);
    QTRY_COMPARE(PaneChecks(), QStringList());
  }

  // The checks' texts come from the module in force: a switch relabels the
  // pane, the list's switch and the progress; back to the built-in module
  // they read as before.
  void AModuleSwitchRelabelsTheChecks() {
    Open();
    ChecksPane* pane = h->form->ChecksPanel();
    auto* progress = h->Find<QLabel>("ProgressPanel");
    auto* toDo = h->Find<QCheckBox>("ToDoOnly");
    auto* severity = h->Find<QComboBox>("ChecksSeverityFilter");
    QVERIFY(pane && progress && toDo && severity);
    struct Texts {
      QString title, progress, toDo, toDoHint, severity, header;
    };
    const auto texts = [&] {
      return Texts{pane->windowTitle(), progress->text(), toDo->text(), toDo->toolTip(), severity->itemText(0),
                   pane->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString()};
    };
    const Texts english = texts();
    QCOMPARE(english.title, QStringLiteral("Checks"));
    QCOMPARE(english.progress, QString::fromUtf8("2 of 5 translated (40.0%) \u00B7 0 errors \u00B7 0 warnings"));
    QCOMPARE(english.toDo, QStringLiteral("To do only"));
    QCOMPARE(english.toDoHint, QStringLiteral("Shows only the Text-IDs still to translate or to correct"));
    QCOMPARE(english.severity, QStringLiteral("Errors and warnings"));
    QCOMPARE(english.header, QStringLiteral("Text-ID"));

    QFile italian(QStringLiteral(TRALVO_TEST_DATA "/Italiano.lng"));
    QVERIFY(italian.open(QIODevice::ReadOnly));
    QByteArray module = italian.readAll();
    const QByteArray section = "[>>>> MESSAGES <<<<]\r\n";
    QVERIFY(module.contains(section));
    module.replace(section, section +
                                "[CHK_TITLE]\r\nControlli\r\n\r\n"
                                "[CHK_PROGRESS]\r\n%1 di %2 tradotti (%3%)\r\n\r\n"
                                "[CHK_ERRORS]\r\n%1 errori\r\n\r\n"
                                "[CHK_WARNINGS]\r\n%1 avvisi\r\n\r\n"
                                "[CHK_TODO_ONLY]\r\nDa fare|Solo i Text-ID ancora da fare\r\n\r\n");
    h->Write("Mod.lng", module);
    h->engine->LoadLanguageModule("Mod", true);
    QCOMPARE(h->engine->ModuleName(), std::string("Mod"));
    const Texts it = texts();
    QCOMPARE(it.title, QStringLiteral("Controlli"));
    QCOMPARE(it.progress, QString::fromUtf8("2 di 5 tradotti (40.0%) \u00B7 0 errori \u00B7 0 avvisi"));
    QCOMPARE(it.toDo, QStringLiteral("Da fare"));
    QCOMPARE(it.toDoHint, QStringLiteral("Solo i Text-ID ancora da fare"));
    // A Text-ID of the checks that the module lacks reads in English, not
    // as "CHK_FILTER_ERRWARN[?]".
    QCOMPARE(it.severity, english.severity);
    // Live updates keep the module's wording.
    memo2->setCursorPosition(8, 0);
    QTest::keyClick(memo2, Qt::Key_End);
    QTest::keyClicks(memo2, QStringLiteral("x"));
    QTRY_COMPARE(progress->text(), QString::fromUtf8("3 di 5 tradotti (60.0%) \u00B7 0 errori \u00B7 0 avvisi"));
    QTest::keyClick(memo2, Qt::Key_Backspace);
    QTRY_COMPARE(progress->text(), it.progress);

    h->engine->LoadLanguageModule("Default", true);
    const Texts back = texts();
    QCOMPARE(back.title, english.title);
    QCOMPARE(back.progress, english.progress);
    QCOMPARE(back.toDo, english.toDo);
    QCOMPARE(back.toDoHint, english.toDoHint);
    QCOMPARE(back.severity, english.severity);
    QCOMPARE(back.header, english.header);
  }
};

}  // namespace

TRALVO_UI_SUITE(ChecksUiTest)
#include "checks_ui_test.moc"
