// The window's work off the user-interface thread: results come back on
// that thread only while their receiver lives, and closing (shut-down)
// drops work not started, waits for work under way and delivers nothing.
#include <Qsci/qsciscintilla.h>

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ui/checks/live_checks.h"
#include "ui/platform/background_work.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

// Counts its frees, on whichever thread they come.
struct Garbage {
  std::atomic<int>* freed;
  QThread** freedOn;
  Garbage(std::atomic<int>* f, QThread** on) : freed(f), freedOn(on) {}
  Garbage(Garbage&& other) noexcept : freed(std::exchange(other.freed, nullptr)), freedOn(other.freedOn) {}
  ~Garbage() {
    if (!freed) return;
    *freedOn = QThread::currentThread();
    ++*freed;
  }
};

}  // namespace

class BackgroundWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void aResultComesBackOnTheUserInterfaceThread() {
    BackgroundWork work;
    QObject context;
    QThread* ranOn = nullptr;
    QThread* doneOn = nullptr;
    work.Run([&] { ranOn = QThread::currentThread(); }, &context, [&] { doneOn = QThread::currentThread(); });
    QTRY_VERIFY(doneOn);
    QVERIFY(ranOn != QThread::currentThread());
    QCOMPARE(doneOn, QThread::currentThread());
  }

  // A late result for a receiver that has gone (another document, a part
  // of the window destroyed) is dropped, not delivered to freed memory.
  void aResultWhoseReceiverHasGoneIsDropped() {
    BackgroundWork work;
    auto context = std::make_unique<QObject>();
    QSemaphore go;
    bool done = false;
    QFuture<void> future = work.Run([&] { go.acquire(); }, context.get(), [&] { done = true; });
    context.reset();
    go.release();
    future.waitForFinished();
    QTest::qWait(20);
    QVERIFY(!done);
  }

  // Closing: what has not started never runs, what runs is waited for, no
  // result comes in afterwards; later work is refused and garbage freed at
  // once.
  void shutDownCancelsWaitsAndDeliversNothing() {
    BackgroundWork work(2);
    QObject context;
    QSemaphore go;
    std::atomic<int> ran{0};
    int delivered = 0;
    QFuture<void> running[2];
    for (QFuture<void>& f : running)
      f = work.Run([&] {
            go.acquire();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++ran;
          }, &context, [&] { ++delivered; });
    bool queuedRan = false;
    const QFuture<void> queued = work.Run([&] { queuedRan = true; }, &context, [&] { ++delivered; });
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      go.release(2);
    });
    work.Shutdown();
    release.join();
    QCOMPARE(ran.load(), 2);  // waited for
    for (const QFuture<void>& f : running) QVERIFY(f.isFinished() && !f.isCanceled());
    QVERIFY(queued.isFinished() && queued.isCanceled());
    QVERIFY(!queuedRan);
    QTest::qWait(20);
    QCOMPARE(delivered, 0);
    QVERIFY(work.Cancelled());

    bool lateRan = false;
    QVERIFY(work.Run([&] { lateRan = true; }).isCanceled());
    std::atomic<int> freed{0};
    QThread* freedOn = nullptr;
    work.Free(Garbage(&freed, &freedOn));
    QCOMPARE(freed.load(), 1);
    QCOMPARE(freedOn, QThread::currentThread());
    QVERIFY(!lateRan);
  }

  void garbageIsFreedOnAWorker() {
    BackgroundWork work;
    std::atomic<int> freed{0};
    QThread* freedOn = nullptr;
    work.Free(Garbage(&freed, &freedOn));
    QTRY_COMPARE(freed.load(), 1);
    QVERIFY(freedOn != QThread::currentThread());
  }

  // The window closes while a full check runs: the window waits for it
  // before its panes go, and its result is never taken in.
  void closingTheWindowWhileAFullCheckRuns() {
    Harness h;
    h.Write("Tralvo.ini", "");
    h.Create();
    const QString original = h.Write("en.txt", "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xA7" "END\r\n");
    std::atomic<bool> listing{false}, paneGone{false}, ranAfterThePaneWent{false};
    LiveChecks* live = h.form->LiveTranslationChecks();
    // The list the check makes is a step of the check: here a slow one.
    live->SetLister([&](const tralvo::TranslationChecks&) {
      listing = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (paneGone) ranAfterThePaneWent = true;
      return std::vector<tralvo::Finding>();
    });
    bool taken = false;
    connect(live, &LiveChecks::checked, [&] { taken = true; });
    connect(h.Find<QsciScintilla>("Memo1"), &QObject::destroyed, [&] { paneGone = true; });
    h.form->Open1Click(original);
    QTRY_VERIFY(listing);
    const std::weak_ptr<BackgroundWork> work = h.form->Work();
    h.form.reset();
    QVERIFY(paneGone);
    QVERIFY(!ranAfterThePaneWent);
    QVERIFY(work.expired());  // every worker has ended
    QTest::qWait(20);
    QVERIFY(!taken);
  }
};

TRALVO_UI_SUITE(BackgroundWorkTest)
#include "background_work_test.moc"
