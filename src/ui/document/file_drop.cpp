#include "ui/document/file_drop.h"

#include <Qsci/qsciscintilla.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "ui/window/main_window.h"

QString DroppedFile(const QDropEvent& event) {
  const QMimeData* data = event.mimeData();
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

FileDrop::FileDrop(TForm1& form, QWidget* translationArea)
    : QObject(&form), form_(form), translationArea_(translationArea) {
  form_.setAcceptDrops(true);
  Watch(&form_);
  // The panes take drops of text themselves; files are caught before them.
  for (QsciScintilla* pane : form_.findChildren<QsciScintilla*>()) Watch(pane->viewport());
}

void FileDrop::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const QString file = DroppedFile(*drop);
  if (file.isEmpty()) return false;  // text and the like: the widget's own business
  drop->acceptProposedAction();
  if (type == QEvent::Drop) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == &form_) widget = form_.childAt(drop->position().toPoint());
    const bool onTranslation = widget && translationArea_ &&
                               (widget == translationArea_ || translationArea_->isAncestorOf(widget));
    // After the drop has finished: the commands may ask questions.
    QTimer::singleShot(0, this, [this, file, onTranslation] { Open(file, onTranslation); });
  }
  return true;
}

void FileDrop::Open(const QString& file, bool asTranslation) {
  if (asTranslation && !form_.OriginalName().isEmpty()) form_.OpenTranslationFile(file);
  else form_.Open1Click(file);
}
