#include "platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace platform {

namespace {

constexpr int kConnectMilliseconds = 1000;
const QByteArray kShowRequest = "show\n";

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), serverName_(key + u'-' + QString::number(getuid())) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AnotherIsRunning() {
    if (server_) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(kConnectMilliseconds)) {
        socket.write(kShowRequest);
        socket.waitForBytesWritten(kConnectMilliseconds);
        socket.disconnectFromServer();
        return true;
    }
    // No answer: a socket file left by a copy that crashed is in the way of listening.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        return false;  // running without the guard is better than not running
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    return false;
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(kShowRequest)) {
                emit ShowRequested();
            }
        });
        if (socket->bytesAvailable() > 0 && socket->readAll().contains(kShowRequest)) {
            emit ShowRequested();
        }
    }
}

}  // namespace platform
