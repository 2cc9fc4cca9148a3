// Editing in the real main window: the translation pane with its colouring,
// status panels, clipboard, bookmarks and keys, find and replace, the ID
// menu and the LNG menu's checks, driven through key events and the
// window's own menus and buttons.
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "edit_test_support.h"
#include "ui/editor/id_menu.h"
#include "ui/editor/lng_lexer.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;
using tralvo::Answer;

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

// Line numbers (1-based) are part of several tests: row 5 is "[Zeta]",
// row 9 "First letter", row 10 "[MAINMENU]".
const QList<QByteArray> kOriginalLines = {
    "\xA7" "BEGIN",               // 1
    "[>>>> MESSAGES <<<<]",       // 2
    "[OK]",                       // 3
    "Ok",                         // 4
    "[Zeta]",                     // 5
    "Last letter",                // 6
    "[>> x]",                     // 7
    "[Alpha]",                    // 8
    "First letter",               // 9
    "[MAINMENU]",                 // 10
    "&File|The file menu",        // 11
    "[>======]",                  // 12
    "[HH:TEXT]",                  // 13
    "<h1>Help</h1>",              // 14
    "",                           // 15
    "<p>Text</p>",                // 16
    "[>> --- CREDITS --- <<]",    // 17
    "[TranslatorName]",           // 18
    "Nobody",                     // 19
    "\xA7" "END",                 // 20
};

const QString kEndReached = QStringLiteral("End of document reached. Do you want\nto continue through the remaining part?");

// The translation without the given lines (1-based), as pane text.
QString TranslationWithout(std::initializer_list<int> rows) {
  QStringList kept;
  for (int i = 0; i < kOriginalLines.size(); ++i)
    if (std::find(rows.begin(), rows.end(), i + 1) == rows.end()) kept << tralvo::qt::FromBytes(tralvo::DefaultCodePage(), kOriginalLines[i].toStdString());
  return kept.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QKeyCombination Keys(const QString& keys) { return QKeySequence(keys)[0]; }

}  // namespace

class EditingTest : public QObject, WindowFixture {
  Q_OBJECT

  QString original;

