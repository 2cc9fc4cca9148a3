// Opening an original and its index, the translation document, the Reopen
// list, and the bytes that reach the disk.
#include <Qsci/qsciscintilla.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

// Appends CRLF after every line, the last one included, so each result ends with a line end and an
// empty list gives an empty array. For example, {"a", ""} becomes "a\r\n\r\n".
QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

// Three entries between the begin and end markers, two of them with the same ID "OK". The index
// must therefore keep duplicates: it lists three items, not two. The empty strings become the
// blank lines that separate entries.
const QByteArray kSmall = Lines({"\xA7" "BEGIN", "[OK]", "Ok", "", "[Cancel]", "Cancel", "", "[OK]", "again",
                                  "\xA7" "END"});

// Reads the list's model top to bottom in column 0. The tests compare the order the model holds,
// which is the sorted index order and not the file's order.
QStringList ListItems(const Harness& h) {
  QStringList items;
  QAbstractItemModel* model = h.Find<QListView>("ListBox1")->model();
  for (int r = 0; r < model->rowCount(); ++r) items << model->index(r, 0).data().toString();
  return items;
}

// Returns an empty QString when nothing is selected, so tests can compare against QString() or ""
// to mean no selection. Only the first selected index is read.
QString SelectedItem(const Harness& h) {
  const QModelIndexList s = h.Find<QListView>("ListBox1")->selectionModel()->selectedIndexes();
  return s.isEmpty() ? QString() : s.first().data().toString();
}

// An original long enough to scroll: ID_000 ... ID_199, each with a few lines.
QByteArray LongOriginal() {
  QByteArray b = "\xA7" "BEGIN\r\n[>> see [ID_150] below <<]\r\n\r\n";
  for (int i = 0; i < 200; ++i) {
    // Pads to three digits: 7 gives "007" and 150 stays "150". As text the IDs then sort in
    // numeric order, which the key and search tests rely on.
    const QByteArray id = QByteArray::number(i).rightJustified(3, '0');
    b += "[ID_" + id + "]\r\ntext of " + id + "\r\n\r\n";
  }
  return b + "\xA7" "END\r\n";
}

// Returns the first line that starts with the given text, or -1 when none does; a -1 then fails
// the caller's QCOMPARE. Callers pass the closing bracket ("[ID_120]") so that a shorter ID cannot
// match as a prefix of a longer one.
int LineOf(QsciScintilla* pane, const QString& text) {
  for (int l = 0; l < pane->lines(); ++l)
    if (pane->text(l).startsWith(text)) return l;
  return -1;
}

// True only when every listed menu and control matches `enabled`. Btn_Open is checked apart from
// the rest: it must be enabled in both cases, since opening a file is always possible.
bool DocumentCommandsEnabled(const Harness& h, bool enabled) {
  for (const char* menu : {"Test1", "Translation1", "Jumpto1", "Search1", "Edit2"})
    if (h.Action(menu)->isEnabled() != enabled) return false;
  for (const char* control : {"Edit1", "Memo2", "ListBox1", "Btn_New", "Btn_Post", "Btn_Test", "Btn_Undo",
                              "Btn_Cut", "Btn_Copy", "Btn_Paste"})
    if (h.Find<QWidget>(control)->isEnabled() != enabled) return false;
  return h.Find<QToolButton>("Btn_Open")->isEnabled();
}

}  // namespace

// Each test function starts with Begin(), and cleanup() closes the window after it. No window
// state carries from one test, or one data row, to the next.
class DocumentsTest : public QObject, WindowFixture {
  Q_OBJECT

  // A started window with no settings file (open dialog cancelled) and the
  // dialogs' record cleared.
  void Begin() { StartWindow(); }
  // Writes the bytes, replacing any file of that name, then opens the file as the original through
  // Open1Click with the path given, so no open dialog is asked. Returns the path for later
  // comparisons with labels and Reopen entries.
  QString Open(const QString& name, const QByteArray& bytes) {
    const QString path = h->Write(name, bytes);
    h->form->Open1Click(path);
    return path;
  }
  // The original, and the same file opened as the translation: a file the
  // translator chose to edit in place, which Save writes.
  QString OpenAsTranslation(const QString& name, const QByteArray& bytes) {
    // The scripted open dialog must hold its answer before OpenTranslation1Click asks it. In the
    // other order the dialog would have nothing queued and the translation would not be opened.
    const QString path = Open(name, bytes);
    h->dialogs.openAnswers = {path};
    h->form->OpenTranslation1Click();
    return path;
  }

 private slots:
  // QtTest calls this after each test function and after each data row. Every row of a data-driven
  // test therefore gets a fresh window.
  void cleanup() { CloseWindow(); }

  // ---- Opening the original and the index -----------------------------------

