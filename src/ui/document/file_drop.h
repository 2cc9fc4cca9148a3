// Files dropped on the window are opened through the menu's commands (the
// save question included): on the translation pane as the translation,
// anywhere else as the original. Without an original there is no
// translation to replace, so a file dropped on the pane opens as the original.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QDropEvent;
class QWidget;
class TForm1;

class FileDrop : public QObject {
 public:
  // translationArea: the widget (with its children) that takes the translation.
  FileDrop(TForm1& form, QWidget* translationArea);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QWidget* widget);
  void Open(const QString& file, bool asTranslation);
  TForm1& form_;
  QPointer<QWidget> translationArea_;
};

// The first local file of a drag, or an empty string.
QString DroppedFile(const QDropEvent& event);
