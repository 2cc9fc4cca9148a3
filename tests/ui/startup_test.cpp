// Start-up, the settings file, the hint handler and closing.
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "language/menu_design.h"
#include "ui/editor/lng_lexer.h"
#include "ui/window/qt_menu_item.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

// A small language source with two entries, [OK] and [Cancel], in CRLF lines; a window that loads
// it reports 2 text IDs.
const QByteArray kOriginal = "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\r\n[Cancel]\r\nCancel\r\n\xA7" "END\r\n";

// Builds the PrevLoaded lines that the window writes for unused Reopen slots, each holding the
// placeholder text, up to slot 11. For example, from=3 gives nine lines, PrevLoaded3 to
// PrevLoaded11, and the default gives all twelve, which is the tail the full-file comparisons
// expect.
QByteArray PlaceholderLines(int from = 0) {
  QByteArray b;
  for (int n = from; n < 12; ++n) b += "PrevLoaded" + QByteArray::number(n) + "=*empty[?]\r\n";
  return b;
}

// Walks the menu tree depth first. Each action's name comes before the names of its submenu's
// actions, so a menu title is followed by everything under it before its next sibling. Separators
// count because they are actions too.
QStringList MenuNamesDepthFirst(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions) {
    names << a->objectName();
    if (a->menu()) names << MenuNamesDepthFirst(a->menu()->actions());
  }
  return names;
}

}  // namespace

