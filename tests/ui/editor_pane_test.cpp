// The translation pane: its fixed key table through real key events, the
// menus' precedence over the pane's keys, selection modes, bookmarks, the
// clipboard commands, the insert-mode key and the row display.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QAccessible>
#include <QtTest>

#include "edit_test_support.h"
#include "ui/editor/lng_lexer.h"
#include "ui/editor/row_display.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;

// Numbered lines, enough to scroll the 300-pixel window.
QString LongText(int lines = 200) {
  // Each line reads "line N text" with N counted from 1, so the line Scintilla numbers N-1 holds
  // N. The text ends with a line break, so a caret placed after it sits on an empty last line.
  QString t;
  for (int i = 1; i <= lines; ++i) t += QStringLiteral("line %1 text\n").arg(i);
  return t;
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix, and that slot then runs once per row.
class EditorPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void keyTable_data();
  void keyTable();
  void insertTogglesOverwriteAndSignalsAlone();
  void controlArrowsScrollWithoutMovingCaret();
  void pageKeysAndPageTopBottom();
  void columnSelectionMode();
  void lineSelectionMode();
  void menuShortcutsTakePrecedence();
  void clipboardAndUndoKeysRunTheWindowsHooks();
  void redoAndEditorUndoKeys();
  void unboundKeysDoNothing();
  void keysWithoutACodeTypeTheirText();
  void settings();
  void bookmarksPlacingRules();
  void bookmarksThroughKeysAndGoTo();
  void bookmarksFollowTheText();
  void copyCutPaste();
  void pasteIsOneUndoStep();
  void pasteWithNulPastesNothingAndSaysWhy();
  void typingIntoAColumnTypesOnEveryLine();
  void editsCostNoCountFromTheDocumentStart();
  void copyFailureKeepsTheEditorsCopy();
  void keyAndMouseSignals();
  void rowDisplaySelectsTheOriginalsLine_data();
  void rowDisplaySelectsTheOriginalsLine();
};

