#include "ui/window/designed_pane_sizes.h"

#include <QEvent>
#include <QSplitter>

DesignedPaneSizes::DesignedPaneSizes(QSplitter* index, QSplitter* panes, QObject* parent)
    : QObject(parent), index_(index), panes_(panes) {
  // splitterMoved comes from a drag only, never from a resize.
  connect(index_, &QSplitter::splitterMoved, this, [this] { indexWidth_ = index_->sizes().value(0); });
  connect(panes_, &QSplitter::splitterMoved, this, [this] { originalHeight_ = panes_->sizes().value(0); });
  index_->installEventFilter(this);
  panes_->installEventFilter(this);
}

void DesignedPaneSizes::Set(int indexWidth, int originalHeight) {
  indexWidth_ = qMax(0, indexWidth);
  originalHeight_ = qMax(0, originalHeight);
  Apply(index_, indexWidth_);
  Apply(panes_, originalHeight_);
}

bool DesignedPaneSizes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == index_) Apply(index_, indexWidth_);
    else if (watched == panes_) Apply(panes_, originalHeight_);
  }
  return false;
}

void DesignedPaneSizes::Apply(QSplitter* splitter, int size) {
  // The other side takes what is left (at least a pixel, as before a window
  // is laid out); its stretch factor makes it the one that follows the window.
  const int whole = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
  const QList<int> now = splitter->sizes();
  if (now.size() == 2 && now[0] == size) return;
  splitter->setSizes({size, qMax(1, whole - splitter->handleWidth() - size)});
}
