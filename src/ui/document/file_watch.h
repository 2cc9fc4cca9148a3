// Notices, when the window becomes active, that the translation file was
// changed or deleted by another program. Changed: asks whether to reload
// it (unsaved changes would be lost). Deleted: the translation is marked
// modified, so a save writes it again. Each change is raised once; the
// program's own opens and saves are taken as the new state of the file.
#pragma once

#include <QObject>
#include <QString>

#include "io/file_stamp.h"

class Dialogs;
class TForm1;

class TranslationWatch : public QObject {
 public:
  TranslationWatch(TForm1& form, Dialogs& dialogs);

  // The check the window's activation runs.
  void Check();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DocumentChanged();
  void TakeStamp();
  TForm1& form_;
  Dialogs& dialogs_;
  QString file_;  // empty: the translation has no file yet
  tralvo::FileStamp known_;
  bool stampPending_ = false;
};
