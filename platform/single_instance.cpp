/*
 * Keeps one running copy per user and display by means of a named local socket. AnotherIsRunning
 * first tries to connect as a client. If that works, a copy is already listening: it is sent the
 * show request and the call returns true. Otherwise this copy becomes the server, and
 * AcceptConnections emits ShowRequested for every later copy whose data contains the request. The
 * server name joins the key, the user id and a sanitised display name, so copies of different
 * users or displays never reach each other.
 */
#include "platform/single_instance.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <unistd.h>

namespace platform {

namespace {

// Bounds both the connect and the flush of the request, so a hung copy delays startup by at most
// about two seconds.
constexpr int kConnectMilliseconds = 1000;
const QByteArray kShowRequest = "show\n";

// The display as part of a socket file's name: only letters, digits, ".", "-" and "_".
QString NameSafe(QString text) {
    // Static, so the pattern is compiled only once.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

}  // namespace

QString DisplayName(const QString& platformName, const QString& x11Display,
                    const QString& waylandDisplay) {
    if (platformName == QLatin1String("xcb") && !x11Display.isEmpty()) {
        // host:display.screen; a missing screen is screen 0.
        const qsizetype colon = x11Display.lastIndexOf(u':');
        // The dot is searched for only after the last colon, so a dot in the host part does not
        // count. e.g. ":0" gives ":0.0", while "host.lan:1.2" is kept as it is.
        const bool hasScreen = colon >= 0 && x11Display.indexOf(u'.', colon) > colon;
        return hasScreen ? x11Display : x11Display + QStringLiteral(".0");
    }
    if (platformName.startsWith(QLatin1String("wayland"))) {
        // Applies the default socket name when WAYLAND_DISPLAY is unset.
        return waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
    }
    return platformName;
}

QString CurrentDisplayName() {
    return DisplayName(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"),
                       qEnvironmentVariable("WAYLAND_DISPLAY"));
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : SingleInstance(key, CurrentDisplayName(), parent) {}

SingleInstance::SingleInstance(const QString& key, const QString& display, QObject* parent)
    : QObject(parent),
      serverName_(key + u'-' + QString::number(getuid()) + u'-' + NameSafe(display)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AnotherIsRunning() {
    // A copy that already listens answers false without connecting to itself.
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
    // Limits the socket to the user who created it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        return false;  // running without the guard is better than not running
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    return false;
}

void SingleInstance::AcceptConnections() {
    // A single newConnection signal may stand for several pending clients, so the loop drains all
    // of them.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Each socket is deleted once its peer disconnects, rather than living as long as the
        // server.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(kShowRequest)) {
                emit ShowRequested();
            }
        });
        // Bytes that arrived before readyRead was connected would never trigger it, so they are
        // checked here.
        if (socket->bytesAvailable() > 0 && socket->readAll().contains(kShowRequest)) {
            emit ShowRequested();
        }
    }
}

}  // namespace platform
