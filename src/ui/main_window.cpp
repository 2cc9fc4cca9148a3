#include "main_window.h"

#include <QShowEvent>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(kDesignCaption);
  resize(530, 352);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Until the about box splits the design-time caption, do it here.
  setWindowTitle("Tralvo v0.5 alpha - Public Release");
}
