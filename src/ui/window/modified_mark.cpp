#include "ui/window/modified_mark.h"

#include <QEvent>
#include <QFileInfo>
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

void ModifiedMark::SetFiles(const QString& translation, const QString& original) {
  // File names only: the full paths are in the panes' name labels. A
  // placeholder name ("*New Translation") is shown without its star.
  const auto name = [](const QString& path) {
    return path.startsWith(QLatin1Char('*')) ? path.mid(1) : QFileInfo(path).fileName();
  };
  if (translation.isEmpty() || translation == original) files_ = name(original);
  else if (original.isEmpty()) files_ = name(translation);
  else files_ = name(translation) + QStringLiteral(" (") + name(original) + QStringLiteral(")");
  Apply();
}

QString ModifiedMark::Title() const {
  return (modified_ ? QStringLiteral("*") : QString()) + (files_.isEmpty() ? QString() : files_ + QStringLiteral(" - ")) +
         window_->windowTitle();
}

void ModifiedMark::Apply() {
  // Qt's own windowModified flag would need a "[*]" in windowTitle(); the
  // mark and the names go to the desktop's copy of the title instead.
  if (QWindow* handle = window_->windowHandle()) handle->setTitle(Title());
}
