// A message that one feature puts in a status-bar panel and takes back once
// it no longer holds (the finding is gone, another file is open), unless
// something else has written over it since.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

class StatusNote {
 public:
  explicit StatusNote(QLabel* panel = nullptr) : panel_(panel) {}
  void SetPanel(QLabel* panel) { panel_ = panel; }

  void Show(const QString& text) {
    if (!panel_) return;
    shown_ = text;
    panel_->setText(text);
  }
  void Clear() {
    if (panel_ && !shown_.isEmpty() && panel_->text() == shown_) panel_->clear();
    shown_.clear();
  }
  bool Showing() const { return panel_ && !shown_.isEmpty() && panel_->text() == shown_; }

 private:
  QPointer<QLabel> panel_;
  QString shown_;
};