// One key of the table on a small text: "|" is the caret, "^" the anchor.
void EditorPaneTest::keyTable_data() {
  // The key and its modifiers are stored as plain ints and cast back to Qt::Key and
  // Qt::KeyboardModifiers when the row runs.
  QTest::addColumn<QString>("before");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("after");
  const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
            ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

  // In the Shift rows the anchor stays where the caret started. For example, "ab|c" with
  // Shift+Left leaves the anchor at 2 and the caret at 1, which reads "a|b^c".
  QTest::newRow("Left") << "ab|c" << int(Qt::Key_Left) << none << "a|bc";
  QTest::newRow("Shift+Left") << "ab|c" << int(Qt::Key_Left) << shift << "a|b^c";
  // Ctrl+Left goes back to the start of the word, and Ctrl+Right stops at the start of the next
  // word, after the blank.
  QTest::newRow("Ctrl+Left") << "abc def|" << int(Qt::Key_Left) << ctrl << "abc |def";
  QTest::newRow("Ctrl+Shift+Left") << "abc def|" << int(Qt::Key_Left) << ctrlShift << "abc |def^";
  QTest::newRow("Right") << "a|bc" << int(Qt::Key_Right) << none << "ab|c";
  QTest::newRow("Shift+Right") << "a|bc" << int(Qt::Key_Right) << shift << "a^b|c";
  QTest::newRow("Ctrl+Right") << "|abc def" << int(Qt::Key_Right) << ctrl << "abc |def";
  QTest::newRow("Ctrl+Shift+Right") << "|abc def" << int(Qt::Key_Right) << ctrlShift << "^abc |def";
  // The caret keeps its column on a vertical move. Column 2 of "cd" becomes column 2 of "ab",
  // which is that line's end.
  QTest::newRow("Up") << "ab\ncd|" << int(Qt::Key_Up) << none << "ab|\ncd";
  QTest::newRow("Shift+Up") << "ab\ncd|" << int(Qt::Key_Up) << shift << "ab|\ncd^";
  QTest::newRow("Down") << "a|b\ncd" << int(Qt::Key_Down) << none << "ab\nc|d";
  QTest::newRow("Shift+Down") << "a|b\ncd" << int(Qt::Key_Down) << shift << "a^b\nc|d";
  QTest::newRow("Home: column 1, not the first non-blank") << "ab\n  c|d" << int(Qt::Key_Home) << none << "ab\n|  cd";
  QTest::newRow("Shift+Home") << "ab\n  c|d" << int(Qt::Key_Home) << shift << "ab\n|  c^d";
  QTest::newRow("Ctrl+Home: editor top") << "ab\ncd|" << int(Qt::Key_Home) << ctrl << "|ab\ncd";
  QTest::newRow("Ctrl+Shift+Home") << "ab\nc|d" << int(Qt::Key_Home) << ctrlShift << "|ab\nc^d";
  QTest::newRow("End") << "a|b\ncd" << int(Qt::Key_End) << none << "ab|\ncd";
  QTest::newRow("Shift+End") << "a|b\ncd" << int(Qt::Key_End) << shift << "a^b|\ncd";
  QTest::newRow("Ctrl+End: editor bottom") << "a|b\ncd" << int(Qt::Key_End) << ctrl << "ab\ncd|";
  QTest::newRow("Ctrl+Shift+End") << "a|b\ncd" << int(Qt::Key_End) << ctrlShift << "a^b\ncd|";
  // Plain Backspace and Shift+Backspace both delete one character before the caret.
  QTest::newRow("Delete") << "a|bc" << int(Qt::Key_Delete) << none << "a|c";
  QTest::newRow("Backspace") << "ab|c" << int(Qt::Key_Backspace) << none << "a|c";
  QTest::newRow("Shift+Backspace") << "ab|c" << int(Qt::Key_Backspace) << shift << "a|c";
  // Ctrl+Backspace deletes back to the start of the word. Ctrl+T deletes forward to the end of the
  // word and keeps the blank before "ghi".
  QTest::newRow("Ctrl+Backspace: to the word's start") << "abc def|" << int(Qt::Key_Backspace) << ctrl << "abc |";
  QTest::newRow("Ctrl+T: to the word's end") << "abc |def ghi" << int(Qt::Key_T) << ctrl << "abc | ghi";
  // Ctrl+Y takes the whole line with its break, and the caret lands at the start of the line that
  // followed. Ctrl+Shift+Y keeps the break.
  QTest::newRow("Ctrl+Y: the caret's line") << "ab\nc|d\nef" << int(Qt::Key_Y) << ctrl << "ab\n|ef";
  QTest::newRow("Ctrl+Shift+Y: to the line's end") << "ab|cd\nef" << int(Qt::Key_Y) << ctrlShift << "ab|\nef";
  // Return, keypad Enter and Ctrl+M all split the line and put the caret after the break. Ctrl+N
  // leaves the caret before the break, and with a selection it replaces it: "a^bc|d" becomes
  // "a|\nd".
  QTest::newRow("Enter") << "ab|cd" << int(Qt::Key_Return) << none << "ab\n|cd";
  QTest::newRow("keypad Enter") << "ab|cd" << int(Qt::Key_Enter) << none << "ab\n|cd";
  QTest::newRow("Ctrl+M") << "ab|cd" << int(Qt::Key_M) << ctrl << "ab\n|cd";
  QTest::newRow("Ctrl+N: the caret stays") << "ab|cd" << int(Qt::Key_N) << ctrl << "ab|\ncd";
  QTest::newRow("Ctrl+N over a selection") << "a^bc|d" << int(Qt::Key_N) << ctrl << "a|\nd";
  // Tab inserts a real tab character. Shift+Tab deletes nothing: with the tab width of 3, the
  // caret at column 4 goes back to the stop at column 3. Both Key_Tab with Shift and Key_Backtab
  // are sent, because either may arrive for that key.
  QTest::newRow("Tab") << "ab|" << int(Qt::Key_Tab) << none << "ab\t|";
  QTest::newRow("Shift+Tab: back to the tab stop") << "abcd|" << int(Qt::Key_Tab) << shift << "abc|d";
  QTest::newRow("Backtab") << "abcd|" << int(Qt::Key_Backtab) << shift << "abc|d";
  // Ctrl+A leaves the caret at the start of the text and the anchor at its end.
  QTest::newRow("Ctrl+A") << "a|b\ncd" << int(Qt::Key_A) << ctrl << "|ab\ncd^";
  // Ctrl+Shift+B needs a bracket next to the caret. In "x|(a[b]c)y" the caret at 1 touches "(", so
  // it moves to 7, just before the matching ")". In the second row the caret at 6 is just after
  // "]", so it moves to 3, before "[". With no bracket next to it the caret stays put.
  QTest::newRow("Ctrl+Shift+B: from the opening bracket") << "x|(a[b]c)y" << int(Qt::Key_B) << ctrlShift << "x(a[b]c|)y";
  QTest::newRow("Ctrl+Shift+B: from after the closing one") << "x(a[b]|c)y" << int(Qt::Key_B) << ctrlShift << "x(a|[b]c)y";
  QTest::newRow("Ctrl+Shift+B: no bracket") << "ab|c" << int(Qt::Key_B) << ctrlShift << "ab|c";
  QTest::newRow("Ctrl+Shift+I: the caret's line") << "a|b" << int(Qt::Key_I) << ctrlShift << "\ta|b";
  QTest::newRow("Ctrl+Shift+I: the selected lines") << "^ab\ncd\ne|f" << int(Qt::Key_I) << ctrlShift
                                                    << "^\tab\n\tcd\n\tef|";
  QTest::newRow("Ctrl+Shift+I: not the line the selection ends on at its start")
      << "^ab\ncd\n|ef" << int(Qt::Key_I) << ctrlShift << "^\tab\n\tcd\n|ef";
  QTest::newRow("Ctrl+Shift+I: empty lines stay empty") << "^ab\n\ncd|" << int(Qt::Key_I) << ctrlShift
                                                         << "^\tab\n\n\tcd|";
  // Ctrl+Shift+U takes one indent level from each line. That is either one tab or as many blanks
  // as the tab width: four blanks lose three and keep one.
  QTest::newRow("Ctrl+Shift+U") << "^\tab\n\t\tcd|" << int(Qt::Key_U) << ctrlShift << "^ab\n\tcd|";
  QTest::newRow("Ctrl+Shift+U: one tab width of blanks") << "    a|b" << int(Qt::Key_U) << ctrlShift << " a|b";
  QTest::newRow("Ctrl+Shift+U: nothing to take") << "a|b" << int(Qt::Key_U) << ctrlShift << "a|b";
}

void EditorPaneTest::keyTable() {
  QFETCH(QString, before);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, after);
  // Every row gets a fresh window, so no selection mode, bookmark or undo history carries over
  // from an earlier row.
  EditorWindow w;
  w.SetState(before);
  // The click goes to the pane widget as a real key event, so it passes through Qt's shortcut
  // handling before the pane sees it.
  QTest::keyClick(w.pane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(w.State(), after);
}

