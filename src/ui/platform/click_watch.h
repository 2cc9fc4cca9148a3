// A click on a widget that has no click of its own (a status-bar label):
// the pointer pressed and released over it runs `clicked`.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

class ClickWatch : public QObject {
 public:
  ClickWatch(QWidget* widget, std::function<void()> clicked) : QObject(widget), clicked_(std::move(clicked)) {
    widget->installEventFilter(this);
    widget->setCursor(Qt::PointingHandCursor);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = static_cast<QWidget*>(watched);
      if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) clicked_();
    }
    return false;
  }

 private:
  std::function<void()> clicked_;
};