  void openBuildsSortedIndexWithDuplicates() {
    Begin();
    h->Find<QLineEdit>("Edit1")->setText(QStringLiteral("kept"));
    const QString path = Open(QStringLiteral("en.txt"), kSmall);
    QVERIFY(h->dialogs.shown.isEmpty());
    // The items come sorted with the duplicate kept: "Cancel" sorts before "OK", and "OK" appears
    // twice.
    QCOMPARE(ListItems(*h), (QStringList{"Cancel", "OK", "OK"}));
    // The total counts both "OK" entries, giving 3 and not the 2 distinct IDs.
    QCOMPARE(h->Find<QLabel>("Label_TotTextID")->text(), QStringLiteral("3"));
    QCOMPARE(SelectedItem(*h), QString());
    // A successful open leaves the search box text alone. A failed open clears it, as
    // failedOpenEmptiesTheWorkbench shows.
    QCOMPARE(h->Find<QLineEdit>("Edit1")->text(), QStringLiteral("kept"));
    // The loaded file is at once the file being edited, unmodified.
    QCOMPARE(h->Find<QLabel>("Label_OrigName")->text(), path);
    QCOMPARE(h->Find<QLabel>("Label_TransName")->text(), path);
    QCOMPARE(memo2->text(), memo1->text());
    // The original pane holds the file bytes converted through the default code page, so the
    // conversion keeps every line end.
    QCOMPARE(tralvo::qt::FromBytes(tralvo::DefaultCodePage(), kSmall.toStdString()), memo1->text());
    QVERIFY(!h->form->Memo2Modified());
    QVERIFY(!h->Find<QToolButton>("Btn_Save")->isEnabled());
    QVERIFY(DocumentCommandsEnabled(*h, true));
    // The path was passed to Open1Click, so no open dialog was requested.
    QCOMPARE(h->dialogs.openRequests.size(), 0);
    // Loading does not count as an undo step, so the first undo cannot empty the pane.
    QVERIFY(!memo2->isUndoAvailable());
  }

  void indexTakesLooseTextIdLines() {
    Begin();
    Open(QStringLiteral("loose.txt"),
         Lines({"\xA7" "BEGIN", "  [TargetVersion]   ", "[X]", "[>======]", "[ >x]", "[see below", "[A] b ", "[Ok]",
                "[OK]", "\t[\xE9t\xE9]", "after \xA7" "END", "[Zeta]"}));
    // Ten lines start with '[' once trimmed, but only eight IDs are listed. "[see below" gives
    // "see belo" and "[A] b " gives "A] ": an ID is the trimmed line without its first and last
    // characters. [Zeta] still counts although it follows a line that contains the end marker
    // after other text.
    const QStringList items = ListItems(*h);
    QCOMPARE(items.size(), 8);
    for (const char* id : {" >x", "A] ", "Ok", "OK", "see belo", "TargetVersion", "\u00E9t\u00E9", "Zeta"})
      QVERIFY2(items.contains(QString::fromUtf8(id)), id);
    // Letters without regard to case, accented letters next to their base letters.
    QVERIFY(items.indexOf("\u00E9t\u00E9") < items.indexOf("OK"));
    // "see belo" sorts before "TargetVersion" only when case is ignored, because 'T' comes before
    // 's' in plain code order.
    QVERIFY(items.indexOf("see belo") < items.indexOf("TargetVersion"));
  }