void EditorPaneTest::insertTogglesOverwriteAndSignalsAlone() {
  EditorWindow w;
  w.SetState("a|bc");
  // The spy counts every insertModeChanged, so the later checks can prove that only the bare
  // Insert key emits it.
  QSignalSpy insert(w.editor, &EditorPane::insertModeChanged);
  QVERIFY(!w.editor->Overwrite());
  QTest::keyClick(w.pane, Qt::Key_Insert);
  QCOMPARE(insert.count(), 1);
  QCOMPARE(insert.last().at(0).toBool(), true);
  QVERIFY(w.editor->Overwrite());
  // The pane's Overwrite() and Scintilla's own overtype flag are checked together, because both
  // must change on each toggle.
  QVERIFY(w.Send(S::SCI_GETOVERTYPE));
  // In overwrite mode the typed "x" replaces "b": "a|bc" becomes "ax|c".
  QTest::keyClick(w.pane, Qt::Key_X);
  QCOMPARE(w.State(), QStringLiteral("ax|c"));
  QTest::keyClick(w.pane, Qt::Key_Insert);
  QCOMPARE(insert.count(), 2);
  QVERIFY(!w.editor->Overwrite());
  QVERIFY(!w.Send(S::SCI_GETOVERTYPE));

  // With a modifier the key is the clipboard's: the mode and the indicator stay.
  ScriptedUi ui;
  ui.clipboard = QStringLiteral("P");
  // The hooks send copy and paste to the pane's own commands with the scripted clipboard.
  // Shift+Insert then pastes "P" at the caret without overwriting "c". Ctrl+Insert copies, and
  // with nothing selected it changes nothing.
  w.editor->SetHooks({.copy = [&] { w.editor->Copy(ui); }, .paste = [&] { w.editor->Paste(ui); }});
  QTest::keyClick(w.pane, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Insert, Qt::ControlModifier);
  QCOMPARE(insert.count(), 2);
  QVERIFY(!w.editor->Overwrite());
  QVERIFY(!w.Send(S::SCI_GETOVERTYPE));
  QCOMPARE(w.State(), QStringLiteral("axP|c"));
}

