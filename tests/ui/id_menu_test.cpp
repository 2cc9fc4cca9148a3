// The "&ID" menu's Remark submenu and jumps over real panes, and the two
// checks that read the translation pane (missing IDs, help preview).
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/checks/check_commands.h"
#include "edit_test_support.h"
#include "ui/editor/id_menu.h"
#include "io/file_helpers.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;

// Both panes in one window: the read-only original above the translation.
struct Panes {
  // The translation pane and the window that holds both panes; the original is parented to that
  // window, so Qt deletes it with the window.
  EditorWindow w;
  QsciScintilla* original;
  ScriptedUi ui;
  // Caption and text of the warning box shown when the translation lacks the target; the warning
  // test checks that both reach the box unchanged.
  const JumpTexts texts{"Translation", "Text-ID not found!"};

  // UTF-8 mode makes Scintilla's positions byte offsets into UTF-8 text, which is how
  // OriginalSelection decodes them.
  Panes() : original(new QsciScintilla(&w.window)) {
    original->setUtf8(true);
    original->setReadOnly(true);
    original->resize(400, 100);
    original->show();
  }
  // Scintilla ignores SCI_SETTEXT on a read-only document, so read-only is lifted just for the
  // write and then restored.
  void Original(const QString& text) {
    original->setReadOnly(false);
    original->SendScintilla(S::SCI_SETTEXT, 0UL, EditorWindow::Crlf(text).toUtf8().constData());
    original->setReadOnly(true);
  }
  // Reads the selection straight from the document buffer: start and end are byte offsets, so a
  // two-byte character such as Ü spans two of them.
  QString OriginalSelection() const {
    const long from = original->SendScintilla(S::SCI_GETSELECTIONSTART);
    const long to = original->SendScintilla(S::SCI_GETSELECTIONEND);
    const auto* text = reinterpret_cast<const char*>(original->SendScintilla(S::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(text + from, to - from);
  }
  // True only when the translation pane holds the target; the original is searched and selected
  // regardless, as the warning test shows.
  bool Jump(const QString& target) { return JumpToHint(tralvo::DefaultCodePage(), original, w.pane, target, texts, ui); }
};

QStringList Captions(const QMenu& menu) {
  QStringList c;
  for (const QAction* a : menu.actions()) c << a->text();
  return c;
}

// The status tips, in menu order; for the Remark menu each one is the whole source line, blanks
// included.
QStringList Hints(const QMenu& menu) {
  QStringList h;
  for (const QAction* a : menu.actions()) h << a->statusTip();
  return h;
}

}  // namespace

class IdMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void remarkMenuFromTheTranslation();
  void remarkMenuIsRebuiltEachTime();
  void jumpSelectsInBothPanes();
  void jumpTakesTheFirstOccurrence();
  void jumpWarnsWhenTheTranslationLacksTheTarget();
  void jumpToARemarkWithItsBlanksAndNonAscii();
  void missingIdReport();
  void helpPreviewWritesAndOpensThePage();
  void helpPreviewWithoutItsEntry();
};

void IdMenuTest::remarkMenuFromTheTranslation() {
  Panes p;
  p.w.SetState(QStringLiteral(
      "|§BEGIN\n"
      "[>>>> MESSAGES <<<<]\n"
      "[OK]\n"
      "   [>> indented R2 <<]  \n"
      "[>======]\n"
      "[> x]\n"
      "[> - ]\n"
      "[>> no closing bracket\n"
      "[>> File & Edit | the hint part <<]\n"
      "[> Übersicht]\n"
      "§END"));
  QMenu remark;
  QList<QAction*> chosen;
  // Six of the eleven lines are remarks; the begin and end lines, [OK], the all-'=' line and the
  // lone '-' line give no item.
  QCOMPARE(RebuildRemarkMenu(tralvo::DefaultCodePage(), &remark, p.w.pane, [&](QAction* a) { chosen << a; }), 6);
  // The last remark first.
  QCOMPARE(Captions(remark), QStringList({"Übersicht", "File & Edit ", "no closing bracket", "x", "indented R2 ",
                                          "MESSAGES "}));
  QCOMPARE(Hints(remark), QStringList({"[> Übersicht]", "[>> File & Edit | the hint part <<]", "[>> no closing bracket",
                                       "[> x]", "   [>> indented R2 <<]  ", "[>>>> MESSAGES <<<<]"}));
  // The callback receives the very action triggered, here the fourth item, which is "x".
  remark.actions().at(3)->trigger();
  QCOMPARE(chosen, QList<QAction*>({remark.actions().at(3)}));
}

