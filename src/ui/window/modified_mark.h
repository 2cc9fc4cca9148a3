// The window title as the desktop shows it: a "*" for unsaved changes and
// the files worked on ("pl.txt (en.txt) - ") in front of the product's
// title. The widget's own title (windowTitle()) stays as it is, since the
// language engine takes the product's name apart from it.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

class ModifiedMark : public QObject {
  Q_OBJECT

 public:
  explicit ModifiedMark(QWidget* window);
  void Set(bool modified);
  // The translation's and the original's paths (either may be empty; a
  // translation that is still the original is named once).
  void SetFiles(const QString& translation, const QString& original);
  // The desktop's title as it stands.
  QString Title() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QWidget* window_;
  bool modified_ = false;
  QString files_;
};
