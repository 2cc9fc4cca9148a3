// The main window: the translation workbench.
#pragma once

#include <QMainWindow>

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The design-time caption holds product name, version and revision.
  static constexpr const char* kDesignCaption = "Tralvo,0.5,alpha";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
};
