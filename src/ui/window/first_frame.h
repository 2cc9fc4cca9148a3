// Start-up measurements end when a window's first frame is on the screen,
// not when show() returns: under X11 the window is mapped and exposed only
// later, and nothing is drawn before that.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

class FirstFrameWatch : public QObject {
 public:
  // Calls `done` once, from the event loop, after `window` has been painted
  // while exposed (so the frame has been flushed as well), or after
  // fallbackMs should no frame come first (a negative value: no fallback).
  FirstFrameWatch(QWidget* window, std::function<void()> done, int fallbackMs = -1)
      : QObject(window), window_(window), done_(std::move(done)) {
    window->installEventFilter(this);
    if (fallbackMs >= 0) QTimer::singleShot(fallbackMs, this, [this] { Fire(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == window_ && window_->windowHandle() &&
        window_->windowHandle()->isExposed())
      QTimer::singleShot(0, this, [this] { Fire(); });
    return false;
  }

 private:
  void Fire() {
    if (fired_) return;
    fired_ = true;
    window_->removeEventFilter(this);
    done_();
  }

  QWidget* window_;
  std::function<void()> done_;
  bool fired_ = false;
};
