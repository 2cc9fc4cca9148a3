// The edges of the window: Windows-1252 text in Qt, and handing documents
// and addresses to the desktop.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QElapsedTimer>
#include <QtTest>

#include "ui/platform/shell.h"
#include "ui_test_support.h"
#include "io/redirect_page.h"
#include "ui_suite.h"

// Qt Test suite for text conversion at the edges of the window and for handing files and addresses
// to the desktop; each private slot is a test, and a slot ending in _data feeds rows to the slot
// of the same name.
class EdgeTest : public QObject {
  Q_OBJECT

 private slots:
  // Decodes every byte except NUL with the default code page, checks single positions, and then
  // requires the exact bytes back, so each byte maps to one distinct character.
  void everyByteDecodesAndEncodesBack() {
    std::string all;
    // The loop runs from 1, so byte b sits at index b - 1: byte 0x80 is at index 0x7F, which gives
    // the subtractions below.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const QString text = tralvo::qt::FromBytes(tralvo::DefaultCodePage(), all);
    QCOMPARE(text.size(), 255);
    QCOMPARE(text.at(0x80 - 1), QChar(0x20AC));  // the euro sign
    QCOMPARE(text.at(0x81 - 1), QChar(0x0081));  // a byte without a letter keeps its value
    std::string back;
    QVERIFY(tralvo::qt::ToBytes(tralvo::DefaultCodePage(), text, back));
    QCOMPARE(back, all);
    // The literal is split after "\xA7" because a hex escape keeps taking hex digits, so
    // "\xA7BE..." would not be the byte 0xA7 followed by "BEGIN"; the pane gets 0xA7 as the two
    // UTF-8 bytes C2 A7.
    QCOMPARE(tralvo::qt::ToPaneUtf8(tralvo::DefaultCodePage(), "\xA7" "BEGIN"), QByteArray("\xC2\xA7" "BEGIN"));
  }

