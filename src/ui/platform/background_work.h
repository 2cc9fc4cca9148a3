// The one owner of the window's work off the user-interface thread: the
// full checks, the original pane's loader, the recovery copies' writes and
// the freeing of large results all run on its pool, so that closing the
// window can cancel what has not started and wait for what has, and no
// result is delivered after its receiver (or the window) is gone.
//
// Work must not touch widgets; it gets what it needs by value (a snapshot)
// or through a handle its owner waits for. A result comes back to the
// user-interface thread through `done`, which runs only while its context
// object lives and the owner has not shut down: a late result is dropped.
#pragma once

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  // Each kind of work runs one at a time (a full check, a loader, a
  // recovery write, a few frees): enough threads that none waits for
  // another kind, so a command that waits for its own work (the loader)
  // never waits behind a check.
  static constexpr int kThreads = 8;
  explicit BackgroundWork(int threads = kThreads);
  ~BackgroundWork() override;  // shuts down

  // Runs work on a worker. The future finishes once it has run, or once it
  // is cancelled unstarted (shut-down): isCanceled() then tells.
  QFuture<void> Run(std::function<void()> work);
  // The same; then `done` on the user-interface thread, unless context has
  // gone or the owner has shut down meanwhile.
  QFuture<void> Run(std::function<void()> work, QObject* context, std::function<void()> done);

  // Frees what garbage holds on a worker: a million findings take longer
  // to free than a key may. After shut-down they are freed here.
  template <class T>
  void Free(T garbage) {
    auto held = std::make_shared<T>(std::move(garbage));
    if (Cancelled()) return;  // freed here
    // The task holds the only reference: the last release is the worker's.
    Run([held = std::move(held)]() mutable { held.reset(); });
  }

  // True once shut down: long work polls it to stop early.
  bool Cancelled() const { return shutDown_.load(std::memory_order_relaxed); }

  // Closing: drops the work not started yet, waits for the work under way
  // and drops every result not delivered yet. Work given afterwards is not
  // run (its future is cancelled), garbage is freed at once.
  void Shutdown();

 private:
  QThreadPool pool_;
  std::atomic<bool> shutDown_{false};
};
