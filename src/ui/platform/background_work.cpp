#include "ui/platform/background_work.h"

#include <QPointer>
#include <QPromise>
#include <QRunnable>

namespace {

// A task and the promise its future watches. Deleted by the pool after it
// has run (on the worker), or unrun by the pool's clear (the promise, let go
// unfinished, cancels the future).
class Task : public QRunnable {
 public:
  explicit Task(std::function<void()> work) : work_(std::move(work)) { promise_.start(); }
  QFuture<void> Future() { return promise_.future(); }
  void run() override {
    work_();
    work_ = nullptr;  // what it held goes here, on the worker
    promise_.finish();
  }

 private:
  std::function<void()> work_;
  QPromise<void> promise_;
};

QFuture<void> CancelledFuture() {
  QPromise<void> promise;
  promise.start();
  promise.future().cancel();
  promise.finish();
  return promise.future();
}

}  // namespace

// Threads are made on first use, not with the window.
BackgroundWork::BackgroundWork(int threads) { pool_.setMaxThreadCount(threads); }

BackgroundWork::~BackgroundWork() { Shutdown(); }

QFuture<void> BackgroundWork::Run(std::function<void()> work) {
  if (Cancelled()) return CancelledFuture();
  auto* task = new Task(std::move(work));
  QFuture<void> future = task->Future();
  pool_.start(task);
  return future;
}

QFuture<void> BackgroundWork::Run(std::function<void()> work, QObject* context, std::function<void()> done) {
  // Read on this thread only: the worker hands the result to this object,
  // which outlives every task (Shutdown waits), and checks here.
  QPointer<QObject> receiver(context);
  return Run([this, work = std::move(work), receiver, done = std::move(done)]() mutable {
    work();
    QMetaObject::invokeMethod(
        this,
        [this, receiver, done = std::move(done)] {
          if (receiver && !Cancelled()) done();
        },
        Qt::QueuedConnection);
  });
}

void BackgroundWork::Shutdown() {
  shutDown_.store(true, std::memory_order_relaxed);
  pool_.clear();
  pool_.waitForDone();
}
