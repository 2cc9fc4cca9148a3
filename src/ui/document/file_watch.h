// Notices, when the window becomes active, that the translation file was
// changed or deleted by another program. Changed: asks whether to reload
// it (unsaved changes would be lost). Deleted: the translation is marked
// modified, so a save writes it again. Each change is raised once; the
// program's own opens and saves are taken as the new state of the file
// (the document's stamp).
#pragma once

#include <QObject>
#include <QString>

#include "ui/document/text_lookup.h"

class Dialogs;
class QWidget;
class TranslationDocument;

class TranslationWatch : public QObject {
  Q_OBJECT

 public:
  TranslationWatch(QWidget& window, TranslationDocument& document, Dialogs& dialogs, TextLookup text);

  // The check the window's activation runs.
  void Check();

 signals:
  // The user wants the file read again (its unsaved changes dropped).
  void reloadWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DocumentChanged();
  void TakeStamp();
  QWidget& window_;
  TranslationDocument& document_;
  Dialogs& dialogs_;
  TextLookup text_;
  QString file_;  // the file the document's stamp is of; empty: no file yet
  bool stampPending_ = false;
};
