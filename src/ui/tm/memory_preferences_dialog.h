// Preferences > Translation memory...: the folders of LNG pairs the memory
// is filled from (adding reads their pairs, removing takes their units
// out), TMX files in and out, and how many units each language holds.
#pragma once

#include <QDialog>

class Dialogs;
class MemoryFeature;
struct MemoryParts;
class QLabel;
class QListWidget;
class QPushButton;

class MemoryPreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  MemoryPreferencesDialog(MemoryFeature& feature, Dialogs& dialogs);
  void Start();
  QListWidget* Folders() const { return folders_; }
  QListWidget* Counts() const { return counts_; }

 signals:
  void refreshed();  // the lists show the memory as it is now

 private:
  void Relabel();
  void Refresh();
  void Report(const std::string& utf8);
  void AddFolder();
  void RemoveFolder();
  void ImportTmx();
  void ExportTmx();
  std::string AskLanguage(const std::string& question);

  MemoryFeature& feature_;
  Dialogs& dialogs_;
  const MemoryParts& parts_;
  QLabel *foldersLabel_ = nullptr, *countsLabel_ = nullptr, *report_ = nullptr;
  QListWidget *folders_ = nullptr, *counts_ = nullptr;
  QPushButton *add_ = nullptr, *remove_ = nullptr, *import_ = nullptr, *export_ = nullptr, *close_ = nullptr;
};
