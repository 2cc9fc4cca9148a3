#include "ui/window/modified_mark.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

ModifiedMark::ModifiedMark(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
}

void ModifiedMark::Set(bool modified) {
  modified_ = modified;
  Apply();
}

bool ModifiedMark::eventFilter(QObject* watched, QEvent* event) {
  // A new title, or a native window made afresh, shows the title without
  // the mark: put it back.
  if (watched == window_ && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show ||
                             event->type() == QEvent::WinIdChange))
    Apply();
  return false;
}

void ModifiedMark::Apply() {
  // Qt's own windowModified flag would need a "[*]" in windowTitle(); the
  // mark goes to the desktop's copy of the title instead.
  if (QWindow* handle = window_->windowHandle())
    handle->setTitle(modified_ ? QStringLiteral("*") + window_->windowTitle() : window_->windowTitle());
}
