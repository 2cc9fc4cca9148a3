// The desktop around the real main window: files named on the command line,
// dropped files, the translation file changed behind the program's back,
// recovery copies and their offer at the next start.
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QtTest>

#include "ui/window/desktop_features.h"
#include "ui/document/file_watch.h"
#include "ui/editor/pane_text.h"
#include "ui_test_support.h"
#include "language/acmp.h"
#include "document/recovery_copy.h"
#include "ui_suite.h"

namespace {

const QByteArray kOriginal = "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xA7" "END\r\n";
const QByteArray kTranslation = "\xA7" "BEGIN\r\n[OK]\r\nVa bene\r\n\xA7" "END\r\n";

// Sends a drag of `file` and its drop onto widget at its centre.
void DropFile(QWidget* widget, const QString& file) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  QVERIFY(drop.isAccepted());
}

// Moves the file's time on, so a rewrite within the same clock tick still
// reads as a change.
void Rewrite(const QString& path, const QByteArray& bytes, int secondsLater) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime));
}

QStringList RecoveryFiles(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Harness> h;
  DesktopFeatures* features = nullptr;
  QString orig, trans;

  QString RecoveryFolder() const { return h->Path(QStringLiteral("recovery/")); }
  QsciScintilla* Memo2() const { return h->Find<QsciScintilla>("Memo2"); }

  // A started window over a fresh folder, with the features the program adds.
  void Begin(StartupFiles files = {}, RecoveryTimings timings = {}, const QByteArray& ini = "") {
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", ini);
    orig = h->Write("orig.txt", kOriginal);
    trans = h->Write("trans.txt", kTranslation);
    if (files.original == QLatin1String("orig")) files.original = orig;
    if (files.translation == QLatin1String("trans")) files.translation = trans;
    h->Create();
    features = new DesktopFeatures(*h->form, h->dialogs, QFile::encodeName(RecoveryFolder()).toStdString(), files,
                                   timings);
    h->form->show();
    QVERIFY(QTest::qWaitFor([this] { return h->form->StartupDone(); }, 5000));
    QCoreApplication::processEvents();  // what the start-up left queued
  }

  void Type(const QString& text) {
    Memo2()->setFocus();
    QTest::keyClicks(Memo2(), text);
  }

 private slots:
  void cleanup() { h.reset(); }

  // ---- the command line

  void commandLineFilesOpenInsteadOfTheLastFileUsed() {
    Harness other;
    const QString last = other.Write("last.txt", kOriginal);
    Begin({QStringLiteral("orig"), QStringLiteral("trans")}, {}, "PrevLoaded0=" + QFile::encodeName(last) + "\r\n");
    QCOMPARE(h->form->OriginalName(), orig);
    QCOMPARE(h->form->TranslationName(), trans);
    QCOMPARE(PaneUtf8(Memo2()), QByteArray("\xC2\xA7" "BEGIN\r\n[OK]\r\nVa bene\r\n\xC2\xA7" "END\r\n"));
    QVERIFY(!h->form->Memo2Modified());
    QVERIFY(h->dialogs.openRequests.isEmpty());
    QVERIFY(h->dialogs.shown.isEmpty());
  }

  void aMissingOriginalIsReportedAndItsTranslationNotOpened() {
    Begin({QStringLiteral("/nonexistent/orig.txt"), QStringLiteral("trans")});
    QCOMPARE(h->dialogs.shown.size(), 1);
    QVERIFY(h->dialogs.shown[0].text.startsWith(QStringLiteral("E01: cannot load /nonexistent/orig.txt")));
    QVERIFY(h->form->OriginalName().isEmpty());
    QVERIFY(h->form->TranslationName().isEmpty());
  }

  // ---- dropped files

  void filesDroppedOnThePanesOpenThroughTheMenuCommands() {
    Begin({QStringLiteral("orig")});
    Type(QStringLiteral("x"));
    QVERIFY(h->form->Memo2Modified());

    // On the translation pane: the translation, after the save question (No).
    h->dialogs.answers = {tralvo::Answer::No};
    DropFile(Memo2()->viewport(), trans);
    QTRY_COMPARE(h->form->TranslationName(), trans);
    QCOMPARE(h->dialogs.Kinds(), QStringList{QStringLiteral("ask")});
    QVERIFY(h->dialogs.shown[0].text.endsWith(QStringLiteral("not saved. Save Changes?")));
    QCOMPARE(h->form->OriginalName(), orig);

    // On the original's pane, and on the index: the original; the save
    // question cancelled keeps everything.
    const QString other = h->Write("other.txt", kTranslation);
    Type(QStringLiteral("y"));
    h->dialogs.answers = {tralvo::Answer::Cancel};
    DropFile(h->Find<QsciScintilla>("Memo1")->viewport(), other);
    QTRY_COMPARE(h->dialogs.shown.size(), 2);
    QCOMPARE(h->form->OriginalName(), orig);
    h->dialogs.answers = {tralvo::Answer::No};
    DropFile(h->Find<QsciScintilla>("Memo1")->viewport(), other);
    QTRY_COMPARE(h->form->OriginalName(), other);
    QCOMPARE(h->form->TranslationName(), other);
    DropFile(h->Find<QWidget>("ListBox1")->parentWidget(), orig);
    QTRY_COMPARE(h->form->OriginalName(), orig);
    QVERIFY(h->dialogs.openRequests.isEmpty());
  }

  void aFileDroppedOnTheTranslationWithoutAnOriginalOpensAsTheOriginal() {
    Begin();
    DropFile(Memo2()->viewport(), orig);
    QTRY_COMPARE(h->form->OriginalName(), orig);
  }

  void droppedTextIsLeftToThePane() {
    Begin({QStringLiteral("orig")});
    QMimeData data;
    data.setText(QStringLiteral("plain"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Memo2()->viewport(), &drop);
    QTest::qWait(20);
    QCOMPARE(h->form->OriginalName(), orig);
    QVERIFY(h->dialogs.shown.isEmpty());
  }

  // ---- the translation file changed behind the program

  void aChangedTranslationIsOfferedForReloadOnce() {
    Begin({QStringLiteral("orig"), QStringLiteral("trans")});
    TranslationWatch* watch = features->Watch();
    QVERIFY(watch);
    watch->Check();
    QVERIFY(h->dialogs.shown.isEmpty());  // nothing changed

    // Changed: asked, saying that unsaved changes would be lost; Yes reloads.
    Type(QStringLiteral("typed "));
    Rewrite(trans, "\xA7" "BEGIN\r\n[OK]\r\nD'accordo\r\n\xA7" "END\r\n", 5);
    h->dialogs.answers = {tralvo::Answer::Yes};
    watch->Check();
    QCOMPARE(h->dialogs.Kinds(), QStringList{QStringLiteral("ask")});
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("\"") + trans +
                                           QStringLiteral("\"\nhas been changed by another program. Reload it?\n"
                                                          "Unsaved changes made in Tralvo would be lost."));
    QCOMPARE(PaneUtf8(Memo2()), QByteArray("\xC2\xA7" "BEGIN\r\n[OK]\r\nD'accordo\r\n\xC2\xA7" "END\r\n"));
    QVERIFY(!h->form->Memo2Modified());
    watch->Check();
    QCOMPARE(h->dialogs.shown.size(), 1);  // the same change is not raised again

    // No keeps the text, and that change is not raised again either.
    Rewrite(trans, kTranslation, 10);
    h->dialogs.answers = {tralvo::Answer::No};
    watch->Check();
    watch->Check();
    QCOMPARE(h->dialogs.shown.size(), 2);
    QVERIFY(PaneUtf8(Memo2()).contains("D'accordo"));

    // The program's own save is no change from outside.
    Type(QStringLiteral("z"));
    QVERIFY(h->form->Document().Save().Succeeded());
    QTest::qWait(10);
    watch->Check();
    QCOMPARE(h->dialogs.shown.size(), 2);
  }

  // A module made before the reload question existed lacks its Text-IDs:
  // the question still reads in words (English), not "CHANGED_ON_DISK[?]".
  void theReloadQuestionReadsInWordsUnderAModuleWithoutIt() {
    Begin({QStringLiteral("orig"), QStringLiteral("trans")});
    QFile italian(QStringLiteral(TRALVO_TEST_DATA "/Italiano.lng"));
    QVERIFY(italian.open(QIODevice::ReadOnly));
    const QByteArray module = italian.readAll();
    QVERIFY(!module.contains("[CHANGED_ON_DISK]") && !module.contains("[CHANGES_LOST]"));
    h->Write("Italiano.lng", module);
    h->engine->LoadLanguageModule("Italiano", true);
    QCOMPARE(h->engine->ModuleName(), std::string("Italiano"));
    h->dialogs.shown.clear();
    Type(QStringLiteral("typed "));
    Rewrite(trans, "\xA7" "BEGIN\r\n[OK]\r\nD'accordo\r\n\xA7" "END\r\n", 5);
    features->Watch()->Check();
    QCOMPARE(h->dialogs.Kinds(), QStringList{QStringLiteral("ask")});
    QCOMPARE(h->dialogs.shown[0].text, QStringLiteral("\"") + trans +
                                           QStringLiteral("\"\nhas been changed by another program. Reload it?\n"
                                                          "Unsaved changes made in Tralvo would be lost."));
  }

  // "*.lng" from a file manager may be a compiled module: it opens as the
  // original, shown as its source, with a note, and a save never goes
  // over it.
  void aCompiledModuleOpensAsItsSourceAndIsNeverWrittenOver() {
    const tralvo::EncodeResult made = tralvo::EncodeModule(std::string(kTranslation.constData(), kTranslation.size()));
    QVERIFY(made.ok);
    Harness other;
    const QString module = other.Write("Italiano.lng", QByteArray::fromStdString(made.bytes));
    Begin({module});
    QVERIFY2(h->dialogs.shown.isEmpty(), qPrintable(h->dialogs.Texts().join("; ")));
    QCOMPARE(h->form->OriginalName(), module);
    QCOMPARE(PaneUtf8(h->Find<QsciScintilla>("Memo1")), QByteArray("\xC2\xA7" "BEGIN\r\n[OK]\r\nVa bene\r\n\xC2\xA7" "END\r\n"));
    QCOMPARE(PaneUtf8(Memo2()), PaneUtf8(h->Find<QsciScintilla>("Memo1")));
    const QString note = h->Find<QLabel>("StatusBar1Panel2")->text();
    QVERIFY2(note.contains(QStringLiteral("compiled")) && note.contains(module), qPrintable(note));
    QCOMPARE(h->form->TranslationName(), QStringLiteral("*New Translation"));
    Type(QStringLiteral("x"));
    h->form->Save1Click();  // asks for a name; cancelled
    QCOMPARE(h->dialogs.saveRequests.size(), 1);
    QCOMPARE(other.Read("Italiano.lng"), QByteArray::fromStdString(made.bytes));

    // A damaged one is refused with a word on why.
    const QString damaged = other.Write("Rotto.lng", QByteArray("\x02\x00\x00\x00\xFF", 5));
    h->dialogs.shown.clear();
    h->dialogs.answers = {tralvo::Answer::No};  // keep the typed change unsaved
    h->form->Open1Click(damaged);
    QVERIFY(!h->dialogs.shown.isEmpty());
    QVERIFY2(h->dialogs.shown.last().text.startsWith(QStringLiteral("E01: cannot load ")) &&
                 h->dialogs.shown.last().text.contains(QStringLiteral("compiled language module, and it is damaged")),
             qPrintable(h->dialogs.shown.last().text));
  }

  void aDeletedTranslationIsMarkedModifiedSoASaveWritesItAgain() {
    Begin({QStringLiteral("orig"), QStringLiteral("trans")});
    QVERIFY(QFile::remove(trans));
    features->Watch()->Check();
    QVERIFY(h->dialogs.shown.isEmpty());
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(h->Find<QWidget>("Btn_Save")->isEnabled());
    h->form->Save1Click();
    QCOMPARE(h->Read(trans), kTranslation);
  }

  void theWindowsActivationRunsTheCheck() {
    Begin({QStringLiteral("orig"), QStringLiteral("trans")});
    Rewrite(trans, kOriginal, 5);
    h->form->activateWindow();
    QEvent activation(QEvent::ActivationChange);
    if (!h->form->isActiveWindow()) QSKIP("the platform gives the window no activation");
    QApplication::sendEvent(h->form.get(), &activation);
    QTRY_COMPARE(h->dialogs.Kinds(), QStringList{QStringLiteral("ask")});
  }

  // ---- recovery copies

  void aPauseInTypingWritesACopyAndASaveRemovesIt() {
    Begin({QStringLiteral("orig"), QStringLiteral("trans")}, {100, 60000});
    QVERIFY(RecoveryFiles(RecoveryFolder()).isEmpty());
    Type(QStringLiteral("abc"));
    QTRY_COMPARE(RecoveryFiles(RecoveryFolder()).size(), 1);
    features->Keeper()->Writer()->Wait();
    const QString path = RecoveryFolder() + RecoveryFiles(RecoveryFolder()).first();
    const auto copy = tralvo::DecodeRecoveryCopy(h->Read(path).toStdString());
    QVERIFY(copy);
    QCOMPARE(QByteArray::fromStdString(copy->text), PaneUtf8(Memo2()));
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(copy->original)), orig);
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(copy->translation)), trans);
    QCOMPARE(h->Read(trans), kTranslation);  // the translation's own file is not touched

    h->form->Save1Click();
    features->Keeper()->Writer()->Wait();
    QVERIFY(QDir(RecoveryFolder()).entryList(QDir::Files).isEmpty());  // neither the copy nor its lock
  }

  void typingWithoutPauseStillWritesACopyInTime() {
    Begin({QStringLiteral("orig")}, {60000, 300});
    QElapsedTimer typing;
    typing.start();
    while (RecoveryFiles(RecoveryFolder()).isEmpty() && typing.elapsed() < 3000) {
      Type(QStringLiteral("k"));
      QTest::qWait(30);
    }
    QVERIFY(!RecoveryFiles(RecoveryFolder()).isEmpty());
  }

  void anUnmodifiedTranslationGetsNoCopy() {
    Begin({QStringLiteral("orig")}, {50, 50});
    features->Keeper()->WriteNow();
    QTest::qWait(150);
    QVERIFY(RecoveryFiles(RecoveryFolder()).isEmpty());
  }

  void leftCopiesAreOfferedOneByOne() {
    // Two programs that ended without a clean close.
    Harness files;
    const QString o = files.Write("o.txt", kOriginal);
    const QString folder = files.Path(QStringLiteral("recovery/"));
    for (const char* text : {"first copy", "second copy"}) {
      tralvo::RecoverySession session(QFile::encodeName(folder).toStdString());
      int error = 0;
      QVERIFY(session.Write({QFile::encodeName(o).toStdString(), "*New Translation", 1000 + (text[0] == 's'),
                             std::string("\xC2\xA7" "BEGIN\r\n") + text},
                            error));
    }
    h = std::make_unique<Harness>();
    h->Create();
    features = new DesktopFeatures(*h->form, h->dialogs, QFile::encodeName(folder).toStdString(), {}, {60000, 60000});
    h->dialogs.answers = {tralvo::Answer::No, tralvo::Answer::Yes};  // discard the first, restore the second
    h->form->show();
    QVERIFY(QTest::qWaitFor([this] { return h->form->StartupDone(); }, 5000));

    QCOMPARE(h->dialogs.Kinds(), (QStringList{QStringLiteral("ask"), QStringLiteral("ask")}));
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Recover unsaved work"));
    QVERIFY(h->dialogs.shown[0].text.contains(QStringLiteral("\"*New Translation\"\nOriginal: ") + o + "\n"));
    QVERIFY(h->dialogs.shown[0].text.contains(QStringLiteral("Copy made: 1970-01-01 ")));
    QCOMPARE(h->form->OriginalName(), o);
    QCOMPARE(h->form->TranslationName(), QStringLiteral("*New Translation"));
    QCOMPARE(PaneUtf8(Memo2()), QByteArray("\xC2\xA7" "BEGIN\r\nsecond copy"));
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(h->dialogs.openRequests.isEmpty());  // no open dialog after a restore
    // The restored text is kept by this program's copy now; the old ones are gone.
    const QStringList left = RecoveryFiles(folder);
    QCOMPARE(left.size(), 1);
    QVERIFY(tralvo::DecodeRecoveryCopy(files.Read(folder + left[0]).toStdString())->text ==
            "\xC2\xA7" "BEGIN\r\nsecond copy");
    features->ClosedCleanly();
    QVERIFY(RecoveryFiles(folder).isEmpty());
  }

  // A file under a copy's name that cannot be a copy (junk, or far larger
  // than any copy) is offered for deletion, not read and not restored; a
  // No keeps it.
  void junkInTheRecoveryFolderIsOfferedForDeletion() {
    Harness files;
    const QString folder = files.Path(QStringLiteral("recovery/"));
    QDir().mkpath(folder);
    files.Write("recovery/tralvo-1-1-0.recovery", "junk");
    const QString huge = files.Write("recovery/tralvo-1-2-0.recovery", "TRALVO-RECOVERY 1\n");
    QVERIFY(QFile(huge).resize(qint64{64} << 30));  // sparse: no disk used
    h = std::make_unique<Harness>();
    h->Create();
    features = new DesktopFeatures(*h->form, h->dialogs, QFile::encodeName(folder).toStdString(), {}, {60000, 60000});
    h->dialogs.answers = {tralvo::Answer::Yes, tralvo::Answer::No};  // delete the first, keep the second
    h->form->show();
    QVERIFY(QTest::qWaitFor([this] { return h->form->StartupDone(); }, 5000));
    QCOMPARE(h->dialogs.Kinds(), (QStringList{QStringLiteral("ask"), QStringLiteral("ask")}));
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Recover unsaved work"));
    QVERIFY(h->dialogs.shown[0].text.startsWith("\"" + folder + "tralvo-1-1-0.recovery\"\nis in the folder"));
    QVERIFY(h->dialogs.shown[1].text.startsWith("\"" + huge + "\""));
    QCOMPARE(RecoveryFiles(folder), QStringList{QStringLiteral("tralvo-1-2-0.recovery")});
    QVERIFY(h->form->OriginalName().isEmpty());
    QVERIFY(!h->form->Memo2Modified());
  }

  // A copy that cannot be written is said in the status bar once, not at
  // every attempt; once one is written again, a new failure is said again.
  void aCopyThatCannotBeWrittenIsSaidOnce() {
    Harness files;
    const QString blocker = files.Write("blocker", "a file where the folder should be");
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", "");
    const QString o = h->Write("orig.txt", kOriginal);
    h->Create();
    std::string folder = QFile::encodeName(blocker + "/recovery/").toStdString();
    features = new DesktopFeatures(*h->form, h->dialogs, folder, {o}, {60000, 60000});
    h->form->show();
    QVERIFY(QTest::qWaitFor([this] { return h->form->StartupDone(); }, 5000));
    QLabel* panel = h->Find<QLabel>("StatusBar1Panel2");
    Type(QStringLiteral("a"));
    features->Keeper()->WriteNow();
    QTRY_VERIFY(panel->text().startsWith(QStringLiteral("The recovery copy of the translation could not be written:")));
    QVERIFY(panel->text().contains(QStringLiteral("Not a directory")));
    panel->clear();
    Type(QStringLiteral("b"));
    features->Keeper()->WriteNow();
    features->Keeper()->Writer()->Wait();
    QTest::qWait(50);  // the outcome's way back to the window
    QVERIFY(panel->text().isEmpty());
  }

  void aCopyWhoseOriginalIsGoneIsStillRestored() {
    Harness files;
    const QString folder = files.Path(QStringLiteral("recovery/"));
    {
      tralvo::RecoverySession session(QFile::encodeName(folder).toStdString());
      int error = 0;
      QVERIFY(session.Write({"/gone/orig.txt", "/gone/trans.txt", 1000, "kept text"}, error));
    }
    h = std::make_unique<Harness>();
    h->Create();
    features = new DesktopFeatures(*h->form, h->dialogs, QFile::encodeName(folder).toStdString(), {}, {60000, 60000});
    h->dialogs.answers = {tralvo::Answer::Yes};
    h->form->show();
    QVERIFY(QTest::qWaitFor([this] { return h->form->StartupDone(); }, 5000));
    QVERIFY(h->dialogs.Texts().join('\n').contains(QStringLiteral("E01: cannot load /gone/orig.txt")));
    QCOMPARE(PaneUtf8(Memo2()), QByteArray("kept text"));
    QCOMPARE(h->form->TranslationName(), QStringLiteral("/gone/trans.txt"));
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(Memo2()->isEnabled());
    QVERIFY(h->Action("SaveAs1")->isEnabled() && h->Action("Translation1")->isEnabled());
    features->ClosedCleanly();
  }
};

TRALVO_UI_SUITE(DesktopTest)
#include "desktop_test.moc"