void EditorPaneTest::controlArrowsScrollWithoutMovingCaret() {
  EditorWindow w;
  w.SetState(LongText() + "|");
  w.Send(S::SCI_GOTOLINE, 20);
  w.Send(S::SCI_SETFIRSTVISIBLELINE, 10);
  // The position is read after both moves, so each later check compares against where the caret
  // really is.
  const long caret = w.Send(S::SCI_GETCURRENTPOS);
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ControlModifier);
  // A Ctrl+arrow scrolls the view by one line per press: from 10 to 11, then after two Ctrl+Up
  // presses to 9.
  QCOMPARE(w.Send(S::SCI_GETFIRSTVISIBLELINE), 11L);
  QTest::keyClick(w.pane, Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClick(w.pane, Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(w.Send(S::SCI_GETFIRSTVISIBLELINE), 9L);
  QCOMPARE(w.Send(S::SCI_GETCURRENTPOS), caret);
  // Ctrl+Shift+Up is no key of the table.
  QTest::keyClick(w.pane, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.Send(S::SCI_GETFIRSTVISIBLELINE), 9L);
  QCOMPARE(w.Send(S::SCI_GETCURRENTPOS), caret);
}

void EditorPaneTest::pageKeysAndPageTopBottom() {
  EditorWindow w;
  w.SetState(LongText());
  // The checks below depend on the real window height. Requiring more than four visible lines
  // keeps a page move apart from a one-line move.
  const long onScreen = w.Send(S::SCI_LINESONSCREEN);
  QVERIFY(onScreen > 4);
  w.Send(S::SCI_SETFIRSTVISIBLELINE, 30);
  // Line 35 (0-based 34), column 3.
  w.Send(S::SCI_GOTOPOS, w.Send(S::SCI_POSITIONFROMLINE, 34) + 3);
  // SCI_CHOOSECARETX stores the caret's current x as the column to keep, so the vertical jumps
  // below hold column 3. Every LongText line is long enough to have that column.
  w.Send(S::SCI_CHOOSECARETX);
  auto line = [&] { return w.Send(S::SCI_LINEFROMPOSITION, w.Send(S::SCI_GETCURRENTPOS)); };
  auto column = [&] { return w.Send(S::SCI_GETCOLUMN, w.Send(S::SCI_GETCURRENTPOS)); };

  QTest::keyClick(w.pane, Qt::Key_PageDown, Qt::ControlModifier);
  QCOMPARE(line(), 30 + onScreen - 1);
  QCOMPARE(column(), 3L);
  QCOMPARE(w.Send(S::SCI_GETFIRSTVISIBLELINE), 30L);
  QTest::keyClick(w.pane, Qt::Key_PageUp, Qt::ControlModifier);
  QCOMPARE(line(), 30L);
  QCOMPARE(column(), 3L);

  // With Shift the move selects from where the caret was.
  const long top = w.Send(S::SCI_GETCURRENTPOS);
  // Shift keeps the anchor at the top-line position, and Ctrl+Shift+Page Up brings the caret back
  // there, which leaves an empty selection.
  QTest::keyClick(w.pane, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.Send(S::SCI_GETANCHOR), top);
  QCOMPARE(line(), 30 + onScreen - 1);
  QTest::keyClick(w.pane, Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.Send(S::SCI_GETANCHOR), top);
  QCOMPARE(w.Send(S::SCI_GETCURRENTPOS), top);

  // Page Down moves a page; Shift+Page Down selects it.
  QTest::keyClick(w.pane, Qt::Key_PageDown);
  // Plain Page Down moves at least as far as the last visible line, and it drops the selection
  // made above.
  QVERIFY(line() > 30 + onScreen - 2);
  QCOMPARE(w.Send(S::SCI_GETSELECTIONEMPTY), 1L);
  const long before = w.Send(S::SCI_GETCURRENTPOS);
  QTest::keyClick(w.pane, Qt::Key_PageDown, Qt::ShiftModifier);
  QCOMPARE(w.Send(S::SCI_GETANCHOR), before);
  QVERIFY(w.Send(S::SCI_GETCURRENTPOS) > before);
  // A Shift+Page Up after a Shift+Page Down returns the caret to where the pair started.
  QTest::keyClick(w.pane, Qt::Key_PageUp, Qt::ShiftModifier);
  QCOMPARE(w.Send(S::SCI_GETCURRENTPOS), before);

  // Page bottom in a text shorter than the view stops at its last line.
  w.SetState("ab\ncd|\nef");
  // Ctrl+Home first puts the caret at column 0, so the page-bottom move in the three-line text
  // ends at the start of "ef".
  QTest::keyClick(w.pane, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(w.pane, Qt::Key_PageDown, Qt::ControlModifier);
  QCOMPARE(w.State(), QStringLiteral("ab\ncd\n|ef"));
}

void EditorPaneTest::columnSelectionMode() {
  EditorWindow w;
  w.SetState("a|bcdef\nghijkl\nmnopqr\nstuvwx");
  // Ctrl+Shift+C switches to column mode before anything is selected.
  QTest::keyClick(w.pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.editor->GetSelectionMode(), EditorPane::SelectionMode::Column);
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Right, Qt::ShiftModifier);
  QVERIFY(w.Send(S::SCI_SELECTIONISRECTANGLE));
  QCOMPARE(w.editor->SelectedText(), QStringLiteral("bc\r\nhi\r\n"));

  // A movement without Shift drops the selection, not the mode.
  QTest::keyClick(w.pane, Qt::Key_Down);
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Left, Qt::ShiftModifier);
  QVERIFY(w.Send(S::SCI_SELECTIONISRECTANGLE));
  QCOMPARE(w.editor->SelectedText(), QStringLiteral("o\r\nu\r\n"));
  // Word and document moves stretch the column as well.
  QTest::keyClick(w.pane, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(w.Send(S::SCI_SELECTIONISRECTANGLE));
  QCOMPARE(w.editor->SelectedText(), QStringLiteral("abc\r\nghi\r\nmno\r\n"));

  // Back to normal: the same keys select a stream.
  QTest::keyClick(w.pane, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.editor->GetSelectionMode(), EditorPane::SelectionMode::Normal);
  QVERIFY(!w.Send(S::SCI_SELECTIONISRECTANGLE));
  w.SetState("a|bcdef\nghijkl");
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(w.State(), QStringLiteral("a^bcdef\ng|hijkl"));

  // Choosing column mode turns the selection there into a column.
  QTest::keyClick(w.pane, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(w.Send(S::SCI_SELECTIONISRECTANGLE));
  QCOMPARE(w.editor->SelectedText(), QStringLiteral("b\r\nh\r\n"));
}

void EditorPaneTest::lineSelectionMode() {
  EditorWindow w;
  w.SetState("ab\nc|d\nef\ngh");
  // Ctrl+Shift+L switches to line mode.
  QTest::keyClick(w.pane, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.editor->GetSelectionMode(), EditorPane::SelectionMode::Line);
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  // Whole lines, each with its line break.
  QCOMPARE(w.State(), QStringLiteral("ab\n^cd\nef\n|gh"));
  // The mode keeps its own caret: a further move goes on from line 3.
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(w.State(), QStringLiteral("ab\n^cd\nef\ngh|"));
  // Once the caret goes above the starting line "cd", the anchor moves to the start of "ef", so
  // "cd" stays selected with its break. The caret ends at the start of the first line.
  QTest::keyClick(w.pane, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Up, Qt::ShiftModifier);
  QCOMPARE(w.State(), QStringLiteral("|ab\ncd\n^ef\ngh"));

  // Choosing line mode widens the selection there to its lines.
  QTest::keyClick(w.pane, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  w.SetState("a^b\ncd\ne|f");
  QTest::keyClick(w.pane, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.State(), QStringLiteral("^ab\ncd\nef|"));
}

// The window's menus take their shortcuts; the pane answers the rest.
void EditorPaneTest::menuShortcutsTakePrecedence() {
  EditorWindow w;
  // The menu sits in the window's menu bar, so its shortcuts apply to the whole window, the pane
  // included.
  QMenu* edit = w.window.menuBar()->addMenu(QStringLiteral("&Edit"));
  int undos = 0, findNexts = 0, sets = 0;
  QAction* undo = edit->addAction(QStringLiteral("&Undo"), [&] { ++undos; });
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  edit->addAction(QStringLiteral("Find Next"), [&] { ++findNexts; })->setShortcut(QKeySequence(Qt::Key_F3));
  // Ctrl+Shift+3 is also the pane's key for setting bookmark 3, so the check on Bookmark(3) shows
  // the menu took the key.
  edit->addAction(QStringLiteral("&3"), [&] { ++sets; })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_3));
  // A context-menu item that only works in its own menu takes nothing.
  QMenu popup;
  QAction* cut = popup.addAction(QStringLiteral("Cut"));
  cut->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  // The popup is never added to the window. With WidgetShortcut context its Shift+Delete would
  // fire only while the popup itself has focus.
  cut->setShortcutContext(Qt::WidgetShortcut);

  w.SetState("ab|");
  // Two typed characters give the editor something that its own undo would change.
  QTest::keyClicks(w.pane, QStringLiteral("cd"));
  QTest::keyClick(w.pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(undos, 1);
  QCOMPARE(w.State(), QStringLiteral("abcd|"));  // the editor's undo did not run
  QTest::keyClick(w.pane, Qt::Key_F3);
  QCOMPARE(findNexts, 1);
  QTest::keyClick(w.pane, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(sets, 1);
  QVERIFY(!w.editor->Bookmark(3));

  // A disabled item leaves its key to the pane.
  undo->setEnabled(false);
  // No undo hook is set here, so the pane's Ctrl+Z runs the editor's undo. Both typed characters
  // go back in one step: "abcd|" becomes "ab|".
  QTest::keyClick(w.pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(undos, 1);
  QCOMPARE(w.State(), QStringLiteral("ab|"));

  // Keys of the table that no menu has stay the pane's.
  QTest::keyClick(w.pane, Qt::Key_Delete, Qt::ShiftModifier);
  // Shift+Delete, which the popup's Cut item also carries, still reaches the pane. Ctrl+Y then
  // deletes the only line, which leaves an empty text.
  QTest::keyClick(w.pane, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(w.State(), QStringLiteral("|"));
}

void EditorPaneTest::clipboardAndUndoKeysRunTheWindowsHooks() {
  EditorWindow w;
  QStringList ran;
  // Each hook only records its name, so the list shows which command each key chose and in what
  // order.
  w.editor->SetHooks({.undo = [&] { ran << "undo"; },
                      .cut = [&] { ran << "cut"; },
                      .copy = [&] { ran << "copy"; },
                      .paste = [&] { ran << "paste"; },
                      .setBookmark = [&](int n) { ran << QStringLiteral("set %1").arg(n); },
                      .gotoBookmark = [&](int n) { ran << QStringLiteral("goto %1").arg(n); }});
  w.SetState("a^bc|d");
  // The keys pair up like this: Ctrl+Z undoes; Ctrl+X and Shift+Delete cut; Ctrl+C and Ctrl+Insert
  // copy; Ctrl+V and Shift+Insert paste; Ctrl+Shift+digit sets a bookmark; Ctrl+digit goes to one.
  const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_Z, Qt::ControlModifier},       {Qt::Key_X, Qt::ControlModifier},
      {Qt::Key_Delete, Qt::ShiftModifier},    {Qt::Key_C, Qt::ControlModifier},
      {Qt::Key_Insert, Qt::ControlModifier},  {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_Insert, Qt::ShiftModifier},    {Qt::Key_9, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_0, Qt::ControlModifier},
  };
  for (const auto& [key, modifiers] : keys) QTest::keyClick(w.pane, key, modifiers);
  QCOMPARE(ran, QStringList({"undo", "cut", "cut", "copy", "copy", "paste", "paste", "set 9", "goto 0"}));
  QCOMPARE(w.State(), QStringLiteral("a^bc|d"));  // the editor's own commands did not run
}

void EditorPaneTest::redoAndEditorUndoKeys() {
  EditorWindow w;
  int hookUndos = 0;
  // The undo hook counts calls, so the check below proves that Alt+Backspace does not go through
  // it.
  w.editor->SetHooks({.undo = [&] { ++hookUndos; }});
  w.SetState("|");
  QTest::keyClicks(w.pane, QStringLiteral("ab"));
  QTest::keyClick(w.pane, Qt::Key_Return);
  QTest::keyClicks(w.pane, QStringLiteral("cd"));
  // Alt+Backspace is the editor's own undo even when the window takes Ctrl+Z.
  QTest::keyClick(w.pane, Qt::Key_Backspace, Qt::AltModifier);
  QCOMPARE(hookUndos, 0);
  // The exact undone text depends on how the editor groups the typing into undo steps, so only a
  // change is checked.
  const QString undone = w.Text();
  QVERIFY(undone != QStringLiteral("ab\ncd"));
  // Ctrl+Shift+Z and Alt+Shift+Backspace both redo, each restoring the full "ab\ncd".
  QTest::keyClick(w.pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.Text(), QStringLiteral("ab\ncd"));
  QTest::keyClick(w.pane, Qt::Key_Backspace, Qt::AltModifier);
  QCOMPARE(w.Text(), undone);
  QTest::keyClick(w.pane, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
  QCOMPARE(w.Text(), QStringLiteral("ab\ncd"));
}

// Keys outside the table neither edit nor move (the standard bindings of
// the editor component are gone).
void EditorPaneTest::unboundKeysDoNothing() {
  EditorWindow w;
  // Several of these keys carry commands in Scintilla's default key map, such as Ctrl+D
  // duplicating a line and Ctrl+Delete deleting a word. Each one must leave both the text and the
  // caret alone.
  const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_D, Qt::ControlModifier},  {Qt::Key_L, Qt::ControlModifier},  {Qt::Key_U, Qt::ControlModifier},
      {Qt::Key_Escape, Qt::NoModifier},  {Qt::Key_Right, Qt::AltModifier},
      {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::ControlModifier},
  };
  for (const auto& [key, modifiers] : keys) {
    // The state is set again before every key, so one key's effect cannot hide another's.
    w.SetState("ab\nc|d\nef");
    QTest::keyClick(w.pane, key, modifiers);
    QCOMPARE(w.State(), QStringLiteral("ab\nc|d\nef"));
  }
}

// An input method, or a character missing from the keyboard map, sends
// its text without a key code; the text is typed all the same, while a key
// without a code and without printable text does nothing.
void EditorPaneTest::keysWithoutACodeTypeTheirText() {
  EditorWindow w;
  // The first two entries are letters outside ASCII and should be typed. An empty text and the
  // escape control character should type nothing.
  const QList<std::pair<QString, QString>> cases = {
      {QStringLiteral("\u0416"), QStringLiteral("a\u0416|b")},
      {QStringLiteral("\u00E9"), QStringLiteral("a\u00E9|b")},
      {QString(), QStringLiteral("a|b")},
      {QStringLiteral("\x1b"), QStringLiteral("a|b")},
  };
  for (const auto& [text, state] : cases) {
    w.SetState("a|b");
    // The event is built by hand with Key_unknown and sent directly, so it carries text but no key
    // code, which QTest's key helpers would always add.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w.pane, &press);
    QCOMPARE(w.State(), state);
  }
}

void EditorPaneTest::settings() {
  EditorWindow w;
  QCOMPARE(w.pane->objectName(), QStringLiteral("Memo2"));
  // A tab width of 3 is what the Shift+Tab and Ctrl+Shift+U rows of the key table depend on.
  QCOMPARE(w.Send(S::SCI_GETTABWIDTH), 3L);
  QVERIFY(qobject_cast<LngLexer*>(w.pane->lexer()));
  // One gutter of 30 pixels for the ten bookmarks, no line numbers.
  QCOMPARE(w.Send(S::SCI_GETMARGINWIDTHN, 0), 30L);
  QCOMPARE(w.Send(S::SCI_GETMARGINTYPEN, 0), long(S::SC_MARGIN_COLOUR));
  // The mask 0x3FF has bits 0 to 9 set. That is one marker bit per bookmark number, and marker n
  // stands for bookmark n.
  QCOMPARE(w.Send(S::SCI_GETMARGINMASKN, 0), 0x3FFL);
  const QColor face = w.pane->palette().color(QPalette::Button);
  // Scintilla packs a colour as red | green << 8 | blue << 16, so this checks that the gutter
  // takes the palette's Button colour.
  QCOMPARE(w.Send(S::SCI_GETMARGINBACKN, 0), long(face.red() | face.green() << 8 | face.blue() << 16));
  for (int margin = 1; margin < 5; ++margin) QCOMPARE(w.Send(S::SCI_GETMARGINWIDTHN, margin), 0L);
  QVERIFY(!w.Send(S::SCI_GETOVERTYPE));
}

void EditorPaneTest::bookmarksPlacingRules() {
  EditorWindow w;
  // The text has five lines, the fifth empty after the final break. Lines in a Place are counted
  // from 1.
  w.SetState("l1\nl2\nline three\nl4\n|");
  QSignalSpy placed(w.editor, &EditorPane::bookmarkPlaced);
  QVERIFY(w.editor->SetBookmark(5, 3, 4));
  QVERIFY(w.editor->SetBookmark(2, 3, 1));  // same line: 5 goes
  QVERIFY(!w.editor->Bookmark(5));
  QCOMPARE(*w.editor->Bookmark(2), (EditorPane::Place{3, 1}));
  QVERIFY(w.editor->SetBookmark(2, 1, 2));  // elsewhere: 2 moves
  QCOMPARE(*w.editor->Bookmark(2), (EditorPane::Place{1, 2}));
  QCOMPARE(w.Send(S::SCI_MARKERNEXT, 1, 1 << 2), -1L);
  QCOMPARE(w.Send(S::SCI_MARKERGET, 0), 1L << 2);
  // Each of the three successful placements emits bookmarkPlaced, and the signal carries the
  // bookmark's number.
  QCOMPARE(placed.count(), 3);
  QCOMPARE(placed.last().at(0).toInt(), 2);

  // Lines outside the text place nothing.
  QVERIFY(!w.editor->SetBookmark(4, 0, 1));
  QVERIFY(!w.editor->SetBookmark(4, 6, 1));
  QVERIFY(!w.editor->Bookmark(4));
  QCOMPARE(placed.count(), 3);
  QVERIFY(w.editor->SetBookmark(4, 5, 1));  // the empty last line is in the text

  // Going to a bookmark that is not set moves nothing.
  w.SetState("l1\nl|2\nl3");
  // ClearBookmarks leaves no bookmarks, so bookmark 0 is unset for the goto below.
  w.editor->ClearBookmarks();
  QVERIFY(!w.editor->GotoBookmark(0));
  QCOMPARE(w.State(), QStringLiteral("l1\nl|2\nl3"));
}

void EditorPaneTest::bookmarksThroughKeysAndGoTo() {
  EditorWindow w;
  w.SetState(LongText().replace(QStringLiteral("line 120 text"), QStringLiteral("line 1|20 text")));
  QTest::keyClick(w.pane, Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(*w.editor->Bookmark(7), (EditorPane::Place{120, 7}));
  const long placedAt = w.Send(S::SCI_GETCURRENTPOS);
  QTest::keyClick(w.pane, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(w.pane, Qt::Key_7, Qt::ControlModifier);
  QCOMPARE(w.Send(S::SCI_GETCURRENTPOS), placedAt);
  // Scrolled into view.
  const long first = w.Send(S::SCI_GETFIRSTVISIBLELINE);
  QVERIFY(first <= 119 && 119 < first + w.Send(S::SCI_LINESONSCREEN));

  // The column counts characters; a line that became shorter ends it.
  w.SetState("äöü|x\nab");
  // With no line or column given, SetBookmark uses the caret. The caret is after three characters
  // that take two UTF-8 bytes each, so the column is 4, not 7.
  QVERIFY(w.editor->SetBookmark(1));
  QCOMPARE(*w.editor->Bookmark(1), (EditorPane::Place{1, 4}));
  QTest::keyClick(w.pane, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(w.pane, Qt::Key_1, Qt::ControlModifier);
  QCOMPARE(w.State(), QStringLiteral("äöü|x\nab"));
  QTest::keyClick(w.pane, Qt::Key_End);
  // Two Backspaces from the end of "äöüx" leave "äö", which is shorter than the stored column 4.
  QTest::keyClick(w.pane, Qt::Key_Backspace);
  QTest::keyClick(w.pane, Qt::Key_Backspace);
  QTest::keyClick(w.pane, Qt::Key_Down);
  QVERIFY(w.editor->GotoBookmark(1));
  // The stored column lies past the end of the line, so the caret stops at the line's end.
  QCOMPARE(w.State(), QStringLiteral("äö|\nab"));
}

void EditorPaneTest::bookmarksFollowTheText() {
  EditorWindow w;
  w.SetState("a\nb\nc|\nd");
  QVERIFY(w.editor->SetBookmark(3));
  w.Send(S::SCI_GOTOPOS, 0);
  QTest::keyClick(w.pane, Qt::Key_Return);
  QCOMPARE(w.editor->Bookmark(3)->line, 4);
  QTest::keyClick(w.pane, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(w.pane, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(w.editor->Bookmark(3)->line, 2);
  // A new text as a whole (an open) takes the bookmarks with it.
  w.SetUtf8("x\r\ny\r\nz");
  QVERIFY(!w.editor->Bookmark(3));
  QCOMPARE(w.Send(S::SCI_MARKERGET, 0), 0L);
}

void EditorPaneTest::copyCutPaste() {
  EditorWindow w;
  ScriptedUi ui;
  ui.clipboard = QStringLiteral("before");
  w.SetState("ab|cd");
  w.editor->Copy(ui);
  QCOMPARE(ui.clipboard, QStringLiteral("before"));  // nothing selected: unchanged
  // A cut with nothing selected leaves both the text and the clipboard as they were.
  w.editor->Cut(ui);
  QCOMPARE(w.State(), QStringLiteral("ab|cd"));
  QCOMPARE(ui.clipboard, QStringLiteral("before"));

  w.SetState("a^bc|d");
  w.editor->Copy(ui);
  QCOMPARE(ui.clipboard, QStringLiteral("bc"));
  QCOMPARE(ui.clipboardWrites.last(), QStringLiteral("bc"));  // written back as plain text
  w.editor->Cut(ui);
  QCOMPARE(w.State(), QStringLiteral("a|d"));
  QCOMPARE(ui.clipboard, QStringLiteral("bc"));

  // The clipboard's CR LF shows as a single line break in the state, and the caret ends after the
  // pasted text.
  ui.clipboard = QStringLiteral("X\r\nY");
  w.editor->Paste(ui);
  QCOMPARE(w.State(), QStringLiteral("aX\nY|d"));
  // No text on the clipboard: a selection is deleted.
  ui.clipboard.clear();
  w.SetState("a^bc|d");
  w.editor->Paste(ui);
  QCOMPARE(w.State(), QStringLiteral("a|d"));
  // The paste from an empty clipboard shows no message.
  QVERIFY(ui.shown.isEmpty());
}

void EditorPaneTest::pasteIsOneUndoStep() {
  EditorWindow w;
  ScriptedUi ui;
  ui.clipboard = QStringLiteral("PASTED");
  w.SetState("|");
  QTest::keyClicks(w.pane, QStringLiteral("xy"));
  // The typing and the paste are separate undo steps: one Undo takes back "PASTED" and keeps "xy".
  w.editor->Paste(ui);
  QCOMPARE(w.Text(), QStringLiteral("xyPASTED"));
  w.editor->Undo();
  QCOMPARE(w.Text(), QStringLiteral("xy"));

  w.SetState("a^bc|d");
  // A paste over a selection deletes and inserts, and one Undo restores both parts. A cut is one
  // step in the same way.
  w.editor->Paste(ui);
  w.editor->Undo();
  QCOMPARE(w.Text(), QStringLiteral("abcd"));

  w.SetState("a^bc|d");
  w.editor->Cut(ui);
  w.editor->Undo();
  QCOMPARE(w.Text(), QStringLiteral("abcd"));
}

void EditorPaneTest::pasteWithNulPastesNothingAndSaysWhy() {
  EditorWindow w;
  ScriptedUi ui;
  // The three clipboards hold a NUL in the middle, a NUL alone and a NUL at the end. Any NUL
  // anywhere rejects the whole paste.
  for (const QString& clip : {QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"), QString(QChar(u'\0')),
                              QStringLiteral("tail") + QChar(u'\0')}) {
    // The messages are cleared each round, so first() is this clipboard's message.
    ui.shown.clear();
    ui.clipboard = clip;
    w.SetState("x^y|z");
    w.editor->Paste(ui);
    QCOMPARE(w.State(), QStringLiteral("x^y|z"));  // nothing pasted, nothing deleted
    QCOMPARE(ui.Kinds(), QStringList({"plain"}));
    // kPasteNulMessage is converted with its explicit size, so no terminating zero is needed.
    QCOMPARE(ui.shown.first().text, QString::fromLatin1(EditorPane::kPasteNulMessage.data(),
                                                         static_cast<qsizetype>(EditorPane::kPasteNulMessage.size())));
  }
}

void EditorPaneTest::typingIntoAColumnTypesOnEveryLine() {
  EditorWindow w;
  w.SetState("a|bcdef\nghijkl\nmnopqr\nstuvwx");
  QTest::keyClick(w.pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(w.pane, Qt::Key_Right, Qt::ShiftModifier);
  QCOMPARE(w.editor->SelectedText(), QStringLiteral("bc\r\nhi\r\nno\r\n"));
  // The block is replaced on every line, and the typing goes on there.
  QTest::keyClicks(w.pane, QStringLiteral("XY"));
  QCOMPARE(w.Text(), QStringLiteral("aXYdef\ngXYjkl\nmXYpqr\nstuvwx"));
  // Undo takes the typing back on all lines together.
  w.editor->Undo();
  const QString undone = w.Text();
  // Either undo grouping is accepted. It may take back only the last typed character or the whole
  // typing, but every line must match the others.
  QVERIFY2(undone == QStringLiteral("aXdef\ngXjkl\nmXpqr\nstuvwx") || undone == QStringLiteral("abcdef\nghijkl\nmnopqr\nstuvwx"),
           qPrintable(undone));
  // An empty column (a caret on several lines) inserts on each of them.
  w.SetState("a|b\ncd\nef");
  // Column mode is still on from above, so Shift+Down from column 1 makes a block of zero width
  // over two lines, and "-" goes into both.
  QTest::keyClick(w.pane, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClicks(w.pane, QStringLiteral("-"));
  QCOMPARE(w.Text(), QStringLiteral("a-b\nc-d\nef"));
}

// Every edit and every paint of a QScintilla pane with its own accessible
// interface counted the characters from the document's start: typing near
// the end of a big translation was slow. The pane reports its edits before
// they happen instead, and its accessible interface carries no text.
void EditorPaneTest::editsCostNoCountFromTheDocumentStart() {
  EditorWindow w;
  // An accessible interface still exists for the pane, with the EditableText role.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.pane);
  QVERIFY(accessible);
  QVERIFY(!accessible->textInterface());
  QCOMPARE(accessible->role(), QAccessible::EditableText);
  // None of Scintilla's insert, delete or user-performed modification notifications are enabled in
  // the event mask.
  QCOMPARE(w.Send(S::SCI_GETMODEVENTMASK) & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT | S::SC_PERFORMED_USER), 0L);

  // The window still learns of every edit (its modified flag follows
  // textChanged): typing, deleting, undo and a new text.
  QSignalSpy changed(w.pane, &QsciScintilla::textChanged);
  w.SetState("ab|");
  // SetState must already have emitted textChanged, and the later counts are taken relative to
  // that.
  const int afterSet = changed.count();
  QVERIFY(afterSet > 0);
  QTest::keyClicks(w.pane, QStringLiteral("c"));
  // Each edit below adds exactly one textChanged: typing, Backspace and Undo, in that order.
  QCOMPARE(changed.count(), afterSet + 1);
  QTest::keyClick(w.pane, Qt::Key_Backspace);
  QCOMPARE(changed.count(), afterSet + 2);
  w.editor->Undo();
  QCOMPARE(changed.count(), afterSet + 3);
  QCOMPARE(w.Text(), QStringLiteral("abc"));
}

void EditorPaneTest::copyFailureKeepsTheEditorsCopy() {
  EditorWindow w;
  ScriptedUi ui;
  // The scripted clipboard is told to report a failed write.
  ui.clipboardFails = true;
  w.SetState("a^bc|d");
  w.editor->Cut(ui);
  // After the failure the scripted clipboard still holds "bc", and one plain message reports the
  // failure.
  QCOMPARE(ui.clipboard, QStringLiteral("bc"));
  QCOMPARE(ui.Kinds(), QStringList({"plain"}));
  QCOMPARE(ui.shown.first().text, QStringLiteral("E05: Copy&Paste: text too long"));
  QCOMPARE(w.State(), QStringLiteral("a|d"));  // the cut still deletes
}

void EditorPaneTest::keyAndMouseSignals() {
  EditorWindow w;
  w.SetState("ab|");
  QSignalSpy pressed(w.editor, &EditorPane::keyPressed);
  QSignalSpy released(w.editor, &EditorPane::keyReleased);
  QSignalSpy mouse(w.editor, &EditorPane::mouseReleased);
  QTest::keyClick(w.pane, Qt::Key_Left, Qt::ShiftModifier);
  // Shift itself is a key too.
  QCOMPARE(pressed.count(), 2);
  QCOMPARE(pressed.last().at(0).toInt(), int(Qt::Key_Left));
  QCOMPARE(pressed.last().at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
  QCOMPARE(released.count(), 2);
  // The click is at x 60, past the 30-pixel gutter, and at y 5, inside the first row. The line is
  // counted from 1.
  QTest::mouseClick(w.pane->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
  QCOMPARE(mouse.count(), 1);
  QCOMPARE(w.editor->CaretLine(), 1);
}

void EditorPaneTest::rowDisplaySelectsTheOriginalsLine_data() {
  QTest::addColumn<QByteArray>("original");
  QTest::addColumn<int>("row");
  QTest::addColumn<long>("start");    // -1: caret at the end, nothing selected
  QTest::addColumn<QString>("selected");
  // The text has six rows with CR LF breaks, and row 4 is empty. Counted in bytes, the rows start
  // at 0, 9, 15, 19, 21 and 32, and the text is 39 bytes long.
  const QByteArray crlf = "\xC2\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\r\n\xC3\x84nderung\r\n\xC2\xA7" "END\r\n";
  QTest::newRow("row 5") << crlf << 5 << 21L << QStringLiteral("Änderung");
  QTest::newRow("row 1") << crlf << 1 << 0L << QStringLiteral("§BEGIN");
  QTest::newRow("an empty row") << crlf << 4 << 19L << QString();
  QTest::newRow("the last row") << crlf << 6 << 32L << QStringLiteral("§END");
  QTest::newRow("beyond the last row") << crlf << 7 << -1L << QString();
  QTest::newRow("far beyond") << crlf << 70 << -1L << QString();
  QTest::newRow("no row 0") << crlf << 0 << -1L << QString();
  // With LF breaks, row 3 starts at 2 + 3 = 5.
  QTest::newRow("LF line breaks") << QByteArray("a\nbb\nccc\n") << 3 << 5L << QStringLiteral("ccc");
  // A lone CR counts as a line break, so row 2 starts at byte 2 and holds "bb".
  QTest::newRow("a lone CR") << QByteArray("a\rbb\r\nccc") << 2 << 2L << QStringLiteral("bb");
  QTest::newRow("no final line break") << QByteArray("a\r\nlast") << 2 << 3L << QStringLiteral("last");
  // A final break does not start another row: "a\n\n" has an empty row 2 at byte 2 but no row 3.
  QTest::newRow("two final line breaks") << QByteArray("a\n\n") << 2 << 2L << QString();
  QTest::newRow("beyond two final line breaks") << QByteArray("a\n\n") << 3 << -1L << QString();
  QTest::newRow("an empty original") << QByteArray() << 1 << -1L << QString();
}

void EditorPaneTest::rowDisplaySelectsTheOriginalsLine() {
  QFETCH(QByteArray, original);
  QFETCH(int, row);
  QFETCH(long, start);
  QFETCH(QString, selected);
  EditorWindow w;
  // memo1 is a separate Scintilla widget parented to the window. Only it is given to the
  // RowDisplay.
  auto* memo1 = new QsciScintilla(&w.window);
  memo1->setUtf8(true);
  // Read-only is lifted around each SCI_SETTEXT, because a read-only Scintilla document takes no
  // text changes.
  memo1->SendScintilla(S::SCI_SETTEXT, 0UL, "old text that is replaced");
  memo1->setReadOnly(true);
  RowDisplay rows(memo1);
  // Showing a row of the old text first means that any result still based on that text would make
  // the checks below fail.
  rows.Show(1);  // shown once for the old text
  memo1->setReadOnly(false);
  memo1->SendScintilla(S::SCI_SETTEXT, 0UL, original.constData());
  memo1->setReadOnly(true);
  // Show returns true only when the row exists.
  QCOMPARE(rows.Show(row), start >= 0);
  const long from = memo1->SendScintilla(S::SCI_GETSELECTIONSTART);
  const long to = memo1->SendScintilla(S::SCI_GETSELECTIONEND);
  // Selection positions are byte offsets in the UTF-8 document. A missing row puts the caret at
  // the end, for example 39 for the six-row text. This is why the expected text is cut from the
  // QByteArray.
  QCOMPARE(from, start >= 0 ? start : long(original.size()));
  QCOMPARE(QString::fromUtf8(original.mid(from, to - from)), selected);
}

TRALVO_UI_SUITE(EditorPaneTest)
#include "editor_pane_test.moc"