  // A started window with the original "de.txt" open, active, the
  // translation pane focused and the dialogs' record cleared.
  void Begin() {
    StartWindow();
    original = h->Write("de.txt", Lines(kOriginalLines));
    h->form->Open1Click(original);
    Activate();
    h->dialogs.shown.clear();
  }
  void Activate() {
    h->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h->form.get()));
    memo2->setFocus();
    QTRY_VERIFY(memo2->hasFocus());
  }
  void Press(const QString& keys) {
    const QKeyCombination k = Keys(keys);
    QTest::keyClick(memo2, k.key(), k.keyboardModifiers());
  }
  // Sets the translation's text as a fresh document would have it.
  void SetTranslation(const QString& text) {
    memo2->setText(text);
    h->form->Document().MarkSaved();
  }
  QString Panel(int n) const { return h->Find<QLabel>(qPrintable(QStringLiteral("StatusBar1Panel%1").arg(n)))->text(); }
  QPair<int, int> Caret() const {
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    return {line, index};
  }
  int StyleAt(int line, int index) const {
    memo2->viewport()->repaint();  // the lexer colours what is painted
    return int(memo2->SendScintilla(S::SCI_GETSTYLEAT, memo2->positionFromLineIndex(line, index)));
  }
  // The command as the user gives it: a toolbar button, a menu item, or keys.
  void Run(const QString& how) {
    if (how.startsWith(QLatin1String("Btn_"))) QTest::mouseClick(h->Find<QToolButton>(qPrintable(how)), Qt::LeftButton);
    else if (QAction* item = h->Action(qPrintable(how))) item->trigger();
    else Press(how);
  }

 private slots:
  void cleanup() { CloseWindow(); }

  // ---- The pane -------------------------------------------------------------

  void typingEnablesSaveAndColoursTheLine() {
    Begin();
    auto* lexer = qobject_cast<LngLexer*>(memo2->lexer());
    QVERIFY(lexer);
    enum { kText = 1, kSection = 2, kKey = 3, kComment = 0 };
    // Start-up holds the bold and italic faces back only until the window is up.
    QVERIFY(lexer->font(kSection).bold());
    QVERIFY(lexer->font(kComment).italic());
    QVERIFY(!lexer->font(kText).bold());
    QCOMPARE(StyleAt(0, 1), int(kKey));
    QCOMPARE(StyleAt(1, 3), int(kComment));
    QCOMPARE(StyleAt(3, 0), int(kText));
    QVERIFY(!h->Find<QToolButton>("Btn_Save")->isEnabled());

    // "Ok" becomes the Text-ID line "[Ok]" as it is typed.
    memo2->setCursorPosition(3, 0);
    QTest::keyClicks(memo2, QStringLiteral("["));
    QVERIFY(h->Find<QToolButton>("Btn_Save")->isEnabled());
    QVERIFY(h->form->Memo2Modified());
    Press("End");
    QTest::keyClicks(memo2, QStringLiteral("]"));
    QCOMPARE(memo2->text(3), QStringLiteral("[Ok]\r\n"));
    for (int i = 0; i < 4; ++i) QCOMPARE(StyleAt(3, i), int(kSection));
    QCOMPARE(StyleAt(4, 1), int(kSection));  // the line below keeps its colour

    // Saving disables the button; a key that changes nothing keeps it so.
    h->dialogs.saveAnswers = {h->Path("saved.txt")};  // the original is not written over
    h->form->Save1Click();
    QVERIFY(!h->Find<QToolButton>("Btn_Save")->isEnabled());
    Press("Down");
    QVERIFY(!h->Find<QToolButton>("Btn_Save")->isEnabled());
  }

  void insertTogglesTheIndicatorAndShiftInsertPastes() {
    Begin();
    QCOMPARE(Panel(1), QStringLiteral("INS"));
    memo2->setCursorPosition(3, 0);
    Press("Ins");
    QCOMPARE(Panel(1), QStringLiteral("OVR"));
    QTest::keyClicks(memo2, QStringLiteral("N"));
    QCOMPARE(memo2->text(3), QStringLiteral("Nk\r\n"));  // overwritten
    Press("Ins");
    QCOMPARE(Panel(1), QStringLiteral("INS"));
    QTest::keyClicks(memo2, QStringLiteral("o"));
    QCOMPARE(memo2->text(3), QStringLiteral("Nok\r\n"));

    h->dialogs.clipboard = QStringLiteral("xy");
    Press("Shift+Ins");
    QCOMPARE(memo2->text(3), QStringLiteral("Noxyk\r\n"));
    QCOMPARE(Panel(1), QStringLiteral("INS"));
    Press("Ctrl+Ins");
    QCOMPARE(Panel(1), QStringLiteral("INS"));
  }

  // Every way to each clipboard command runs the window's command, which
  // reads and writes the clipboard through Dialogs (the system clipboard
  // is never touched); each edit is undone in one step.
  void clipboardCommandsFromKeysMenusAndButtons_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("line");       // line 4 ("Ok", selected) afterwards
    QTest::addColumn<QString>("clipboard");  // before: "new"
    for (const char* how : {"Ctrl+C", "Ctrl+Ins", "copy2", "Copy1", "Btn_Copy"})
      QTest::newRow(how) << how << "Ok" << "Ok";
    for (const char* how : {"Ctrl+X", "Shift+Del", "Cut2", "Cut1", "Btn_Cut"})
      QTest::newRow(how) << how << "" << "Ok";
    for (const char* how : {"Ctrl+V", "Shift+Ins", "paste2", "Paste1", "Btn_Paste"})
      QTest::newRow(how) << how << "new" << "new";
  }

  void clipboardCommandsFromKeysMenusAndButtons() {
    QFETCH(QString, how);
    QFETCH(QString, line);
    QFETCH(QString, clipboard);
    Begin();
    h->dialogs.clipboard = QStringLiteral("new");
    memo2->setSelection(3, 0, 3, 2);
    Run(how);
    QCOMPARE(memo2->text(3), line + QStringLiteral("\r\n"));
    QCOMPARE(h->dialogs.clipboard, clipboard);
    QVERIFY(h->dialogs.shown.isEmpty());
    Run(how.startsWith(QLatin1String("Btn_")) ? QStringLiteral("Btn_Undo") : QStringLiteral("Ctrl+Z"));
    QCOMPARE(memo2->text(3), QStringLiteral("Ok\r\n"));
  }

  void contextMenuOfThePane() {
    Begin();
    auto* popup = h->Find<QMenu>("PopupMenu1");
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(20, 20));
    QApplication::sendEvent(memo2, &request);
    QTRY_VERIFY(popup->isVisible());
    QStringList names;
    for (QAction* a : popup->actions()) names << a->objectName();
    QCOMPARE(names, (QStringList{"Cut1", "Copy1", "Paste1", "N3", "Ok1"}));
    popup->hide();
  }

  void bookmarksThroughKeysAndMenus() {
    Begin();
    auto* editor = h->form->findChild<EditorPane*>();
    memo2->setCursorPosition(2, 2);
    Press("Ctrl+Shift+7");
    QCOMPARE(Panel(2), QStringLiteral("Bookmark set"));
    QVERIFY(memo2->markersAtLine(2) & (1 << 7));
    Press("Ctrl+End");
    QCOMPARE(Caret(), qMakePair(20, 0));
    Press("Ctrl+7");
    QCOMPARE(Caret(), qMakePair(2, 2));
    QCOMPARE(Panel(2), QStringLiteral("Jumped to bookmark 7"));

    // A bookmark that is not set moves nothing; the message comes all the same.
    Press("Ctrl+3");
    QCOMPARE(Caret(), qMakePair(2, 2));
    QCOMPARE(Panel(2), QStringLiteral("Jumped to bookmark 3"));

    // Each menu item works with its own number; Ctrl+Shift+2 is "Set
    // Bookmark" 2, not the ?MENU jump.
    memo2->setCursorPosition(8, 1);
    h->Action("N51")->trigger();
    Press("Ctrl+Shift+2");
    QCOMPARE(editor->Bookmark(2), (EditorPane::Place{9, 2}));
    QVERIFY(!editor->Bookmark(5));  // placing 2 on its line removed 5
    QCOMPARE(Caret(), qMakePair(8, 1));
    Press("Ctrl+Home");
    h->Action("N22")->trigger();
    QCOMPARE(Caret(), qMakePair(8, 1));
    QCOMPARE(Panel(2), QStringLiteral("Jumped to bookmark 2"));
  }

  void rowDisplayFollowsKeysAndMouse() {
    Begin();
    Press("Ctrl+Home");
    for (int i = 0; i < 4; ++i) Press("Down");
    QCOMPARE(Panel(0), QStringLiteral("Row 5"));
    QCOMPARE(memo1->selectedText(), QStringLiteral("[Zeta]"));
    QVERIFY(!memo1->hasFocus());

    const long at = memo2->positionFromLineIndex(8, 3);
    const QPoint point(int(memo2->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, at)),
                       int(memo2->SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, at)) + 3);
    QTest::mouseClick(memo2->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(Panel(0), QStringLiteral("Row 9"));
    QCOMPARE(memo1->selectedText(), QStringLiteral("First letter"));

    // Beyond the original's last line nothing is selected there.
    Press("Ctrl+End");
    Press("Return");
    QCOMPARE(Panel(0), QStringLiteral("Row 22"));
    QVERIFY(!memo1->hasSelectedText());
  }

  // The pane's own keys reach the editor inside the real window, around
  // the menus' shortcuts.
  void keyTableInTheWindow_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("Ctrl+Y deletes the line") << "Ctrl+Y" << "ab\nc|d\nef" << "ab\n|ef";
    QTest::newRow("Ctrl+Shift+Y deletes to the end") << "Ctrl+Shift+Y" << "ab\nc|d\nef" << "ab\nc|\nef";
    QTest::newRow("Ctrl+N breaks, caret stays") << "Ctrl+N" << "ab|cd" << "ab|\ncd";
    QTest::newRow("Ctrl+M breaks") << "Ctrl+M" << "ab|cd" << "ab\n|cd";
    QTest::newRow("Ctrl+T deletes the word's end") << "Ctrl+T" << "a|bc de" << "a| de";
    QTest::newRow("Ctrl+Backspace") << "Ctrl+Backspace" << "ab cd|" << "ab |";
    QTest::newRow("Ctrl+Home") << "Ctrl+Home" << "ab\ncd|" << "|ab\ncd";
    QTest::newRow("Ctrl+Shift+End") << "Ctrl+Shift+End" << "a|b\ncd" << "a^b\ncd|";
    QTest::newRow("Ctrl+Shift+Left") << "Ctrl+Shift+Left" << "ab cd|" << "ab |cd^";
    QTest::newRow("Ctrl+Shift+I indents") << "Ctrl+Shift+I" << "a|b" << "\ta|b";
    QTest::newRow("Ctrl+Shift+U unindents") << "Ctrl+Shift+U" << "\ta|b" << "a|b";
    QTest::newRow("Ctrl+Shift+B matches") << "Ctrl+Shift+B" << "|[ab]" << "[ab|]";
    QTest::newRow("Shift+Tab") << "Shift+Tab" << "\t|ab" << "|ab";
    QTest::newRow("Ctrl+D is nothing") << "Ctrl+D" << "a|b" << "a|b";
  }

  void keyTableInTheWindow() {
    QFETCH(QString, keys);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Begin();
    pane_state::Set(memo2, before);
    Press(keys);
    QCOMPARE(pane_state::Get(memo2), after);
    QVERIFY(h->dialogs.shown.isEmpty());
  }

  // ---- Find and replace ---------------------------------------------------------

  void findThenFindNextWithTheEndQuestion() {
    Begin();
    memo2->setCursorPosition(0, 0);
    Press("Ctrl+F");
    auto* find = h->Find<QDialog>("FindDialog1");
    QTRY_VERIFY(find->isVisible());
    auto* what = find->findChild<QLineEdit*>(QStringLiteral("FindWhat"));
    QTRY_VERIFY(what->hasFocus());
    QTest::keyClicks(what, QStringLiteral("LETTER"));
    QTest::mouseClick(find->findChild<QPushButton*>(QStringLiteral("FindNext")), Qt::LeftButton);
    QVERIFY(!find->isVisible());  // the first search closes it
    QCOMPARE(memo2->selectedText(), QStringLiteral("letter"));
    QCOMPARE(Caret().first, 5);

    Activate();
    Press("F3");
    QCOMPARE(Caret().first, 8);
    QCOMPARE(memo2->selectedText(), QStringLiteral("letter"));

    // At the end: the question; No leaves the selection, Yes goes on from the top.
    h->dialogs.answers = {Answer::No};
    Press("F3");
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Please confirm"));
    QCOMPARE(h->dialogs.shown[0].text, kEndReached);
    QCOMPARE(Caret().first, 8);
    QCOMPARE(memo2->selectedText(), QStringLiteral("letter"));
    h->dialogs.answers = {Answer::Yes};
    Press("F3");
    QCOMPARE(Caret().first, 5);
    QCOMPARE(h->dialogs.shown.size(), 2);
  }

  void replaceAllFromTheWindowsDialog() {
    Begin();
    memo2->setCursorPosition(0, 0);
    Press("Ctrl+R");
    auto* replace = h->Find<QDialog>("ReplaceDialog1");
    QTRY_VERIFY(replace->isVisible());
    QTest::keyClicks(replace->findChild<QLineEdit*>(QStringLiteral("FindWhat")), QStringLiteral("letter"));
    QTest::keyClicks(replace->findChild<QLineEdit*>(QStringLiteral("ReplaceWith")), QStringLiteral("word"));
    QTest::mouseClick(replace->findChild<QPushButton*>(QStringLiteral("ReplaceAll")), Qt::LeftButton);
    QCOMPARE(memo2->text(5), QStringLiteral("Last word\r\n"));
    QCOMPARE(memo2->text(8), QStringLiteral("First word\r\n"));
    // Started at the top: the whole text without the question about the end.
    QCOMPARE(h->dialogs.Texts(), (QStringList{QStringLiteral("There are no more \"letter\"")}));
    QVERIFY(!replace->isVisible());
    QVERIFY(h->Find<QToolButton>("Btn_Save")->isEnabled());
  }

  // ---- The ID menu --------------------------------------------------------------

  void remarkMenuIsRebuiltOnOpeningAndJumps() {
    Begin();
    auto* idMenu = h->Find<QMenu>("Jumpto1");
    auto* remarks = h->Find<QMenu>("Remark1");
    const auto captions = [remarks] {
      QStringList c;
      for (QAction* a : remarks->actions()) c << a->text();
      return c;
    };
    idMenu->popup(h->form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(idMenu->isVisible());
    QCOMPARE(captions(), (QStringList{"--- CREDITS --- ", "x", "MESSAGES "}));
    idMenu->hide();

    // A remark typed since comes with the next opening.
    memo2->setCursorPosition(0, 0);
    QTest::keyClicks(memo2, QStringLiteral("[>> New"));
    Press("Return");
    idMenu->popup(h->form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(idMenu->isVisible());
    QCOMPARE(captions(), (QStringList{"--- CREDITS --- ", "x", "MESSAGES ", "New"}));
    idMenu->hide();

    remarks->actions().at(1)->trigger();
    QCOMPARE(memo1->selectedText(), QStringLiteral(">> x"));
    QCOMPARE(Caret(), qMakePair(7, 1));
    QVERIFY(!memo2->hasSelectedText());
    QVERIFY(h->dialogs.shown.isEmpty());
  }

  // A thousand remarks: the submenu holds a screenful in one column, then
  // "More..." opens a list of them all that does not block the window;
  // typing narrows it, Enter goes to the remark.
  void manyRemarksShowAScreenfulThenASearchableList() {
    Begin();
    QList<QByteArray> lines = {"\xA7" "BEGIN"};
    for (int i = 0; i < 1000; ++i) lines << "[>> Remark " + QByteArray::number(i) + "]" << "[ID" + QByteArray::number(i) + "]" << "x";
    lines << "\xA7" "END";
    h->form->Open1Click(h->Write("many.txt", Lines(lines)));
    auto* idMenu = h->Find<QMenu>("Jumpto1");
    auto* remarks = h->Find<QMenu>("Remark1");
    idMenu->popup(h->form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(idMenu->isVisible());
    const QList<QAction*> items = remarks->actions();
    QVERIFY2(items.size() > 5 && items.size() < 100, qPrintable(QString::number(items.size())));
    QCOMPARE(items.first()->text(), QStringLiteral("Remark 999"));  // the last remark first, as always
    QAction* more = items.last();
    QCOMPARE(more->objectName(), QStringLiteral("RemarkMore"));
    QCOMPARE(more->text(), QStringLiteral("&More..."));
    QVERIFY(remarks->sizeHint().height() <= remarks->screen()->availableGeometry().height());
    idMenu->hide();

    more->trigger();
    RemarkListDialog* list = h->form->RemarkList();
    QVERIFY(list && list->isVisible());
    QVERIFY(!list->isModal());
    QCOMPARE(list->windowTitle(), QStringLiteral("Remarks"));
    QCOMPARE(list->List()->model()->rowCount(), 1000);
    QCOMPARE(list->List()->model()->index(0, 0).data().toString(), QStringLiteral("Remark 0"));
    list->Filter()->setText(QStringLiteral("remark 99"));
    QCOMPARE(list->List()->model()->rowCount(), 11);  // 99 and 990 to 999
    QTest::keyClick(list->Filter(), Qt::Key_Down);
    QCOMPARE(list->List()->currentIndex().data().toString(), QStringLiteral("Remark 990"));
    QTest::keyClick(list->Filter(), Qt::Key_Up);
    QTest::keyClick(list->Filter(), Qt::Key_Return);
    QCOMPARE(memo1->selectedText(), QStringLiteral(">> Remark 99"));
    QCOMPARE(Caret(), qMakePair(1 + 3 * 99, 1));
    QVERIFY(h->dialogs.shown.isEmpty());
    QVERIFY(list->isVisible());  // at hand for the next one
  }

  // The fixed items jump by their hints; a target the translation lacks
  // gives the warning, while the original still shows it. The real box is
  // modal and takes the key's release; without it, the release in the
  // pane shows the caret's row in the original, as every key does.
  void fixedItemsJumpOrWarn_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("removed");       // a row taken out of the translation (0: none)
    QTest::addColumn<QString>("selected");  // in the original
    QTest::addColumn<int>("line");          // the translation's caret line; -1: the warning
    QTest::newRow("MAINMENU") << "Ctrl+Shift+M" << 0 << "MAINMENU" << 9;
    QTest::newRow("MAINMENU missing") << "Ctrl+Shift+M" << 10 << "MAINMENU" << -1;
    QTest::newRow("TranslatorName") << "Ctrl+Shift+T" << 0 << "TranslatorName" << 17;
    QTest::newRow("HH:TEXT") << "Ctrl+Shift+H" << 0 << "HH:TEXT" << 12;
    // The original keeps what the row display of Ctrl and Shift selected.
    QTest::newRow("README in neither") << "Ctrl+Shift+R" << 0 << "[OK]" << -1;
    QTest::newRow("HH:TITLE in neither") << "Ctrl+Shift+G" << 0 << "[OK]" << -1;
  }

  void fixedItemsJumpOrWarn() {
    QFETCH(QString, keys);
    QFETCH(int, removed);
    QFETCH(QString, selected);
    QFETCH(int, line);
    Begin();
    if (removed) SetTranslation(TranslationWithout({removed}));
    memo2->setCursorPosition(2, 1);
    const QKeyCombination k = Keys(keys);
    QTest::keyPress(memo2, k.key(), k.keyboardModifiers());
    QCOMPARE(memo1->selectedText(), selected);
    if (line < 0) {
      QCOMPARE(Caret(), qMakePair(2, 1));
      QCOMPARE(h->dialogs.shown.size(), 1);
      QCOMPARE(h->dialogs.shown[0].icon, tralvo::Icon::Warning);
      QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Translation"));
      QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("Text-ID not found!"));
      return;
    }
    QCOMPARE(Caret(), qMakePair(line, 1));
    QVERIFY(!memo2->hasSelectedText());
    QVERIFY(h->dialogs.shown.isEmpty());
    QTest::keyRelease(memo2, k.key(), k.keyboardModifiers());
    QCOMPARE(Panel(0), QStringLiteral("Row %1").arg(line + 1));
    QCOMPARE(memo1->selectedText(), QStringLiteral("[%1]").arg(selected));
  }

  // ---- The LNG menu ---------------------------------------------------------------

  void missingIdCheck_data() {
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("report");
    QTest::newRow("unchanged copy") << TranslationWithout({}) << "OK! There aren't missing IDs.";
    // The index's order, not the file's: Alpha comes before Zeta.
    QTest::newRow("two IDs and the end line")
        << TranslationWithout({5, 8, 20})
        << "The following IDs are missing in the translation:\n\n[Alpha]\n[Zeta]\n\u00A7END\n";
    QTest::newRow("letter case does not count")
        << TranslationWithout({}).replace(QStringLiteral("[OK]"), QStringLiteral("[ok]")) << "OK! There aren't missing IDs.";
    QTest::newRow("a trailing blank does")
        << TranslationWithout({}).replace(QStringLiteral("[OK]"), QStringLiteral("[OK] "))
        << "The following IDs are missing in the translation:\n\n[OK]\n";
    QTest::newRow("both frame lines") << TranslationWithout({1, 20})
                                      << "The following IDs are missing in the translation:\n\n\u00A7BEGIN\n\u00A7END\n";
  }

  void missingIdCheck() {
    QFETCH(QString, translation);
    QFETCH(QString, report);
    Begin();
    SetTranslation(translation);
    Press("F8");
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Debug"));
    QCOMPARE(h->dialogs.shown[0].icon, tralvo::Icon::Information);
    QCOMPARE(h->dialogs.shown[0].text, report);
  }

  void testModuleBesideTheTranslation() {
    Begin();
    const QString module = h->Path("de.lng");
    // Right after opening, the original is the translation's file.
    Press("F9");
    QVERIFY(h->dialogs.shown.isEmpty());
    QCOMPARE(h->Read(module), Lines(kOriginalLines));

    // A modified translation in the original's own file (opened again as the
    // translation): the save question, then a name of its own, never the
    // original; the module goes beside the new name.
    h->dialogs.openAnswers = {original};
    h->form->OpenTranslation1Click();
    h->Write("de.lng", "old");
    memo2->setCursorPosition(3, 2);
    QTest::keyClicks(memo2, QStringLiteral("!"));
    h->dialogs.answers = {Answer::Yes};
    h->dialogs.saveAnswers = {h->Path("it.txt")};
    Press("F9");
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Please confirm"));
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("\"%1\"\nnot saved. Save Changes?").arg(original));
    QCOMPARE(h->Read(original), Lines(kOriginalLines));
    QVERIFY(h->Read("it.txt").contains("\r\nOk!\r\n"));
    QVERIFY(!h->form->Memo2Modified());
    QCOMPARE(h->Read("it.lng"), h->Read("it.txt"));
    QCOMPARE(h->Read(module), QByteArray("old"));

    // The overwrite question: No keeps the module there.
    const QString itModule = h->Path("it.lng");
    h->Write("it.lng", "old");
    h->dialogs.shown.clear();
    h->dialogs.answers = {Answer::No};
    Press("F9");
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Please confirm"));
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("it.lng already exists.\nDo you want to overwrite it?"));
    QCOMPARE(h->Read(itModule), QByteArray("old"));

    // The toolbar button, overwriting this time.
    h->dialogs.shown.clear();
    h->dialogs.answers = {Answer::Yes};
    QTest::mouseClick(h->Find<QToolButton>("Btn_Test"), Qt::LeftButton);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->Read(itModule), h->Read("it.txt"));

    // Cancel at the save question writes nothing.
    QTest::keyClicks(memo2, QStringLiteral("?"));
    h->dialogs.answers = {Answer::Cancel};
    const QByteArray saved = h->Read("it.txt");
    QFile::remove(itModule);
    QFile::remove(module);
    Press("F9");
    QCOMPARE(h->Read("it.txt"), saved);
    QVERIFY(!QFileInfo::exists(itModule));

    // A new translation is named first; cancelling the save dialog ends it.
    h->dialogs.answers = {Answer::No};
    h->form->New1Click();
    h->dialogs.saveRequests.clear();
    Press("F9");
    QCOMPARE(h->dialogs.saveRequests.size(), 1);
    QVERIFY(!QFileInfo::exists(module));
  }

  void testModuleOfATranslationThatIsStillTheOriginal() {
    Begin();
    memo2->setCursorPosition(3, 2);
    QTest::keyClicks(memo2, QStringLiteral("!"));
    // Yes to the save question: Save asks for a name of its own; cancelled,
    // no module is made from the file on disk.
    h->dialogs.answers = {Answer::Yes};
    Press("F9");
    QCOMPARE(h->dialogs.saveRequests.size(), 1);
    QCOMPARE(h->dialogs.saveRequests[0].proposedName, h->Path("mylanguage.txt"));
    QVERIFY(!QFileInfo::exists(h->Path("de.lng")));
    QVERIFY(!QFileInfo::exists(h->Path("mylanguage.lng")));

    h->dialogs.answers = {Answer::Yes};
    h->dialogs.saveAnswers = {h->Path("mylanguage.txt")};
    Press("F9");
    QCOMPARE(h->Read(original), Lines(kOriginalLines));
    QVERIFY(h->Read("mylanguage.txt").contains("\r\nOk!\r\n"));
    QCOMPARE(h->Read("mylanguage.lng"), h->Read("mylanguage.txt"));

    // A save that is refused (a character without a byte) makes no module
    // from the older file on disk.
    QFile::remove(h->Path("mylanguage.lng"));
    memo2->setCursorPosition(3, 0);
    memo2->insert(QStringLiteral("\u0416"));
    h->dialogs.shown.clear();
    h->dialogs.answers = {Answer::Yes};
    Press("F9");
    QCOMPARE(h->dialogs.shown.size(), 2);
    QVERIFY(h->dialogs.shown[1].text.startsWith(QStringLiteral("E03: Cannot save the file")));
    QVERIFY(!QFileInfo::exists(h->Path("mylanguage.lng")));
  }

  void helpPreviewWritesCharactersOutsideTheCodePageAsReferences() {
    Begin();
    SetTranslation(QString::fromUtf8("[HH:TEXT]\r\n<p>\xCE\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80</p>\r\n"));
    Press("Ctrl+Shift+P");
    QCOMPARE(h->Read("prehelp.htm"), QByteArray("<p>&#937; \x80 &#128512;</p>\r\n"));
  }

  void helpPreviewWritesAndOpensThePage() {
    Begin();
    Press("Ctrl+Shift+P");
    const QString page = h->Path(QStringLiteral("prehelp.htm"));  // the program folder, whatever is current
    QCOMPARE(h->Read(page), QByteArray("<h1>Help</h1>\r\n<p>Text</p>\r\n"));
    QCOMPARE(h->dialogs.opened.size(), 1);
    QCOMPARE(QFileInfo(h->dialogs.opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
    QVERIFY(h->dialogs.shown.isEmpty());

    // Without the entry: the plain message, nothing written or opened.
    QFile::remove(page);
    SetTranslation(TranslationWithout({13}));
    Press("Ctrl+Shift+P");
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].kind, QStringLiteral("plain"));
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("Text-ID not found!"));
    QVERIFY(!QFileInfo::exists(page));
    QCOMPARE(h->dialogs.opened.size(), 1);
  }
};

TRALVO_UI_SUITE(EditingTest)
#include "editing_test.moc"
