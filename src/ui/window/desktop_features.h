// What the desktop program adds around its main window once the first
// frame is on the screen: recovery copies and their offer, the files named
// on the command line, dropped files and the watch on the translation file.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "ui/document/recovery_keeper.h"

class Dialogs;
class FileDrop;
class TForm1;
class TranslationWatch;

struct StartupFiles {
  QString original;     // opened instead of the last file used
  QString translation;  // then opened as the translation
};

class DesktopFeatures : public QObject {
 public:
  DesktopFeatures(TForm1& form, Dialogs& dialogs, std::string recoveryFolder, StartupFiles files = {},
                  RecoveryTimings timings = {});
  ~DesktopFeatures() override;

  // The window was closed the normal way: no recovery copy is left.
  void ClosedCleanly();
  // Null until the first showing has run.
  RecoveryKeeper* Keeper() const { return keeper_; }
  TranslationWatch* Watch() const { return watch_; }

 private:
  bool StartupOpen();
  TForm1& form_;
  Dialogs& dialogs_;
  std::string recoveryFolder_;
  StartupFiles files_;
  RecoveryTimings timings_;
  RecoveryKeeper* keeper_ = nullptr;  // children of the window
  TranslationWatch* watch_ = nullptr;
  FileDrop* drop_ = nullptr;
};