  // Each row gives text, the expected 1-based line and column of the first character the code page
  // cannot hold, and that character's code point.
  void characterWithoutByteIsFoundNotReplaced_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<uint>("character");
    QTest::newRow("cyrillic") << QStringLiteral("ab\r\ncd\u0416") << 2 << 3 << 0x0416u;
    QTest::newRow("after LF and CR") << QStringLiteral("a\nb\rc\u0100") << 3 << 2 << 0x0100u;  // no best-fit "A"
    // The surrogate pair counts as one column and is reported as the full code point, not as half
    // a pair.
    QTest::newRow("outside the BMP") << QStringLiteral("x\U0001F600") << 1 << 2 << 0x1F600u;
    QTest::newRow("NUL") << QString(QChar(0)) << 1 << 1 << 0u;
  }

  // A failed conversion must leave the output string as it was and fill in the problem, while the
  // display version still gives bytes with '?' in place of the character.
  void characterWithoutByteIsFoundNotReplaced() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(uint, character);
    std::string out = "untouched";
    tralvo::qt::EncodeProblem problem;
    QVERIFY(!tralvo::qt::ToBytes(tralvo::DefaultCodePage(), text, out, &problem));
    QCOMPARE(out, std::string("untouched"));
    QCOMPARE(problem.line, line);
    QCOMPARE(problem.column, column);
    QCOMPARE(uint(problem.character), character);
    QVERIFY(tralvo::qt::ToBytesForDisplay(tralvo::DefaultCodePage(), text).find('?') != std::string::npos);
  }

  void openUrlWritesTheEscapedPageAndOpensThatFile() {
    QTemporaryDir dir;
    // Pointing the current folder at the temporary folder keeps NULL.htm out of the real working
    // folder.
    QDir::setCurrent(dir.path());
    ScriptedDialogs dialogs;
    OpenUrl(dialogs, "example.org/?a=1&b=\"><script>x</script>");
    const QString page = dir.path() + "/NULL.htm";
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    QCOMPARE(html.toStdString(), tralvo::RedirectPageHtml("http://example.org/?a=1&b=\"><script>x</script>"));
    QVERIFY(!html.contains("<script>"));
    QCOMPARE(dialogs.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    QVERIFY(dialogs.shown.isEmpty());
  }

  // Only the https and mailto rows are allowed; a host with a port but no scheme is refused like
  // javascript: and file:.
  void onlyWebAndMailAddressesGoOut_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://example.org/lng/" << true;
    QTest::newRow("mailto") << "mailto:team@example.org" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("port without scheme") << "example.org:8080" << false;
  }

  // A refused address writes no page, opens nothing and shows one error naming the address;
  // OpenWithShell returns the same verdict for the raw address.
  void onlyWebAndMailAddressesGoOut() {
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    ScriptedDialogs dialogs;
    OpenUrl(dialogs, address.toStdString());
    QCOMPARE(dialogs.opened.size(), allowed ? 1 : 0);
    QCOMPARE(QFile::exists(dir.path() + "/NULL.htm"), allowed);
    if (!allowed) {
      QCOMPARE(dialogs.shown.size(), 1);
      QCOMPARE(dialogs.shown[0].icon, tralvo::Icon::Error);
      QCOMPARE(dialogs.shown[0].caption, QStringLiteral("FileExecute failure"));
      QVERIFY(dialogs.shown[0].text.endsWith(address));
    }
    // Handed over directly, the same addresses meet the same rule.
    ScriptedDialogs direct;
    QCOMPARE(OpenWithShell(direct, address, QString(), QString(), ShowMode::kShowNormal), allowed);
    QCOMPARE(direct.opened.size(), allowed ? 1 : 0);
  }

  // A missing file gives an error that names the file and the current folder; then the file exists
  // but no program takes it, and then a mailto address gets the mail-program message instead of
  // the browser one.
  void shellFailuresUseTheTableMessages() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    ScriptedDialogs dialogs;
    QVERIFY(!OpenWithShell(dialogs, QStringLiteral("prehelp.htm"), QString(), QString(), ShowMode::kShowNormal));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("FileExecute failure"));
    QCOMPARE(dialogs.shown[0].icon, tralvo::Icon::Error);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("prehelp.htm not found (%1)").arg(QDir::currentPath()));
    QVERIFY(dialogs.opened.isEmpty());

    // The temporary QFile creates an empty file and closes it when it is destroyed.
    QFile(dir.path() + "/prehelp.htm").open(QIODevice::WriteOnly);
    dialogs.openSucceeds = false;  // no program takes it
    QVERIFY(!OpenWithShell(dialogs, QStringLiteral("prehelp.htm"), QString(), QString(), ShowMode::kShowNormal));
    QCOMPARE(dialogs.shown.last().text,
             QStringLiteral("No web browser is set up on this computer, so prehelp.htm could not be shown. "
                            "Set up a default web browser and try again."));
    QVERIFY(!OpenWithShell(dialogs, QStringLiteral("mailto:a@example.org?subject=translation"), QString(), QString(),
                           ShowMode::kShowNormal));
    QVERIFY(dialogs.shown.last().text.startsWith(QStringLiteral("No mail program is set up on this computer")));
    dialogs.openSucceeds = true;
    // On success the relative name is opened as a local file URL built from the current folder.
    QVERIFY(OpenWithShell(dialogs, QStringLiteral("prehelp.htm"), QString(), QString(), ShowMode::kShowNormal));
    QCOMPARE(dialogs.opened.last(), QUrl::fromLocalFile(dir.path() + "/prehelp.htm"));
  }

  // An opener that starts but finds no program (xdg-open's status 3 or 4)
  // is reported like a missing one, once it has ended.
  void anOpenerThatFailsIsReportedLikeAMissingOne() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile(dir.path() + "/help.htm").open(QIODevice::WriteOnly);
    ScriptedDialogs dialogs;
    // Starting the opener counts as success, so nothing is shown until the stored failure callback
    // runs.
    QVERIFY(OpenWithShell(dialogs, QStringLiteral("help.htm"), QString(), QString(), ShowMode::kShowNormal));
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(dialogs.openerFailed);
    // Calling the kept callback plays the opener's failing end and must add exactly one message.
    dialogs.openerFailed();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("FileExecute failure"));
    QCOMPARE(dialogs.shown[0].text,
             QStringLiteral("No web browser is set up on this computer, so help.htm could not be shown. "
                            "Set up a default web browser and try again."));
  }

  // The real opener runs without being waited for; its status arrives later.
  void theOpenerIsHeardFromWhenItEnds_data() {
    // 0 is a successful open; 3 and 4 are the failing statuses.
    QTest::addColumn<int>("status");
    QTest::newRow("opened") << 0;
    QTest::newRow("no program for it") << 3;
    QTest::newRow("the program failed") << 4;
  }
  void theOpenerIsHeardFromWhenItEnds() {
    QFETCH(int, status);
    QTemporaryDir dir;
    // The script sleeps 0.2 s, writes its first argument to "seen", and exits with the row's
    // status; %1 and %2 are filled by arg, and the shell's '%s' is left alone.
    const QString opener = dir.filePath(QStringLiteral("xdg-open"));
    const QString seen = dir.filePath(QStringLiteral("seen"));
    {
      QFile script(opener);
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write(QStringLiteral("#!/bin/sh\nsleep 0.2\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(seen).arg(status).toUtf8());
    }
    // Without the owner execute bit the script could not run.
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int failures = 0;
    const QString page = dir.filePath(QStringLiteral("help.htm"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(StartOpener(opener, QUrl::fromLocalFile(page), [&failures] { ++failures; }));
    // 150 ms is below the script's 200 ms sleep, so a return this fast shows StartOpener did not
    // wait for the opener to end.
    QVERIFY2(clock.elapsed() < 150, "the opener was waited for");
    QTRY_VERIFY(QFile::exists(seen));
    // "seen" appears before the script exits, so this extra wait lets the exit status arrive
    // before failures is checked.
    QTest::qWait(200);
    QCOMPARE(failures, status == 0 ? 0 : 1);
    QFile got(seen);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(got.readAll()), page);
  }

  // A program that cannot start still makes StartOpener return true; the failure comes later
  // through the callback.
  void anOpenerThatCannotRunIsReported() {
    int failures = 0;
    QVERIFY(StartOpener(QStringLiteral("/nonexistent/xdg-open"), QUrl(QStringLiteral("https://example.org/")),
                        [&failures] { ++failures; }));
    QTRY_COMPARE(failures, 1);
  }

  // With an empty Tralvo.ini, Send1 opens a mailto address with a preset subject and shows no
  // dialog.
  void sendOpensAMailToTheMakers() {
    Harness h;
    h.Write("Tralvo.ini", "");
    QVERIFY(h.Start());
    QVERIFY(h.Action("Send1")->isEnabled());
    h.Action("Send1")->trigger();
    QCOMPARE(h.dialogs.opened.size(), 1);
    QCOMPARE(h.dialogs.opened[0].toString(), QStringLiteral("mailto:translations@tralvo.example.org?subject=translation"));
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void closingDeletesTheRedirectPage() {
    Harness h;
    h.Write("Tralvo.ini", "");
    QVERIFY(h.Start());
    // The translator's folder gets no pages: they go to the program folder
    // and leave with the window. The current folder is never changed.
    QTemporaryDir work;
    const QString original = work.path() + "/en.txt";
    QFile file(original);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // CR LF line endings and byte 0xA7 in Windows-1252, split as above so that "\xA7" does not
    // take the "E" of "END".
    file.write("\xA7" "BEGIN\r\n[HH:TEXT]\r\n<p>\xA7</p>\r\n\xA7" "END\r\n");
    file.close();
    h.dialogs.openAnswers = {original};
    const QString current = QDir::currentPath();
    // Opening a file must not change the current folder.
    h.form->Open1Click();
    QCOMPARE(QDir::currentPath(), current);
    // "&&" shows a literal ampersand in Qt action text, while the single "&" marks the shortcut
    // letter.
    for (QAction* item : h.Find<QMenu>("N1")->actions())
      if (item->text() == QStringLiteral("&Questions && Answers")) item->trigger();
    h.form->HelpPreview1Click();
    QCOMPARE(h.dialogs.opened.size(), 2);
    QCOMPARE(h.dialogs.opened[0], QUrl::fromLocalFile(h.Path("NULL.htm")));
    QCOMPARE(h.dialogs.opened[1], QUrl::fromLocalFile(h.Path("prehelp.htm")));
    // QDir::Hidden is included so that a hidden page in the translator's folder would also fail
    // the check.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"en.txt"});
    h.form->close();
    QVERIFY(!QFile::exists(h.Path("NULL.htm")));
  }
};

// Registers EdgeTest with the UI test suite.
TRALVO_UI_SUITE(EdgeTest)
#include "edge_test.moc"
