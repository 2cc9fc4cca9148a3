#include "ui/platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

#include <memory>

namespace {

// One path a line, UTF-8, and an empty line at the end; the listener
// answers "ok" once it has them.
constexpr char kEnd[] = "\n";
constexpr char kTaken[] = "ok\n";

}  // namespace

QString SingleInstance::NameForThisUser() { return QStringLiteral("tralvo-%1").arg(getuid()); }

bool SingleInstance::HandOver(const QString& name, const QStringList& files, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray message;
  for (const QString& file : files) message += file.toUtf8() + '\n';
  message += kEnd;
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs)) answer += socket.readAll();
  return answer == kTaken;
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

bool SingleInstance::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // Nobody answered under the name (HandOver failed first): a copy that
    // ended without cleaning up left it.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      auto got = std::make_shared<QByteArray>();
      connect(socket, &QLocalSocket::readyRead, this, [this, socket, got] {
        *got += socket->readAll();
        // The message ends with an empty line: "\n" alone, or "\n\n".
        if (!(*got == "\n" || got->endsWith("\n\n"))) return;
        QStringList files;
        for (const QByteArray& line : got->split('\n'))
          if (!line.isEmpty()) files << QString::fromUtf8(line);
        got->clear();
        socket->write(kTaken);
        socket->flush();
        emit filesArrived(files);
      });
    }
  });
  return true;
}
