// Files dropped on the window are opened through the menu's commands (the
// save question included): on the translation pane as the translation,
// anywhere else as the original. Without an original there is no
// translation to replace, so a file dropped on the pane opens as the original.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class OriginalDocument;
class QDropEvent;
class QWidget;

class FileDrop : public QObject {
  Q_OBJECT

 public:
  // window: where files may be dropped (its text panes included);
  // translationArea: the widget (with its children) that takes the translation.
  FileDrop(QWidget& window, QWidget* translationArea, const OriginalDocument& original);

 signals:
  // After the drop has finished (the commands may ask questions).
  void openOriginal(const QString& file);
  void openTranslation(const QString& file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QWidget* widget);
  void Open(const QString& file, bool asTranslation);
  QWidget& window_;
  QPointer<QWidget> translationArea_;
  const OriginalDocument& original_;
};

// The first local file of a drag, or an empty string.
QString DroppedFile(const QDropEvent& event);
