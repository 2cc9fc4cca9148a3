/*
 * Catches file drags on the window and on each Scintilla pane's viewport through one event filter,
 * before the panes can take the drop as text. Drag enter and move are accepted whenever the drag
 * carries a local file. On the drop itself, the widget under the drop decides whether the file
 * opens as the translation or as the original. The matching signal is sent from a zero-delay timer
 * once the drop has finished.
 */
#include "ui/document/file_drop.h"

#include <Qsci/qsciscintilla.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "ui/document/original_document.h"

// Only the first local URL counts and remote ones are skipped; an empty answer makes the filter
// leave the event alone.
QString DroppedFile(const QDropEvent& event) {
  const QMimeData* data = event.mimeData();
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

FileDrop::FileDrop(QWidget& window, QWidget* translationArea, const OriginalDocument& original)
    : QObject(&window), window_(window), translationArea_(translationArea), original_(original) {
  window_.setAcceptDrops(true);
  Watch(&window_);
  // The panes take drops of text themselves; files are caught before them.
  for (QsciScintilla* pane : window_.findChildren<QsciScintilla*>()) Watch(pane->viewport());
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
    // A drop caught on the window itself is traced to the child under the drop point, so that it
    // can still be matched against the translation area.
    if (widget == &window_) widget = window_.childAt(drop->position().toPoint());
    const bool onTranslation = widget && translationArea_ &&
                               (widget == translationArea_ || translationArea_->isAncestorOf(widget));
    // After the drop has finished: the commands may ask questions.
    QTimer::singleShot(0, this, [this, file, onTranslation] { Open(file, onTranslation); });
  }
  return true;
}

void FileDrop::Open(const QString& file, bool asTranslation) {
  if (asTranslation && !original_.Name().isEmpty()) emit openTranslation(file);
  else emit openOriginal(file);
}