  void missingBeginLineWarnsOnceAndStillLoads() {
    Begin();
    // One line has a space before the begin marker and another has a space after it. Neither
    // counts as the marker.
    Open(QStringLiteral("nobegin.txt"), Lines({" \xA7" "BEGIN", "\xA7" "BEGIN ", "[OK]", "Ok"}));
    // Only one Information message appears, and the file still loads: [OK] is indexed and every
    // command is enabled.
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].icon, tralvo::Icon::Information);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Cannot load"));
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("This is not a valid LNG source: \u00A7BEGIN not found"));
    QCOMPARE(ListItems(*h), QStringList{"OK"});
    QVERIFY(DocumentCommandsEnabled(*h, true));

    h->dialogs.shown.clear();
    // A lower-case marker is accepted without any message, so the marker is matched without regard
    // to case.
    Open(QStringLiteral("lower.txt"), Lines({"\xA7" "begin", "[OK]"}));
    QVERIFY(h->dialogs.shown.isEmpty());
  }

  void failedOpenEmptiesTheWorkbench() {
    Begin();
    const QString good = Open(QStringLiteral("en.txt"), kSmall);
    h->Find<QLineEdit>("Edit1")->setText(QStringLiteral("OK"));
    const QString gone = h->Path("deleted.txt");
    // Puts the missing file at the top of the Reopen list, so the first Reopen item (untitledtxt1)
    // names it.
    h->form->AddToReopenList(gone);
    h->Action("untitledtxt1")->trigger();  // the Reopen item of a file deleted since
    QCOMPARE(h->dialogs.shown.size(), 1);
    // Errors loading an original start with "E01" and end with the system's reason for the
    // failure.
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("E01: cannot load %1.\nNo such file or directory").arg(gone));
    QCOMPARE(h->Find<QLabel>("Label_OrigName")->text(), QString());
    QCOMPARE(h->Find<QLabel>("Label_TransName")->text(), QString());
    QCOMPARE(memo1->text(), QString());
    QCOMPARE(memo2->text(), QString());
    QCOMPARE(ListItems(*h), QStringList());
    QCOMPARE(h->Find<QLabel>("Label_TotTextID")->text(), QStringLiteral("0"));
    // Unlike a successful open, a failed one also clears the search box.
    QCOMPARE(h->Find<QLineEdit>("Edit1")->text(), QString());
    QVERIFY(DocumentCommandsEnabled(*h, false));
    QVERIFY(!h->form->Memo2Modified());
    // The failed file stays first in the Reopen list, and the file opened before it moves to the
    // second item (empty10).
    QCOMPARE(h->Action("untitledtxt1")->statusTip(), gone);
    QCOMPARE(h->Action("empty10")->statusTip(), good);
  }

  void fileWithNulByteIsRefused() {
    Begin();
    const QString path = Open(QStringLiteral("bin.txt"), QByteArray("\xA7" "BEGIN\r\nab\0cd\r\n", 15));
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].icon, tralvo::Icon::Error);
    QVERIFY(h->dialogs.shown[0].text.startsWith(QStringLiteral("E01: cannot load %1.\nLine 2 holds a NUL byte").arg(path)));
    QVERIFY(DocumentCommandsEnabled(*h, false));
  }

  void clickingAnIdJumpsInBothPanes() {
    Begin();
    Open(QStringLiteral("long.txt"), LongOriginal());
    // The window must be active before focus moves can be checked, so the test waits for
    // activation first.
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    auto* list = h->Find<QListView>("ListBox1");
    const int row = ListItems(*h).indexOf("ID_120");
    list->setFocus();
    // Scrolls the row into view first, so that its visualRect lies inside the viewport when the
    // click lands.
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());

    QCOMPARE(h->Find<QLineEdit>("Edit1")->text(), QStringLiteral("ID_120"));
    // The original pane selects the ID without its brackets.
    QCOMPARE(memo1->selectedText(), QStringLiteral("ID_120"));
    const int target = LineOf(memo1, "[ID_120]");
    // A jump scrolls the target to the top of the view; a difference of one line is allowed.
    QVERIFY(qAbs(memo1->firstVisibleLine() - target) <= 1);  // near the top, not the bottom
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, target);
    // In the translation pane the caret sits just after the '[' at column 1, with no selection.
    QCOMPARE(index, 1);
    QVERIFY(!memo2->hasSelectedText());
    QVERIFY(qAbs(memo2->firstVisibleLine() - target) <= 1);
    QTRY_VERIFY(memo2->hasFocus());
  }

  void keysWalkTheIdListAndEnterJumps() {
    Begin();
    Open(QStringLiteral("long.txt"), LongOriginal());
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    auto* list = h->Find<QListView>("ListBox1");
    auto* edit = h->Find<QLineEdit>("Edit1");
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    // Setting the current index here gives the key presses a starting row, ID_010.
    list->setCurrentIndex(list->model()->index(ListItems(*h).indexOf("ID_010"), 0));
    // Each key selects and shows the next ID in both panes; the keys stay in the list.
    const auto shows = [&](const QString& id) {
      QCOMPARE(SelectedItem(*h), id);
      QCOMPARE(memo1->selectedText(), id);
      int line = -1, index = -1;
      memo2->getCursorPosition(&line, &index);
      QCOMPARE(line, LineOf(memo2, "[" + id + "]"));
      QCOMPARE(edit->text(), id);
      QVERIFY(list->hasFocus());
    };
    QTest::keyClick(list, Qt::Key_Down);
    shows(QStringLiteral("ID_011"));
    QTest::keyClick(list, Qt::Key_Down);
    shows(QStringLiteral("ID_012"));
    QTest::keyClick(list, Qt::Key_Up);
    shows(QStringLiteral("ID_011"));
    // How far PageDown moves depends on the view's height. The test therefore only checks that it
    // lands after ID_011 and that both panes show that ID.
    QTest::keyClick(list, Qt::Key_PageDown);
    const QString paged = SelectedItem(*h);
    QVERIFY(paged > QStringLiteral("ID_011"));
    shows(paged);
    // Enter jumps and gives the translation pane the keys.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(memo2->hasFocus());
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, LineOf(memo2, "[" + paged + "]"));

    // Enter in the search box jumps to the ID it selected.
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    // A known caret line (3), so a jump would show as a change of line.
    memo2->setCursorPosition(3, 0);
    QTest::keyClicks(edit, QStringLiteral("ID_0425"));
    // "ID_0425" is no item: the list selects the nearest item after it, ID_043.
    QCOMPARE(SelectedItem(*h), QStringLiteral("ID_043"));
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, 3);  // typing alone does not jump
    QTest::keyClick(edit, Qt::Key_Return);
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, LineOf(memo2, "[ID_043]"));
    QCOMPARE(memo1->selectedText(), QStringLiteral("ID_043"));
    QTRY_VERIFY(memo2->hasFocus());
  }

  void jumpTakesTheFirstOccurrenceAnywhere() {
    Begin();
    Open(QStringLiteral("long.txt"), LongOriginal());
    QVERIFY(h->form->JumpToTarget(QStringLiteral("[ID_150]")));
    int line = -1, index = -1, lineTo = -1, indexTo = -1;
    memo1->getSelection(&line, &index, &lineTo, &indexTo);
    QCOMPARE(indexTo, 15);
    QCOMPARE(line, 1);  // inside the remark line that comes first
    QCOMPARE(index, 9);
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 9);
  }

  void idMissingFromTranslationLeavesItsCaret() {
    Begin();
    Open(QStringLiteral("long.txt"), LongOriginal());
    const int target = LineOf(memo2, "[ID_010]");
    memo2->setSelection(target, 0, target + 1, 0);
    memo2->removeSelectedText();
    memo2->setCursorPosition(4, 2);
    QVERIFY(!h->form->JumpToTarget(QStringLiteral("[ID_010]")));
    QCOMPARE(memo1->selectedText(), QStringLiteral("ID_010"));
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, 4);
    QCOMPARE(index, 2);
  }

  void searchBoxSelectsNearestItem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("exact item") << "ID_042" << "ID_042";
    QTest::newRow("between items") << "ID_0425" << "ID_043";
    // Case is ignored: "id_1" sorts just before "ID_100", so that item is chosen.
    QTest::newRow("case ignored by the order") << "id_1" << "ID_100";
    QTest::newRow("before every item") << "0" << "ID_000";
    // Text that sorts after every item selects nothing, which SelectedItem returns as an empty
    // string.
    QTest::newRow("after every item") << "zz" << "";
  }

  void searchBoxSelectsNearestItem() {
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    Begin();
    Open(QStringLiteral("long.txt"), LongOriginal());
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    auto* edit = h->Find<QLineEdit>("Edit1");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // A known caret line (3) shows whether typing moved the translation pane.
    memo2->setCursorPosition(3, 0);
    QTest::keyClicks(edit, typed);
    QCOMPARE(SelectedItem(*h), selected);
    // Only the list moves: the panes and the focus stay.
    QVERIFY(edit->hasFocus());
    QVERIFY(!memo1->hasSelectedText());
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, 3);
    // Emptying the box does nothing.
    const QString before = SelectedItem(*h);
    edit->clear();
    QCOMPARE(SelectedItem(*h), before);
  }

  // ---- The translation document ---------------------------------------------

  void nothingAskedWhileUnmodified() {
    Begin();
    Open(QStringLiteral("a.txt"), kSmall);
    Open(QStringLiteral("b.txt"), kSmall);
    QVERIFY(h->dialogs.shown.isEmpty());
    // Opening b.txt over an unmodified a.txt asks nothing and simply replaces the original.
    QCOMPARE(h->Find<QLabel>("Label_OrigName")->text(), h->Path("b.txt"));
  }

  // Btn_Save, the Save item and the title's mark follow the modified flag
  // from every place that changes it (the title names the files after the
  // mark); windowTitle() itself keeps its text.
  // The Save item also stays usable on an original just opened, where Save
  // asks for a name.
  void saveControlsFollowTheModifiedFlag() {
    Begin();
    const QString title = h->form->windowTitle();
    QWindow* shown = h->form->windowHandle();
    QVERIFY(shown);
    // `modified` governs the Save button, the '*' at the start of the shown title and
    // Memo2Modified. The Save item has its own expectation. The platform window's title carries
    // the marks and file names, while the widget's windowTitle() keeps the plain text.
    const auto marked = [&](bool modified, bool saveItem) {
      return h->Find<QToolButton>("Btn_Save")->isEnabled() == modified && h->Action("Save1")->isEnabled() == saveItem &&
             shown->title().startsWith(QLatin1Char('*')) == modified && shown->title().endsWith(title) &&
             h->form->windowTitle() == title &&
             h->form->Memo2Modified() == modified;
    };
    QVERIFY(marked(false, false));
    Open(QStringLiteral("en.txt"), kSmall);
    // Unmodified, yet the Save item is enabled: on a freshly opened original, Save asks for a
    // name.
    QVERIFY(marked(false, true));
    memo2->insert(QStringLiteral("x"));
    QVERIFY(marked(true, true));
    h->dialogs.saveAnswers = {h->Path("de.txt")};
    // The queued name answers the save dialog; the text is written to de.txt and nothing is left
    // to save.
    h->form->Save1Click();
    QVERIFY(marked(false, false));
    // A new translation counts as unsaved even before any edit.
    h->form->New1Click();
    QVERIFY(marked(true, true));
    // "No" drops the new translation at the question, then the queued path opens de.txt as the
    // translation.
    h->dialogs.answers = {tralvo::Answer::No};
    h->dialogs.openAnswers = {h->Path("de.txt")};
    h->form->OpenTranslation1Click();
    QVERIFY(marked(false, false));
    memo2->insert(QStringLiteral("y"));
    QVERIFY(marked(true, true));
    // A new title keeps the mark and the files' names.
    h->form->setWindowTitle(title + QStringLiteral(" 2"));
    // The shown title is "*", then the translation's file name, the original's in parentheses,
    // then " - " and the window title.
    QCOMPARE(shown->title(), QStringLiteral("*de.txt (en.txt) - ") + title + QStringLiteral(" 2"));
    h->form->setWindowTitle(title);
    // The translation is modified, so reopening the original asks first; "No" discards the
    // changes.
    h->dialogs.answers = {tralvo::Answer::No};
    Open(QStringLiteral("en.txt"), kSmall);
    QVERIFY(marked(false, true));
  }

  void newTranslationAsksEvenUnedited() {
    Begin();
    const QString original = Open(QStringLiteral("en.txt"), kSmall);
    memo2->insert(QStringLiteral("changed "));
    h->dialogs.answers = {tralvo::Answer::No};
    h->form->New1Click();
    // The unsaved new translation is labelled "*New Translation". It copies the original's text
    // and, like a load, leaves nothing to undo.
    QCOMPARE(h->Find<QLabel>("Label_TransName")->text(), QStringLiteral("*New Translation"));
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(h->Find<QToolButton>("Btn_Save")->isEnabled());
    QCOMPARE(memo2->text(), memo1->text());
    QVERIFY(!memo2->isUndoAvailable());

    // Yes, then cancelling the save dialog, abandons the open.
    h->dialogs.shown.clear();
    // "Yes" leads to the save dialog, which has no queued answer and is cancelled. The whole open
    // is then abandoned: both names and the modified state stay.
    h->dialogs.answers = {tralvo::Answer::Yes};
    Open(QStringLiteral("other.txt"), kSmall);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Please confirm"));
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("\"*New Translation\"\nnot saved. Save Changes?"));
    QCOMPARE(h->dialogs.saveRequests.size(), 1);
    // The save dialog proposes mylanguage.txt in the test folder, with a filter for .txt sources.
    QCOMPARE(h->dialogs.saveRequests[0].proposedName, h->Path("mylanguage.txt"));
    QCOMPARE(h->dialogs.saveRequests[0].filter, QStringLiteral("Language File Source (*.txt)"));
    QCOMPARE(h->Find<QLabel>("Label_OrigName")->text(), original);
    QCOMPARE(h->Find<QLabel>("Label_TransName")->text(), QStringLiteral("*New Translation"));
    QVERIFY(h->form->Memo2Modified());
  }

  void questionAnswers_data() {
    // The answer travels as an int column and is cast back to tralvo::Answer at its use.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves") << int(tralvo::Answer::Yes) << true << true;
    QTest::newRow("no drops") << int(tralvo::Answer::No) << true << false;
    QTest::newRow("cancel stays") << int(tralvo::Answer::Cancel) << false << false;
  }

  void questionAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, goOn);
    QFETCH(bool, written);
    Begin();
    const QString path = OpenAsTranslation(QStringLiteral("de.txt"), kSmall);
    memo2->setCursorPosition(1, 1);
    memo2->insert(QStringLiteral("X"));
    h->dialogs.answers = {tralvo::Answer(answer)};
    QCOMPARE(h->form->QuerySaveChanges(), goOn);
    // The file was written exactly when its bytes differ from kSmall, and only a written file
    // clears the modified flag. Cancel returns false, so the caller must not go on.
    QCOMPARE(h->Read(path) != kSmall, written);
    QCOMPARE(h->form->Memo2Modified(), !written);
  }

  void saveAsAppliesTheTxtRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "french" << "french.txt";
    // The ".txt" suffix is added to any name that lacks it, even when the name already has another
    // extension.
    QTest::newRow("other extension") << "french.lng" << "french.lng.txt";
    // A name ending in ".TXT" is kept as typed, so the suffix check ignores case.
    QTest::newRow("upper-case .TXT kept") << "FRENCH.TXT" << "FRENCH.TXT";
  }

  void saveAsAppliesTheTxtRule() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Begin();
    Open(QStringLiteral("en.txt"), kSmall);
    h->form->New1Click();
    h->dialogs.saveAnswers = {h->Path(typed)};
    QVERIFY(h->form->Document().SaveAs().Succeeded());
    QCOMPARE(h->Read(written), kSmall);
    QCOMPARE(h->form->TranslationName(), h->Path(written));
    // The new file takes the top of the Reopen list: "&1 " and the file name as its caption, the
    // full path as its status tip.
    QCOMPARE(h->Action("untitledtxt1")->text(), "&1 " + written);
    QCOMPARE(h->Action("untitledtxt1")->statusTip(), h->Path(written));
    QVERIFY(!h->form->Memo2Modified());
    QVERIFY(!h->Find<QToolButton>("Btn_Save")->isEnabled());
    QVERIFY(h->dialogs.shown.isEmpty());
  }

  void saveAsAsksBeforeReplacingTheAppendedName() {
    Begin();
    Open(QStringLiteral("en.txt"), kSmall);
    h->Write("french.txt", "keep me");
    h->form->New1Click();
    h->dialogs.saveAnswers = {h->Path("french")};
    // The typed "french" becomes french.txt, which exists, so an overwrite question follows; "No"
    // cancels the whole Save As.
    h->dialogs.answers = {tralvo::Answer::No};
    QCOMPARE(h->form->Document().SaveAs().result, tralvo::FileResult::Cancelled);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].text,
             QStringLiteral("\"%1\" already exists.\nDo you want to overwrite it?").arg(h->Path("french.txt")));
    // The existing file keeps its bytes, and the translation keeps its unsaved name.
    QCOMPARE(h->Read("french.txt"), QByteArray("keep me"));
    QCOMPARE(h->form->TranslationName(), QStringLiteral("*New Translation"));
  }

  void saveWritesCrLfUnlessReadWithLf() {
    Begin();
    // The first line ends in CRLF, the second in LF, and the last has no line end.
    const QString path = OpenAsTranslation(QStringLiteral("en.txt"), "\xA7" "BEGIN\r\n[OK]\nOk");
    memo2->setCursorPosition(2, 2);
    memo2->insert(QStringLiteral("!"));
    QVERIFY(h->form->Document().Save().Succeeded());
    // Saved with CRLF after every line, the last included.
    QCOMPARE(h->Read(path), QByteArray("\xA7" "BEGIN\r\n[OK]\r\nOk!\r\n"));

    // An LF original keeps LF in the translation made from it.
    const QString lfOriginal = Open(QStringLiteral("lf-en.txt"), "\xA7" "BEGIN\n[OK]\nOk\n");
    memo2->setCursorPosition(2, 2);
    memo2->insert(QStringLiteral("!"));
    h->dialogs.saveAnswers = {h->Path("lf-de.txt")};
    // The translation made from the LF original has no file yet, so Save asks for a name; the
    // queued lf-de.txt answers it.
    QVERIFY(h->form->Document().Save().Succeeded());
    QCOMPARE(h->Read("lf-de.txt"), QByteArray("\xA7" "BEGIN\n[OK]\nOk!\n"));
    // Saving the translation leaves the original file unchanged.
    QCOMPARE(h->Read(lfOriginal), QByteArray("\xA7" "BEGIN\n[OK]\nOk\n"));

    // A translation opened with LF line ends is written back with LF.
    const QString lf = h->Write("lf.txt", "[OK]\nYes\n\n[Cancel]\nNo\n");
    h->dialogs.openAnswers = {lf};
    h->form->OpenTranslation1Click();
    memo2->setCursorPosition(1, 3);
    memo2->insert(QStringLiteral("!"));
    h->form->Save1Click();
    QCOMPARE(h->Read(lf), QByteArray("[OK]\nYes!\n\n[Cancel]\nNo\n"));
  }

  void openingATranslation() {
    // Taken before the window starts, so the last check proves that nothing in between changed the
    // working directory.
    const QString current = QDir::currentPath();
    Begin();
    const QString original = Open(QStringLiteral("en.txt"), kSmall);
    memo2->insert(QStringLiteral("edit "));
    // A file that cannot be read leaves everything as it was.
    h->dialogs.answers = {tralvo::Answer::No, tralvo::Answer::No};
    h->dialogs.openAnswers = {h->Path("missing.txt")};
    h->form->OpenTranslation1Click();
    // Errors loading a translation start with "E02", where the original's start with "E01".
    QCOMPARE(h->dialogs.shown.last().text,
             QStringLiteral("E02: cannot load %1.\nNo such file or directory").arg(h->Path("missing.txt")));
    // The failed open keeps the edited text, the name and the modified state.
    QVERIFY(memo2->text().startsWith(QStringLiteral("edit ")));
    QCOMPARE(h->form->TranslationName(), original);
    QVERIFY(h->form->Memo2Modified());

    // The open dialog starts from the file last chosen.
    QCOMPARE(h->dialogs.openRequests.last().proposedName, original);
    const QString de = h->Write("de.txt", "[OK]\r\nJa\r\n");
    h->dialogs.openAnswers = {de};
    h->form->OpenTranslation1Click();
    QCOMPARE(memo2->text(), QStringLiteral("[OK]\r\nJa\r\n"));
    QCOMPARE(h->form->TranslationName(), de);
    QCOMPARE(h->form->OriginalName(), original);
    QVERIFY(!h->form->Memo2Modified());
    QVERIFY(!h->Find<QToolButton>("Btn_Save")->isEnabled());
    // The index is still built from the original, so opening another translation does not change
    // it.
    QCOMPARE(ListItems(*h), (QStringList{"Cancel", "OK", "OK"}));
    // Opening a translation does not put its file at the top of the Reopen list: the original
    // stays first.
    QCOMPARE(h->Action("untitledtxt1")->statusTip(), original);
    QCOMPARE(QDir::currentPath(), current);  // never changed: every path is absolute
  }

  void saveNeverWritesOverTheOriginal() {
    Begin();
    const QString original = Open(QStringLiteral("en.txt"), kSmall);
    memo2->setCursorPosition(2, 0);
    memo2->insert(QStringLiteral("Va bene"));
    // Save acts as Save As: cancelled, nothing is written anywhere.
    QCOMPARE(h->form->Document().Save().result, tralvo::FileResult::Cancelled);
    QCOMPARE(h->dialogs.saveRequests.size(), 1);
    QCOMPARE(h->dialogs.saveRequests[0].proposedName, h->Path("mylanguage.txt"));
    QCOMPARE(h->Read(original), kSmall);
    QCOMPARE(h->form->TranslationName(), original);

    // A name in a folder that does not exist: nothing written, the name
    // and the Reopen list stay as they were.
    h->dialogs.saveAnswers = {h->Path("gone/de.txt")};
    // "E03" marks a save error. After it the name stays and no Reopen entry is added.
    QCOMPARE(h->form->Document().Save().result, tralvo::FileResult::Refused);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QVERIFY(h->dialogs.shown[0].text.startsWith(QStringLiteral("E03: Cannot save the file")));
    QCOMPARE(h->form->TranslationName(), original);
    QCOMPARE(h->Action("untitledtxt1")->statusTip(), original);
    for (QAction* item : h->Find<QMenu>("Reopen1")->actions()) QVERIFY(!item->statusTip().contains("gone"));

    h->dialogs.saveAnswers = {h->Path("de.txt")};
    QVERIFY(h->form->Document().Save().Succeeded());
    QCOMPARE(h->Read(original), kSmall);
    QVERIFY(h->Read("de.txt").contains("Va beneOk"));
    QCOMPARE(h->form->TranslationName(), h->Path("de.txt"));
    QCOMPARE(h->Action("untitledtxt1")->statusTip(), h->Path("de.txt"));
    // From now on Save writes the translation's own file without asking.
    memo2->insert(QStringLiteral("!"));
    h->form->Save1Click();
    // The three save dialogs so far were the cancelled one, the one with the missing folder and
    // the one with de.txt. The last Save wrote to de.txt without asking, so the count stays at 3.
    QCOMPARE(h->dialogs.saveRequests.size(), 3);
    // The "!" lands before "Va bene", so the earlier insert did not move the caret.
    QVERIFY(h->Read("de.txt").contains("!Va beneOk"));
    QCOMPARE(h->Read(original), kSmall);
  }

  void saveThroughALinkWritesItsTarget() {
    Begin();
    QDir(h->Folder()).mkdir(QStringLiteral("real"));
    const QString target = h->Write("real/de.txt", kSmall);
    // Read and write for the owner and read for the group, so the test can tell whether the save
    // kept the target's permissions.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QVERIFY(QFile::link(target, h->Path("de.txt")));
    Open(QStringLiteral("en.txt"), kSmall);
    h->dialogs.openAnswers = {h->Path("de.txt")};
    h->form->OpenTranslation1Click();
    memo2->setCursorPosition(0, 0);
    memo2->insert(QStringLiteral("[>> via link]\r\n"));
    QVERIFY(h->form->Document().Save().Succeeded());
    // The save writes through the link: the link is still a link and its target holds the new
    // text.
    QVERIFY(QFileInfo(h->Path("de.txt")).isSymLink());
    QCOMPARE(h->Read(target), "[>> via link]\r\n" + kSmall);
    // Limits the comparison to the nine owner, group and other bits. QFile::permissions also
    // reports the current user's flags, which depend on who runs the test.
    const QFileDevice::Permissions bits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(target) & bits, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  }

  void specialFilesAreRefusedWithAMessage() {
    Begin();
    const QString fifo = h->Path("pipe.txt");
    // A named pipe, readable and writable only by its owner.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A pipe, a device and a folder: each must give one E01 message and leave no original open.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), h->Folder() + "sub"}) {
      // Creating the folder on every pass is harmless. Later passes find it already there, and it
      // must exist by the third pass, which opens it.
      QDir(h->Folder()).mkdir(QStringLiteral("sub"));
      h->dialogs.shown.clear();
      h->form->Open1Click(path);
      QCOMPARE(h->dialogs.shown.size(), 1);
      QVERIFY2(h->dialogs.shown[0].text.startsWith(QStringLiteral("E01: cannot load ") + path), qPrintable(h->dialogs.shown[0].text));
      QCOMPARE(h->form->OriginalName(), QString());
    }
  }

  // ---- The Reopen list ------------------------------------------------------

  void reopenListMovesAndCaptions() {
    Begin();
    QStringList files;
    // Thirteen distinct files for a list that keeps twelve entries.
    for (int i = 0; i < 13; ++i) files << Open(QStringLiteral("f%1.txt").arg(i), kSmall);
    // The thirteenth distinct file pushed the first one off.
    const QList<QAction*> items = h->Find<QMenu>("Reopen1")->actions();
    for (int i = 0; i < 12; ++i) {
      // The newest file is first, so item i holds files[12 - i] and files[0] is gone.
      QCOMPARE(items[i]->statusTip(), files[12 - i]);
      QVERIFY(items[i]->isEnabled());
    }
    // Items after the ninth are numbered with letters: the tenth gets "&A", the eleventh "&B", the
    // twelfth "&C".
    QCOMPARE(items[9]->text(), QStringLiteral("&A f3.txt"));
    QCOMPARE(items[10]->text(), QStringLiteral("&B f2.txt"));
    QCOMPARE(items[11]->text(), QStringLiteral("&C f1.txt"));

    // Item 5 holds f8.txt; opening it again moves the four above it down
    // one and takes the top.
    QCOMPARE(items[4]->statusTip(), files[8]);
    h->form->Open1Click(files[8]);
    QCOMPARE(items[0]->text(), QStringLiteral("&1 f8.txt"));
    // The four items above f8.txt shift down one place: item i, for i from 1 to 4, now holds
    // files[13 - i]. The items after it keep their places.
    for (int i = 1; i <= 4; ++i) QCOMPARE(items[i]->statusTip(), files[13 - i]);
    for (int i = 5; i < 12; ++i) QCOMPARE(items[i]->statusTip(), files[12 - i]);

    // F8.TXT is another file here: a new entry, and f8.txt stays below it.
    const QString upper = h->Write("F8.TXT", kSmall);
    h->form->Open1Click(upper);
    QCOMPARE(items[0]->text(), QStringLiteral("&1 F8.TXT"));
    QCOMPARE(items[1]->statusTip(), files[8]);

    // Opening the top file again moves nothing.
    h->form->Open1Click(upper);
    QCOMPARE(items[1]->statusTip(), files[8]);

    // Choosing an item opens its file.
    const QString chosen = items[3]->statusTip();
    items[3]->trigger();
    QCOMPARE(h->form->OriginalName(), chosen);
    QCOMPARE(items[0]->statusTip(), chosen);
  }

  // ---- Bytes on disk --------------------------------------------------------

  void everyByteSurvivesOpenEditSave() {
    Begin();
    QByteArray all;
    // Every byte value from 1 to 255 except CR and LF, 253 bytes in all; the second line repeats
    // the last 153 of them.
    for (int b = 1; b < 256; ++b)
      if (b != '\r' && b != '\n') all += char(b);
    const QByteArray original = "\xA7" "BEGIN\r\n[ALL]\r\n" + all + "\r\n" + all.mid(100) + "\r\n\xA7" "END\r\n";
    const QString path = OpenAsTranslation(QStringLiteral("bytes.txt"), original);
    std::string shown;
    // Converting the pane's text back through the code page gives the file's bytes exactly, so
    // nothing was lost when loading.
    QVERIFY(tralvo::qt::ToBytes(tralvo::DefaultCodePage(), memo1->text(), shown));
    QCOMPARE(QByteArray::fromStdString(shown), original);

    // Edit elsewhere: a new line at the top, a word at the end.
    memo2->setCursorPosition(0, 0);
    memo2->insert(QStringLiteral("[>> note]\r\n"));
    // The last line is the empty one after the final CRLF, so the new text starts a line and the
    // save adds a CRLF after it.
    memo2->setCursorPosition(memo2->lines() - 1, 0);
    memo2->insert(QStringLiteral("tail \u20AC"));
    QVERIFY(h->form->Document().Save().Succeeded());
    // The euro sign goes out as the byte \x80.
    QCOMPARE(h->Read(path), "[>> note]\r\n" + original + "tail \x80\r\n");
  }

  void characterWithoutByteIsRefused() {
    Begin();
    const QString path = OpenAsTranslation(QStringLiteral("de.txt"), kSmall);
    memo2->setCursorPosition(1, 2);
    // A key press with no key code but with text makes the pane insert the character the way
    // typing would.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0416"));
    QApplication::sendEvent(memo2, &typed);
    QCOMPARE(memo2->text(1), QStringLiteral("[O\u0416K]\r\n"));
    QCOMPARE(h->form->Document().Save().result, tralvo::FileResult::Refused);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].icon, tralvo::Icon::Error);
    const QString text = h->dialogs.shown[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("E03: Cannot save the file\n\"%1\"\nLine 2, column 3 holds the character U+0416").arg(path)),
             qPrintable(text));
    QCOMPARE(h->Read(path), kSmall);
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(h->Find<QToolButton>("Btn_Save")->isEnabled());
  }

  void failedSaveLeavesTheOldFile() {
    Begin();
    const QString path = OpenAsTranslation(QStringLiteral("de.txt"), kSmall);
    // 4096 characters are more than the 1024-byte limit set below, so the write must fail part of
    // the way through.
    memo2->append(QString(4096, QLatin1Char('x')));
    // The write fails half-way: files may not grow past 1 KB for a moment.
    struct rlimit old {};
    // The old limit is kept so that it can be restored right after Save, before any check that
    // could end the test early.
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the
    // process.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const tralvo::SaveOutcome outcome = h->form->Document().Save();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    QCOMPARE(outcome.result, tralvo::FileResult::Refused);
    QCOMPARE(h->Read(path), kSmall);
    // No file with ".tralvo-" in its name is left in the folder. Hidden names are listed too,
    // because such names may begin with a dot.
    QCOMPARE(QDir(h->Folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tralvo-")), QStringList());
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Error"));
    // The caption is "Error", and the message ends with the system's reason for the failure.
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("E03: Cannot save the file\n\"%1\".\nFile too large").arg(path));
    // The failed save keeps the text unsaved, so nothing is lost.
    QVERIFY(h->form->Memo2Modified());
  }
};

TRALVO_UI_SUITE(DocumentsTest)
#include "documents_test.moc"
