// One window per user: a second start (a file opened from the file
// manager) hands its files to the copy already running and ends, instead
// of a second window that shares the same settings file. The files travel
// over a local socket named per user.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The socket's name for this user.
  static QString NameForThisUser();
  // Gives files (absolute paths, maybe none) to the copy listening under
  // name; true once it has taken them. Blocks for at most timeoutMs: call
  // before any window exists.
  static bool HandOver(const QString& name, const QStringList& files, int timeoutMs = 2000);

  explicit SingleInstance(QString name, QObject* parent = nullptr);
  // Listens for other starts (a name left behind by a copy that crashed is
  // taken over); false when it cannot.
  bool Listen();

 signals:
  // Another start handed these files over (none: it only asked to be shown).
  void filesArrived(const QStringList& files);

 private:
  QString name_;
  QLocalServer* server_ = nullptr;
};
