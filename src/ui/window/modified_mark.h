// The window title's mark for unsaved changes: a "*" in front of the title
// as the desktop shows it. The widget's own title (windowTitle()) stays as
// it is, since the language engine takes the product's name apart from it.
#pragma once

#include <QObject>

class QWidget;

class ModifiedMark : public QObject {
  Q_OBJECT

 public:
  explicit ModifiedMark(QWidget* window);
  void Set(bool modified);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QWidget* window_;
  bool modified_ = false;
};