void IdMenuTest::remarkMenuIsRebuiltEachTime() {
  Panes p;
  p.w.SetState("[> R1]\n[> R2]\n[> R3]|");
  QMenu remark;
  RebuildRemarkMenu(tralvo::DefaultCodePage(), &remark, p.w.pane, [](QAction*) {});
  QCOMPARE(Captions(remark), QStringList({"R3", "R2", "R1"}));
  // With the caret at the end of the R3 line, Ctrl+Y removes that line, so the rebuild must drop
  // the old items rather than add to them.
  QTest::keyClick(p.w.pane, Qt::Key_Y, Qt::ControlModifier);
  RebuildRemarkMenu(tralvo::DefaultCodePage(), &remark, p.w.pane, [](QAction*) {});
  QCOMPARE(Captions(remark), QStringList({"R2", "R1"}));
  p.w.SetState("no remarks|");
  // No remark gives 0 and an empty menu; nothing from the earlier build stays.
  QCOMPARE(RebuildRemarkMenu(tralvo::DefaultCodePage(), &remark, p.w.pane, [](QAction*) {}), 0);
  QVERIFY(remark.actions().isEmpty());
}

void IdMenuTest::jumpSelectsInBothPanes() {
  Panes p;
  p.Original("§BEGIN\n[OK]\nOk\n\n[MAINMENU]\n&File\n§END");
  p.w.SetState("|§BEGIN\n[OK]\nGut\n\n[MAINMENU]\n&Datei\n§END");
  // The original shows the ID without its brackets selected, and the translation caret lands just
  // after the '['.
  QVERIFY(p.Jump("[MAINMENU]"));
  QCOMPARE(p.OriginalSelection(), QStringLiteral("MAINMENU"));
  QCOMPARE(p.w.State(), QStringLiteral("§BEGIN\n[OK]\nGut\n\n[|MAINMENU]\n&Datei\n§END"));
  QVERIFY(p.w.pane->hasFocus());
  QVERIFY(p.ui.shown.isEmpty());
}

void IdMenuTest::jumpTakesTheFirstOccurrence() {
  Panes p;
  p.Original("[> see [MAINMENU] <]\n[MAINMENU]");
  p.w.SetState("x\n[>> about [MAINMENU] <<]\n[MAINMENU]|");
  QVERIFY(p.Jump("[MAINMENU]"));
  // Byte 8 is the 'M' of the [MAINMENU] inside the remark "[> see [MAINMENU] <]", so the earlier
  // mention wins over the bare ID line.
  QCOMPARE(p.original->SendScintilla(S::SCI_GETSELECTIONSTART), 8L);
  QCOMPARE(p.w.State(), QStringLiteral("x\n[>> about [|MAINMENU] <<]\n[MAINMENU]"));
}

void IdMenuTest::jumpWarnsWhenTheTranslationLacksTheTarget() {
  Panes p;
  p.Original("a\n[MAINMENU]");
  p.w.SetState("a|b\n[OK]");
  p.w.pane->setEnabled(false);  // a disabled pane does not take the focus
  // The original is still selected, but the translation keeps its caret and only the warning box
  // appears.
  QVERIFY(!p.Jump("[MAINMENU]"));
  QCOMPARE(p.OriginalSelection(), QStringLiteral("MAINMENU"));
  QCOMPARE(p.w.State(), QStringLiteral("a|b\n[OK]"));
  QCOMPARE(p.ui.Kinds(), QStringList({"box"}));
  QCOMPARE(p.ui.shown.first().icon, tralvo::Icon::Warning);
  QCOMPARE(p.ui.shown.first().caption, QStringLiteral("Translation"));
  QCOMPARE(p.ui.shown.first().text, QStringLiteral("Text-ID not found!"));

  // Missing from both: nothing moves in either pane.
  p.ui.shown.clear();
  // One byte selected; a target missing from both panes must leave this selection as it is.
  p.original->SendScintilla(S::SCI_SETSEL, 1UL, 2L);
  QVERIFY(!p.Jump("[HH:TEXT]"));
  QCOMPARE(p.original->SendScintilla(S::SCI_GETSELECTIONSTART), 1L);
  QCOMPARE(p.ui.Kinds(), QStringList({"box"}));
  // An empty hint is found nowhere.
  QVERIFY(!p.Jump(QString()));
}

