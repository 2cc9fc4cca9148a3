// The program as installed and used all day: a second start hands its
// files to the running window, two running copies keep each other's Reopen
// entries, the open dialog starts in the folder last used, a module file
// from anywhere is copied to the user's modules, and Alt+Shift+arrows
// select a rectangle.
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <thread>

#include "ui/platform/single_instance.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

const QByteArray kOriginal = Lines({"\xA7" "BEGIN", "[A]", "abc", "[B]", "defgh", "\xA7" "END"});

}  // namespace

class InstalledProgramTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void cleanup() { CloseWindow(); }

  void aSecondStartHandsItsFilesToTheRunningCopy() {
    const QString name = QStringLiteral("tralvo-test-%1").arg(QCoreApplication::applicationPid());
    QCOMPARE(SingleInstance::HandOver(name, {QStringLiteral("/x")}, 200), false);  // nobody listens yet
    SingleInstance running(name);
    QVERIFY(running.Listen());
    QList<QStringList> arrived;
    connect(&running, &SingleInstance::filesArrived, this, [&arrived](const QStringList& f) { arrived << f; });
    const QStringList files = {QStringLiteral("/t/en.txt"), QString::fromUtf8("/t/pl ż.txt")};
    bool taken = false;
    std::thread second([&] { taken = SingleInstance::HandOver(name, files); });
    QTRY_COMPARE(arrived.size(), 1);
    second.join();
    QVERIFY(taken);
    QCOMPARE(arrived[0], files);
    // Without files it only asks the window to come forward.
    std::thread third([&] { taken = SingleInstance::HandOver(name, {}); });
    QTRY_COMPARE(arrived.size(), 2);
    third.join();
    QVERIFY(taken && arrived[1].isEmpty());
  }

  void handedFilesOpenAfterTheSaveQuestion() {
    StartWindow();
    const QString en = h->Write("en.txt", kOriginal), pl = h->Write("pl.txt", kOriginal);
    const QString other = h->Write("other.txt", kOriginal);
    h->form->Open1Click(other);
    memo2->insert(QStringLiteral("x"));
    h->dialogs.answers = {tralvo::Answer::Cancel};
    h->form->OpenHandedFiles({en, pl});
    QTRY_VERIFY(h->dialogs.Kinds().contains(QStringLiteral("ask")));
    QCOMPARE(h->form->OriginalName(), other);  // kept: the change was not to be lost
    h->dialogs.answers = {tralvo::Answer::No};
    h->form->OpenHandedFiles({en, pl});
    QTRY_COMPARE(h->form->TranslationName(), pl);
    QCOMPARE(h->form->OriginalName(), en);
  }

  // The bug: the copy that closed last wrote its own list over the other's.
  void twoRunningCopiesKeepEachOthersReopenEntries() {
    StartWindow("PrevLoaded0=/old/a.txt\r\n");
    const QString mine = h->Write("mine.txt", kOriginal);
    h->form->Open1Click(mine);
    // Meanwhile the other copy closed, with a file of its own first.
    h->Write("Tralvo.ini", "PrevLoaded0=/other/theirs.txt\r\nPrevLoaded1=/old/a.txt\r\n");
    h->form->close();
    const QByteArray ini = h->Read("Tralvo.ini");
    QVERIFY2(ini.contains("PrevLoaded0=" + QFile::encodeName(mine) + "\r\nPrevLoaded1=/other/theirs.txt\r\n"
                          "PrevLoaded2=/old/a.txt\r\n"),
             ini.constData());
  }

  void theOpenDialogStartsInTheFolderLastUsed() {
    StartWindow();
    QDir(h->Folder()).mkdir(QStringLiteral("work"));
    const QString file = h->Write("work/en.txt", kOriginal);
    h->dialogs.openAnswers = {file};
    h->form->Open1Click();
    h->dialogs.answers = {tralvo::Answer::No};
    h->form->close();
    h->form.reset();
    h->Write("Tralvo.ini", QByteArray());  // no last file: the start shows the dialog
    QVERIFY(h->Start());
    QVERIFY(!h->dialogs.openRequests.isEmpty());
    QCOMPARE(h->dialogs.openRequests.last().proposedName, h->Folder() + QStringLiteral("work/*.txt"));
  }

  void aModuleFromAnywhereIsCopiedToTheUsersModulesAndUsed() {
    StartWindow();
    QDir(h->Folder()).mkdir(QStringLiteral("downloads"));
    QFile module(QStringLiteral(TRALVO_TEST_DATA "/Italiano.lng"));
    QVERIFY(module.open(QIODevice::ReadOnly));
    const QByteArray bytes = module.readAll();
    h->dialogs.openAnswers = {h->Write("downloads/Italiano.lng", bytes)};
    emit h->Find<QMenu>("Preferences1")->aboutToShow();
    QAction* item = h->Action("LoadModule1");
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Load module from &file..."));
    item->trigger();
    QCOMPARE(h->Read("Italiano.lng"), bytes);
    QCOMPARE(h->Find<QLabel>("Label1")->text(), QStringLiteral("Identificatori"));
    // A second copy of the same name asks first; No keeps the one there.
    h->Write("downloads/Italiano.lng", bytes + "\r\n");
    h->dialogs.openAnswers = {h->Path("downloads/Italiano.lng")};
    h->dialogs.answers = {tralvo::Answer::No};
    item->trigger();
    QCOMPARE(h->Read("Italiano.lng"), bytes);
  }

  void altShiftArrowsSelectARectangle() {
    StartWindow();
    h->form->Open1Click(h->Write("en.txt", kOriginal));
    memo2->setFocus();
    memo2->setCursorPosition(2, 1);
    QTest::keyClick(memo2, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(memo2, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(memo2, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    using S = QsciScintillaBase;
    QCOMPARE(memo2->SendScintilla(S::SCI_GETSELECTIONMODE), static_cast<long>(S::SC_SEL_RECTANGLE));
    QCOMPARE(memo2->SendScintilla(S::SCI_GETSELECTIONS), 3L);
  }
};

TRALVO_UI_SUITE(InstalledProgramTest)
#include "installed_program_test.moc"
