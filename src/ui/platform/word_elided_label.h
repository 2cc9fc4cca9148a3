// A one-line label that, when its text does not fit, shows the whole words
// that do and "…" rather than a word cut in half; text() keeps the whole
// text, and the tooltip shows it. It can be made as narrow as the layout
// needs.
#pragma once

#include <QLabel>

class WordElidedLabel : public QLabel {
 public:
  explicit WordElidedLabel(QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  // The text as drawn in `width` pixels.
  QString Shown(int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