void IdMenuTest::jumpToARemarkWithItsBlanksAndNonAscii() {
  Panes p;
  // The target's first and last characters are dropped whole, even when
  // the last one takes two bytes in the pane.
  const QString remark = QStringLiteral("  [> Übersicht ä");
  p.Original("x\n" + remark + "\ny");
  p.w.SetState("|z\n" + remark);
  QVERIFY(p.Jump(remark));
  // "  [> Übersicht ä" loses its first blank and its last character, the two-byte ä, leaving " [>
  // Übersicht ".
  QCOMPARE(p.OriginalSelection(), QStringLiteral(" [> Übersicht "));
  QCOMPARE(p.w.State(), "z\n |" + remark.mid(1));
  // Without its blanks the line is another target.
  p.w.SetState("|z\n" + remark);
  // The trimmed target "[> Übersicht ä" matches inside the line, so the caret goes after its '['
  // rather than after the first blank.
  QVERIFY(p.Jump(remark.trimmed()));
  QCOMPARE(p.w.State(), QStringLiteral("z\n  [|> Übersicht ä"));
}

void IdMenuTest::missingIdReport() {
  Panes p;
  p.w.SetState("§BEGIN\n[ok]\n[Cancel] \n [Help]\n[Üb]\n|");
  tralvo::TextIdList ids;
  for (const char* id : {"Cancel", "Help", "OK", "OK", "\xDC" "b"}) ids.Add(id);
  QCOMPARE(ShowMissingIds(tralvo::DefaultCodePage(), ids, p.w.pane, p.ui, "The following IDs are missing in the translation",
                          "OK! There aren't missing IDs."),
           3);
  QCOMPARE(p.ui.Kinds(), QStringList({"box"}));
  QCOMPARE(p.ui.shown.first().icon, tralvo::Icon::Information);
  QCOMPARE(p.ui.shown.first().caption, QStringLiteral("Debug"));
  QCOMPARE(p.ui.shown.first().text,
           QStringLiteral("The following IDs are missing in the translation:\n\n[Cancel]\n[Help]\n§END\n"));

  // With every ID present the count is 0 and the box shows only the second text, with no header.
  p.ui.shown.clear();
  p.w.SetState("§BEGIN\n[OK]\n§END|");
  tralvo::TextIdList ok;
  ok.Add("OK");
  QCOMPARE(ShowMissingIds(tralvo::DefaultCodePage(), ok, p.w.pane, p.ui, "header", "OK! There aren't missing IDs."), 0);
  QCOMPARE(p.ui.shown.first().text, QStringLiteral("OK! There aren't missing IDs."));
}

void IdMenuTest::helpPreviewWritesAndOpensThePage() {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  // The preview is written to the current folder, so the test moves into a temporary one and moves
  // back at the end.
  QVERIFY(QDir::setCurrent(dir.path()));
  Panes p;
  p.w.SetState("[HH:TITLE]\nT\n[HH:TEXT]\n<h1>Überschrift</h1>\n\n<p>€ 5</p>\n[README]\nr|");
  HelpPreview(tralvo::DefaultCodePage(), p.w.pane, p.ui, "Text-ID not found!");
  QFile page(dir.filePath("prehelp.htm"));
  QVERIFY(page.open(QIODevice::ReadOnly));
  // The text under [HH:TEXT], up to the next ID line, written in the default code page with CRLF
  // line ends and its blank line dropped.
  QCOMPARE(page.readAll(), QByteArray("<h1>\xDC" "berschrift</h1>\r\n<p>\x80 5</p>\r\n"));
  QCOMPARE(p.ui.opened.size(), 1);
  // Canonical paths are compared because the opened URL and the temporary folder may name the same
  // file in different forms.
  QCOMPARE(QFileInfo(p.ui.opened.first().toLocalFile()).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
  QVERIFY(p.ui.shown.isEmpty());
  QDir::setCurrent(previous);
}

void IdMenuTest::helpPreviewWithoutItsEntry() {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  Panes p;
  p.w.SetState("[hh:text]\n<p>x</p>|");  // letter case counts
  // No entry means no file and nothing opened, only a plain message with the given text.
  QVERIFY(!HelpPreview(tralvo::DefaultCodePage(), p.w.pane, p.ui, "Text-ID not found!"));
  QCOMPARE(p.ui.Kinds(), QStringList({"plain"}));
  QCOMPARE(p.ui.shown.first().text, QStringLiteral("Text-ID not found!"));
  QVERIFY(!QFile::exists(dir.filePath("prehelp.htm")));
  QVERIFY(p.ui.opened.isEmpty());
  QDir::setCurrent(previous);
}

TRALVO_UI_SUITE(IdMenuTest)
#include "id_menu_test.moc"
