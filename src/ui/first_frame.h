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
  // while exposed (so the frame has been flushed as well).
  FirstFrameWatch(QWidget* window, std::function<void()> done) : QObject(window), done_(std::move(done)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && window->windowHandle() && window->windowHandle()->isExposed()) {
      window->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { done_(); });
    }
    return false;
  }

 private:
  std::function<void()> done_;
};