// Each slot builds its own Harness and checks the window it starts: the settings it reads at
// start-up and writes at close, the deferred start-up steps, status hints, and the menus built
// from the design lists.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // With no settings file the window opens maximised and asks for a source at once. At close it
  // writes the normal size, Maximized=Y, the two pane sizes and twelve placeholder lines.
  void firstRunWithoutSettingsFile() {
    Harness h;
    QVERIFY(h.Start());
    QVERIFY(h.form->isMaximized());
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Tralvo v0.5 alpha - Public Release"));
    // The open dialog comes at once; cancelling it leaves the empty workbench.
    QCOMPARE(h.dialogs.openRequests.size(), 1);
    QCOMPARE(h.dialogs.openRequests[0].filter, QStringLiteral("Language File Sources (*.txt)"));
    QCOMPARE(h.dialogs.openRequests[0].proposedName, h.Folder() + QStringLiteral("*.txt"));  // the program folder
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(h.Find<QsciScintilla>("Memo1")->text(), QString());
    QCOMPARE(h.Find<QsciScintilla>("Memo2")->text(), QString());
    QVERIFY(!h.Find<QListView>("ListBox1")->isEnabled());
    QCOMPARE(h.Find<QLabel>("Label_TotTextID")->text(), QStringLiteral("0"));
    // Every Reopen item is a disabled placeholder with the built-in module's
    // fallback text for EMPTY.
    const QList<QAction*> reopen = h.Find<QMenu>("Reopen1")->actions();
    QCOMPARE(reopen.size(), 12);
    // Reopen accelerators run 1 to 9, then A, B, C, so index 10 reads "&B".
    const QString digits = QStringLiteral("123456789ABC");
    for (int i = 0; i < 12; ++i) {
      QCOMPARE(reopen[i]->text(), QStringLiteral("&%1 *empty[?]").arg(digits[i]));
      QCOMPARE(reopen[i]->statusTip(), QStringLiteral("*empty[?]"));
      QVERIFY(!reopen[i]->isEnabled());
    }

    h.form->close();
    // The height and original-pane values here (352 and 65) differ from the empty-file case (414
    // and 100). The defaults written therefore depend on whether the window started maximised.
    QCOMPARE(h.Read("Tralvo.ini"),
             "NormalWidth=530\r\nNormalHeight=352\r\nMaximized=Y\r\nIDIndxSize=113\r\nOrigLNG_H=65\r\n" +
                 PlaceholderLines());
  }

  // An empty settings file still counts as present, but no key is found in it. The window opens
  // normal at 530x414 with the default pane sizes, and still asks for a source because no
  // PrevLoaded0 names one.
  void emptySettingsFileGivesNormalWindowAndDefaults() {
    Harness h;
    h.Write("Tralvo.ini", "");
    QVERIFY(h.Start());
    QVERIFY(!h.form->isMaximized());
    QCOMPARE(h.form->size(), QSize(530, 414));
    QCOMPARE(h.Find<QWidget>("Panel1")->width(), 113);
    QCOMPARE(h.Find<QWidget>("Panel_Memo1")->height(), 100);
    QCOMPARE(h.dialogs.openRequests.size(), 1);
    h.form->close();
    QCOMPARE(h.Read("Tralvo.ini"),
             "NormalWidth=530\r\nNormalHeight=414\r\nMaximized=N\r\nIDIndxSize=113\r\nOrigLNG_H=100\r\n" +
                 PlaceholderLines());
  }

  // Each row gives the settings text and what it should produce: maximised state, normal width and
  // height, index panel width and original pane height.
  void oddSettingValues_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("original");
    // Only the single letter Y, in either case, maximises; "yes" falls back to a normal window.
    QTest::newRow("y in lower case maximises") << QByteArray("Maximized=y\r\n") << true << 530 << 414 << 113 << 100;
    QTest::newRow("yes does not") << QByteArray("Maximized=yes\r\n") << false << 530 << 414 << 113 << 100;
    // An unreadable number keeps that key's default of 530, while the other key in the same file
    // still applies.
    QTest::newRow("width not a number") << QByteArray("NormalWidth=abc\r\nNormalHeight=300\r\n") << false << 530
                                        << 300 << 113 << 100;
    // Keys are matched without regard to case.
    QTest::newRow("lower-case key") << QByteArray("normalwidth=600\r\nidindxsize=150\r\n") << false << 600 << 414
                                    << 150 << 100;
    // When a key repeats, its first line is taken. A value with a leading space is not taken as a
    // number, so NormalWidth stays 530.
    QTest::newRow("first line wins, value not trimmed")
        << QByteArray("OrigLNG_H=120\r\norigLNG_h=90\r\nNormalWidth= 600\r\n") << false << 530 << 414 << 113 << 120;
    // Bare LF line ends are read as well, and lines without '=' are passed over.
    QTest::newRow("LF lines, junk lines") << QByteArray("junk\nIDIndxSize=140\nOrigLNG_H\n") << false << 530 << 414
                                          << 140 << 100;
  }

  void oddSettingValues() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, maximized);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, index);
    QFETCH(int, original);
    Harness h;
    h.Write("Tralvo.ini", ini);
    QVERIFY(h.Start());
    QCOMPARE(h.form->isMaximized(), maximized);
    // A maximised window's size says nothing about its normal size, so the size is compared only
    // when the window is not maximised.
    if (!maximized) QCOMPARE(h.form->size(), QSize(width, height));
    QCOMPARE(h.Find<QWidget>("Panel1")->width(), index);
    QCOMPARE(h.Find<QWidget>("Panel_Memo1")->height(), original);
    h.form->close();
    // Only the first three keys are compared: the file must carry the values as parsed. For
    // example, the row with width abc must write NormalWidth=530.
    const QByteArray written = h.Read("Tralvo.ini");
    QVERIFY2(written.startsWith(QStringLiteral("NormalWidth=%1\r\nNormalHeight=%2\r\nMaximized=%3\r\n")
                                    .arg(width).arg(height).arg(maximized ? "Y" : "N").toUtf8()),
             written);
  }

  // Out-of-range values are brought within bounds: width to the screen's available width, height
  // up to the minimum size hint, the index panel to zero or more, and the original pane below the
  // window height.
  void sizesBeyondTheScreenAreBroughtWithinIt() {
    Harness h;
    h.Write("Tralvo.ini", "NormalWidth=99999\r\nNormalHeight=-40\r\nIDIndxSize=-7\r\nOrigLNG_H=99999\r\n");
    QVERIFY(h.Start());
    const QRect screen = h.form->screen()->availableGeometry();
    QVERIFY(h.form->width() <= screen.width());
    QVERIFY(h.form->height() >= h.form->minimumSizeHint().height());
    QVERIFY(h.Find<QWidget>("Panel1")->width() >= 0);
    QVERIFY(h.Find<QWidget>("Panel_Memo1")->height() < h.form->height());
    h.form->close();
    // What is written is what the window took, and reads back the same.
    QVERIFY(h.Read("Tralvo.ini").startsWith(QStringLiteral("NormalWidth=%1\r\nNormalHeight=%2\r\n")
                                                 .arg(h.form->width()).arg(h.form->height()).toUtf8()));
  }

  // The window comes up first: the open dialog, the reopened file and the
  // pane's bold and italic faces all wait for its first frame, the faces
  // coming before the file so that it is drawn in them at once.
  void remainingStartupWorkWaitsForTheFirstFrame() {
    Harness h;
    // Create builds the form without showing it, so the dialog hook can be set before the first
    // frame.
    h.Create();
    auto* lexer = qobject_cast<LngLexer*>(h.Find<QsciScintilla>("Memo2")->lexer());
    QVERIFY(lexer);
    // kSection is the lexer style whose face is checked; the hook records whether it is bold when
    // the open dialog is requested.
    const int kSection = 2;
    bool exposed = false, bold = false;
    // Runs when the open dialog is requested and records whether the window was already exposed
    // and the face already bold at that moment.
    h.dialogs.onOpenDialog = [&] {
      exposed = h.form->windowHandle() && h.form->windowHandle()->isExposed();
      bold = lexer->font(kSection).bold();
    };
    h.form->show();
    // Straight after show nothing deferred has run yet: the face is plain and no dialog has been
    // asked for.
    QVERIFY(!lexer->font(kSection).bold());
    QVERIFY(h.dialogs.openRequests.isEmpty());
    // StartupDone turns true once the deferred steps have run; the event loop is given up to five
    // seconds.
    QVERIFY(QTest::qWaitFor([&] { return h.form->StartupDone(); }, 5000));
    QCOMPARE(h.dialogs.openRequests.size(), 1);
    QVERIFY(exposed);
    QVERIFY(bold);
    h.form->close();
  }

  // A readable PrevLoaded0 is opened at once with no dialog. Other entries fill the Reopen slot of
  // their number, so lower-case prevloaded3 fills slot 4 even though its file is absent.
  void lastFileUsedIsReopenedWithoutDialog() {
    Harness h;
    const QString original = h.Write("en.txt", kOriginal);
    h.Write("Tralvo.ini", "PrevLoaded0=" + original.toUtf8() + "\r\nprevloaded3=/nowhere/x.txt\r\n");
    QVERIFY(h.Start());
    QVERIFY(h.dialogs.openRequests.isEmpty());
    QVERIFY(h.dialogs.shown.isEmpty());
    QVERIFY(h.form->windowTitle().endsWith(QStringLiteral(" - Public Release")));
    QCOMPARE(h.Find<QLabel>("Label_OrigName")->text(), original);
    QCOMPARE(h.Find<QLabel>("Label_TotTextID")->text(), QStringLiteral("2"));
    // Reopen actions keep their design names whatever they show. empty8 is the fourth item in the
    // menu, by the order the tree test lists, and empty7 is the fifth, still a placeholder.
    QCOMPARE(h.Action("untitledtxt1")->text(), QStringLiteral("&1 en.txt"));
    QCOMPARE(h.Action("empty8")->text(), QStringLiteral("&4 x.txt"));
    QVERIFY(h.Action("empty8")->isEnabled());
    QCOMPARE(h.Action("empty7")->statusTip(), QStringLiteral("*empty[?]"));
    // The window becomes active: the translation pane takes the focus.
    h.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    QTRY_VERIFY(h.Find<QsciScintilla>("Memo2")->hasFocus());
  }

  // A missing last file gives one E01 warning carrying the system's error text and leaves nothing
  // loaded. Its Reopen entry keeps the path.
  void lastFileMissingLeavesEmptyWorkbench() {
    Harness h;
    const QString gone = h.Path("gone.txt");
    h.Write("Tralvo.ini", "PrevLoaded0=" + gone.toUtf8() + "\r\n");
    QVERIFY(h.Start());
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].icon, tralvo::Icon::Warning);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(h.dialogs.shown[0].text, QStringLiteral("E01: cannot load %1.\nNo such file or directory").arg(gone));
    QCOMPARE(h.Find<QLabel>("Label_OrigName")->text(), QString());
    QCOMPARE(h.Find<QLabel>("Label_TotTextID")->text(), QStringLiteral("0"));
    QVERIFY(!h.Find<QsciScintilla>("Memo2")->isEnabled());
    QCOMPARE(h.Action("untitledtxt1")->statusTip(), gone);  // the entry stays
  }

  // Opening a named pipe could block until a writer appears; start-up must instead report it as
  // not a regular file and carry on.
  void aPipeAsTheLastFileDoesNotHoldUpTheStart() {
    Harness h;
    const QString fifo = h.Path("pipe.txt");
    // mkfifo returns 0 on success; the pipe is made inside the test folder.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    h.Write("Tralvo.ini", "PrevLoaded0=" + fifo.toUtf8() + "\r\n");
    QVERIFY(h.Start());
    QCOMPARE(h.dialogs.shown.size(), 1);
    QVERIFY2(h.dialogs.shown[0].text.startsWith(QStringLiteral("E01: cannot load %1.\nNot a regular file").arg(fifo)),
             qPrintable(h.dialogs.shown[0].text));
    QCOMPARE(h.Find<QLabel>("Label_OrigName")->text(), QString());
  }

  // Maximising after start keeps the normal size read at start-up, so 600x400 is written together
  // with Maximized=Y.
  void maximisedAtCloseWritesTheStartUpNormalSize() {
    Harness h;
    h.Write("Tralvo.ini", "NormalWidth=600\r\nNormalHeight=400\r\nMaximized=N\r\nPrevLoaded0=\r\n");
    QVERIFY(h.Start());
    QCOMPARE(h.form->size(), QSize(600, 400));
    h.form->showMaximized();
    QTRY_VERIFY(h.form->isMaximized());
    h.form->close();
    QVERIFY(h.Read("Tralvo.ini").startsWith("NormalWidth=600\r\nNormalHeight=400\r\nMaximized=Y\r\n"));
  }

  // A resize of a normal window and a splitter drag are both saved, and IDIndxSize takes the
  // splitter's first size, 150.
  void normalWindowAtCloseWritesItsOwnSize() {
    Harness h;
    h.Write("Tralvo.ini", "NormalWidth=600\r\nNormalHeight=400\r\n");
    QVERIFY(h.Start());
    h.form->resize(640, 420);
    h.Find<QSplitter>("Splitter1")->setSizes({150, 482});
    // setSizes does not emit splitterMoved by itself, so the signal is sent by hand.
    emit h.Find<QSplitter>("Splitter1")->splitterMoved(150, 1);  // as the translator's drag reports it
    h.form->close();
    const QByteArray ini = h.Read("Tralvo.ini");
    QVERIFY2(ini.startsWith("NormalWidth=640\r\nNormalHeight=420\r\nMaximized=N\r\nIDIndxSize=150\r\n"), ini);
  }

  // The settings file is removed after start, so its absence after a cancelled close shows that
  // nothing was written. The edit is what makes close ask.
  void cancelAtCloseKeepsWindowAndWritesNothing() {
    Harness h;
    const QString original = h.Write("en.txt", kOriginal);
    h.Write("Tralvo.ini", "PrevLoaded0=" + original.toUtf8() + "\r\n");
    QVERIFY(h.Start());
    QFile::remove(h.Path("Tralvo.ini"));
    h.Find<QsciScintilla>("Memo2")->insert(QStringLiteral("edited "));
    // The dialog stub answers from this list; Cancel makes close return false and keeps the window
    // visible.
    h.dialogs.answers = {tralvo::Answer::Cancel};
    QVERIFY(!h.form->close());
    QVERIFY(h.form->isVisible());
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].kind, QStringLiteral("ask"));
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Please confirm"));
    QCOMPARE(h.dialogs.shown[0].text, QStringLiteral("\"%1\"\nnot saved. Save Changes?").arg(original));
    QVERIFY(!QFile::exists(h.Path("Tralvo.ini")));
    // Answering No this time closes and drops the changes.
    h.dialogs.answers = {tralvo::Answer::No};
    QVERIFY(h.form->close());
    // After No, the original file is byte for byte as it was written, and only now is the settings
    // file written again.
    QCOMPARE(h.Read(original), kOriginal);
    QVERIFY(QFile::exists(h.Path("Tralvo.ini")));
  }

  // A folder standing where the settings file should be fails both ways: E04 at start, with the
  // default normal window, and E05 at close.
  void settingsFileThatCannotBeReadOrWritten() {
    Harness h;
    QVERIFY(QDir(h.Folder()).mkdir(QStringLiteral("Tralvo.ini")));  // a folder in its place
    QVERIFY(h.Start());
    QVERIFY(!h.dialogs.shown.isEmpty());
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(h.dialogs.shown[0].text, QStringLiteral("E04: Cannot load .ini file.\nIs a directory"));
    QVERIFY(!h.form->isMaximized());
    QCOMPARE(h.form->size(), QSize(530, 414));
    // Clearing the recorded dialogs lets the close's message be counted on its own.
    h.dialogs.shown.clear();
    h.form->close();
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Error"));
    QVERIFY2(h.dialogs.shown[0].text.startsWith(QStringLiteral("E05: Cannot save %1Tralvo.ini.\n").arg(h.Folder())),
             qPrintable(h.dialogs.shown[0].text));
  }

  void readOnlySettingsFileReportedOnClose() {
    // A root process can write over read-only files, so the test is skipped when run as root.
    if (geteuid() == 0) QSKIP("root writes over read-only files");
    Harness h;
    h.Write("Tralvo.ini", "Maximized=N\r\n");
    QFile::setPermissions(h.Path("Tralvo.ini"), QFileDevice::ReadOwner);
    QVERIFY(h.Start());
    h.form->close();
    QCOMPARE(h.dialogs.shown.size(), 1);
    QVERIFY(h.dialogs.shown[0].text.startsWith(QStringLiteral("E05: Cannot save ")));
    // The failed save leaves the file's content untouched.
    QCOMPARE(h.Read("Tralvo.ini"), QByteArray("Maximized=N\r\n"));
  }

  // Status tips go to the second status panel, while the first panel shows INS.
  void hintsGoToStatusPanelTwo() {
    Harness h;
    h.Write("Tralvo.ini", "PrevLoaded0=/somewhere/de.txt\r\n");
    h.Create();
    h.form->show();  // the first showing's open step never runs: no event loop turn
    auto* panel2 = h.Find<QLabel>("StatusBar1Panel2");
    QCOMPARE(h.Find<QLabel>("StatusBar1Panel1")->text(), QStringLiteral("INS"));
    // A toolbar button under the pointer.
    auto* open = h.Find<QToolButton>("Btn_Open");
    // QStatusTipEvent is what a widget under the pointer sends with its status tip; one with empty
    // text stands for leaving it.
    QStatusTipEvent buttonTip(open->statusTip());
    QApplication::sendEvent(open, &buttonTip);
    QCOMPARE(panel2->text(), QStringLiteral("Opens a LNG source (Ctrl+O)"));
    // A Reopen item highlighted in its menu shows its full path.
    h.Action("untitledtxt1")->showStatusText(h.form->menuBar());
    QCOMPARE(panel2->text(), QStringLiteral("/somewhere/de.txt"));
    QVERIFY(h.form->statusBar()->currentMessage().isEmpty());
    // Braces are needed here, since leave(QString()) would declare a function rather than an
    // event.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(open, &leave);
    QCOMPARE(panel2->text(), QString());
  }

  // The window's menus are made from the core's design lists, field by field.
  void menusFollowTheDesignLists() {
    Harness h;
    h.Write("Tralvo.ini", "");
    h.Create();
    // Every item of both design lists must have an action of the same name whose fields match the
    // item's.
    for (const auto design : {tralvo::MainMenuDesign(), tralvo::PopupMenuDesign()}) {
      for (const tralvo::MenuDesignItem& item : design) {
        QAction* a = h.Action(item.name);
        QVERIFY2(a, item.name);
        // A caption of "-" marks a separator, which has no text to compare.
        const bool separator = std::string_view(item.caption) == "-";
        QCOMPARE(a->isSeparator(), separator);
        if (!separator) QCOMPARE(a->text(), QString::fromLatin1(item.caption));
        QCOMPARE(a->property(QtMenuBinding::kTagProperty).toInt(), item.tag);
        // PortableText reads the design's shortcut text the same way on every platform.
        QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
        QCOMPARE(a->statusTip(), QString::fromLatin1(item.hint));
        QCOMPARE(a->menu() != nullptr, bool(item.flags & tralvo::kMenuSubmenu));
        QCOMPARE(a->isVisible(), !(item.flags & tralvo::kMenuHidden));
        QCOMPARE(a->property(QtMenuBinding::kOutsideWalkProperty).toBool(), bool(item.flags & tralvo::kMenuOutsideWalk));
        // Save follows the translation's modified flag instead; a hidden
        // action always reads as disabled.
        if (std::string_view(item.name) != "Save1" && !(item.flags & tralvo::kMenuHidden))
          QVERIFY2(a->isEnabled() == !(item.flags & tralvo::kMenuDisabled), item.name);
      }
    }
    // These three shortcuts are also compared against fixed keys, beyond what the design lists
    // give.
    QCOMPARE(h.Action("Cut1")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QCOMPARE(h.Action("Copy1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QCOMPARE(h.Action("Paste1")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    // With nothing loaded, Save starts disabled.
    QVERIFY(!h.Action("Save1")->isEnabled());
  }

  // The whole menu-bar tree, depth first, must equal this list exactly, so adding, removing or
  // moving an item in the design breaks this test.
  void menuTreeInDesignOrderWithTagsAndStates() {
    Harness h;
    h.Write("Tralvo.ini", "");
    h.Create();
    const QStringList expected = {
        "File1", "Open1", "Reopen1", "untitledtxt1", "empty10", "empty9", "empty8", "empty7", "empty6", "empty5",
        "empty4", "empty3", "empty2", "empty11", "empty1", "Translation1", "New1", "OpenTranslation1", "Save1",
        "SaveAs1", "Parse1", "N5", "Send1", "N2", "Exit1",
        "Edit2", "Undo1", "N4", "Cut2", "copy2", "paste2",
        "Search1", "Find1", "Replace1", "FindNext1", "Concordance1", "N6", "SetBookmark1", "N01", "N11", "N21", "N31", "N41",
        "N51", "N61", "N71", "N81", "N91", "GotoBookmarks1", "N02", "N12", "N22", "N32", "N42", "N52", "N62",
        "N72", "N82", "N92",
        "Jumpto1", "Remark1", "N8", "MAINMENU2", "MENU1", "TranslatorName1", "README1", "HHTITLE1", "HHTEXT1",
        "Test1", "fakelng1", "checkidmatch1", "HelpPreview1", "N7", "Make1", "N9", "UpdateOriginal1", "Pretranslate1",
        "AcceptCosmetic1", "Preferences1", "Language1", "Glossary1", "RulesFile1", "N1"};
    QCOMPARE(MenuNamesDepthFirst(h.form->menuBar()->actions()), expected);

    // These items carry fixed tags; the numbered bookmark items below use their digit as tag.
    for (const char* keep : {"Reopen1", "SetBookmark1", "GotoBookmarks1", "Remark1"})
      QCOMPARE(h.Action(keep)->property("tag").toInt(), -9999);
    QCOMPARE(h.Action("Preferences1")->property("tag").toInt(), -9997);
    QCOMPARE(h.Action("Language1")->text(), QStringLiteral("&Language"));
    QCOMPARE(h.Action("N1")->text(), QStringLiteral("&?"));
    for (int n = 0; n < 10; ++n) {
      // Set items are named N<digit>1 and go items N<digit>2, so n=3 gives N31 and N32.
      QAction* set = h.Action(qPrintable(QStringLiteral("N%1").arg(n) + "1"));
      QAction* go = h.Action(qPrintable(QStringLiteral("N%1").arg(n) + "2"));
      QCOMPARE(set->property("tag").toInt(), n);
      QCOMPARE(go->property("tag").toInt(), n);
      QCOMPARE(set->text(), QStringLiteral("&%1").arg(n));
      // Ctrl+Shift+digit sets a bookmark and Ctrl+digit goes to it.
      QCOMPARE(set->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | (Qt::Key_0 + n)));
      QCOMPARE(go->shortcut(), QKeySequence(Qt::CTRL | (Qt::Key_0 + n)));
    }
    QCOMPARE(h.Action("MAINMENU2")->statusTip(), QStringLiteral("[MAINMENU]"));
    QCOMPARE(h.Action("HHTEXT1")->statusTip(), QStringLiteral("[HH:TEXT]"));
    QVERIFY(!h.Action("Parse1")->isVisible());
    for (const char* shown : {"N7", "Make1", "N9", "UpdateOriginal1", "Pretranslate1"}) QVERIFY(h.Action(shown)->isVisible());
    for (const char* off : {"Translation1", "Edit2", "Search1", "Jumpto1", "Test1"}) QVERIFY(!h.Action(off)->isEnabled());
    QCOMPARE(h.Action("Save1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(h.Action("FindNext1")->shortcut(), QKeySequence(Qt::Key_F3));

    const QStringList buttons = {"Btn_Open", "Btn_New", "Btn_Save", "Btn_Post", "Btn_Test",
                                 "Btn_Undo", "Btn_Cut", "Btn_Copy", "Btn_Paste"};
    for (const QString& name : buttons) {
      auto* b = h.form->findChild<QToolButton*>(name);
      QVERIFY2(b, qPrintable(name));
      // Before a file is loaded only Open is enabled; every button's tooltip repeats its status
      // tip.
      QCOMPARE(b->isEnabled(), name == QStringLiteral("Btn_Open"));
      QVERIFY(!b->statusTip().isEmpty());
      QCOMPARE(b->toolTip(), b->statusTip());
      QVERIFY(b->autoRaise());
    }
    // Each of these widgets must exist under its name, since the tests and the window look them up
    // that way.
    for (const char* name : {"Panel1", "Panel2", "Label1", "Edit1", "Label_TotTextID", "Splitter1", "Panel_Memos",
                             "Panel_Memo1", "Label_OrigFile", "Label_OrigName", "Splitter2", "Panel_Memo2",
                             "Label_TransFile", "Label_TransName", "StatusBar1", "PNL_puls_Edit", "PopupMenu1"})
      QVERIFY2(h.Find<QObject>(name), name);
    QCOMPARE(h.form->objectName(), QStringLiteral("Form1"));
  }

  // A disabled Save must not fire through Ctrl+S, while Ctrl+O brings a second open dialog after
  // the one at start.
  void disabledMenusKeepTheirShortcutsQuiet() {
    Harness h;
    h.Write("Tralvo.ini", "");
    QVERIFY(h.Start());
    // Cleared so that only a save caused by the key would be counted.
    h.dialogs.saveRequests.clear();
    QTest::keyClick(h.form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(h.dialogs.saveRequests.isEmpty());
    // Ctrl+O is always there.
    QTest::keyClick(h.form.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h.dialogs.openRequests.size(), 2);
  }
};

TRALVO_UI_SUITE(StartupTest)
#include "startup_test.moc"
