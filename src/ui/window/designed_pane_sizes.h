// The left panel's width and the original's height as the settings file
// gives them. They change only when the translator drags a splitter: a
// window too small for them for a while (a dock opened below, a smaller
// window) squeezes the panels, gives them back when there is room, and
// never writes the squeezed size back.
#pragma once

#include <QObject>

class QSplitter;

class DesignedPaneSizes : public QObject {
 public:
  // The first widget of each splitter is the panel sized.
  DesignedPaneSizes(QSplitter* index, QSplitter* panes, QObject* parent);

  void Set(int indexWidth, int originalHeight);
  int IndexWidth() const { return indexWidth_; }
  int OriginalHeight() const { return originalHeight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply(QSplitter* splitter, int size);

  QSplitter* index_;
  QSplitter* panes_;
  int indexWidth_ = 0;
  int originalHeight_ = 0;
};
