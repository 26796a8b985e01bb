/*
 * Runs a loopback HTTP server for tests on a thread of its own. Serve accepts connections and
 * starts one thread per client, and each thread reads a request head and answers it in Answer.
 * What Answer sends depends on the current Mode. In Normal mode a fixed reply is looked up by
 * target, then the handler is tried, then 404 is sent. The other modes stall, trickle, stay
 * silent, stream without end or send hostile bodies. Replies, handler, mode and request lines are
 * shared under one mutex. The destructor sets stopping_ and writes to a pipe to wake every poll,
 * then joins all threads.
 */
#include "support/standin_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

namespace {

// Every wait polls in 100 ms steps, so a loop notices stopping_ or a departed client within about
// that time.
constexpr int kPollMilliseconds = 100;

// Any status not listed gets the generic phrase "Status"; only the number matters to clients.
QByteArray ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Sends until all bytes are out, giving up silently on any error. MSG_NOSIGNAL makes a closed
// client an error return instead of a SIGPIPE.
void SendAll(int socket, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(socket, bytes.constData() + sent,
                               static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += n;
    }
}

// True when the client closed its end (or the socket failed) within `milliseconds`.
bool ClientGone(int client, int milliseconds) {
    pollfd fd = {client, POLLIN, 0};
    if (poll(&fd, 1, milliseconds) <= 0) {
        return false;
    }
    char byte;
    // A readable socket means either data or end of stream. A nonblocking one-byte recv returning
    // 0 or an error means the client is gone; if it read a byte, that byte is dropped and the
    // client counts as still there.
    return recv(client, &byte, 1, MSG_DONTWAIT) <= 0;
}

// Sends `bytes` while the client reads them; false once it went away or `stopping` is set.
bool SendWhileRead(int socket, const QByteArray& bytes, const std::atomic<bool>& stopping) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (stopping) {
            return false;
        }
        pollfd fd = {socket, POLLOUT, 0};
        // Waiting for writability in 100 ms steps means a client that stops reading holds this
        // loop only until stopping_ is checked again.
        if (poll(&fd, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        if (fd.revents & (POLLERR | POLLHUP)) {
            return false;
        }
        const ssize_t n = send(socket, bytes.constData() + sent,
                               static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += n;
    }
    return true;
}

// Builds a 0xFF byte, the marker, a two-byte big-endian length that counts itself, and then the
// payload. For example, a 65-byte payload gets length 67, written as 0x00 0x43.
QByteArray JpegSegment(quint8 marker, const QByteArray& payload) {
    QByteArray segment("\xFF");
    segment += static_cast<char>(marker);
    const int length = static_cast<int>(payload.size()) + 2;
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    return segment + payload;
}

sockaddr_in Loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

// The frame stores 8208 and 4096 as big-endian pairs, so the stated picture is large while the
// whole file stays under 200 bytes.
QByteArray StandInServer::GiantJpegBytes() {
    constexpr int kWidth = 8208;
    constexpr int kHeight = 4096;
    // One grey component; Huffman tables of one one-bit code each (DC difference 0, end of
    // block), so every zero bit pair of the data is a flat block.
    QByteArray huffmanOneCode(16, '\0');
    huffmanOneCode[0] = 1;
    QByteArray jpeg("\xFF\xD8");
    jpeg += JpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    QByteArray frame;
    frame += '\x08';
    frame += static_cast<char>(kHeight >> 8);
    frame += static_cast<char>(kHeight & 0xFF);
    frame += static_cast<char>(kWidth >> 8);
    frame += static_cast<char>(kWidth & 0xFF);
    frame += QByteArray("\x01\x01\x11\x00", 4);
    jpeg += JpegSegment(0xC0, frame);
    jpeg += JpegSegment(0xC4, QByteArray(1, '\x00') + huffmanOneCode + QByteArray(1, '\0'));
    jpeg += JpegSegment(0xC4, QByteArray(1, '\x10') + huffmanOneCode + QByteArray(1, '\0'));
    jpeg += JpegSegment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    jpeg += QByteArray(17, '\0');
    jpeg += QByteArray("\xFF\xD9");
    return jpeg;
}

// 4 MiB of one letter, placed inside the exception report that ExceptionFlood sends.
QByteArray StandInServer::FloodText() {
    return QByteArray(4 * 1024 * 1024, 'x');
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back into
// port_.
StandInServer::StandInServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
        throw std::runtime_error("stand-in server: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    int wake[2];
    // The pipe is never read, so after the destructor's single write it stays readable and every
    // later poll on it returns at once.
    if (pipe2(wake, O_CLOEXEC) != 0) {
        throw std::runtime_error("stand-in server: no pipe");
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // The thread starts last, once the listener, port and pipe it uses are all set.
    thread_ = std::thread([this] { Serve(); });
}

// The serve thread is joined before connections_ is walked, because only that thread adds to the
// vector. Each connection thread sees stopping_ within one poll step and returns, so the joins
// end.
StandInServer::~StandInServer() {
    stopping_ = true;
    const char byte = 'x';
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
    thread_.join();
    for (std::thread& connection : connections_) {
        connection.join();
    }
    close(listener_);
    close(wakeRead_);
    close(wakeWrite_);
}

// Keys are UTF-8 targets; setting a target again replaces its reply.
void StandInServer::SetReply(const QString& target, const Reply& reply) {
    std::lock_guard lock(mutex_);
    replies_[target.toUtf8()] = reply;
}

void StandInServer::SetReply(const QString& target, const QByteArray& body,
                             const QByteArray& contentType) {
    Reply reply;
    reply.body = body;
    reply.contentType = contentType;
    SetReply(target, reply);
}

void StandInServer::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void StandInServer::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

QString StandInServer::BaseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString StandInServer::Url(const QString& target) const {
    return BaseUrl() + target;
}

QStringList StandInServer::RequestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

// Returns a port the kernel just assigned to a socket that is closed again before returning, so
// nothing listens there unless another socket takes it.
quint16 StandInServer::ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// A wake from the pipe alone, or a timeout, leaves the listener without POLLIN, so the loop goes
// round and checks stopping_. Each client gets a thread that closes the socket after Answer,
// whatever mode returned early.
void StandInServer::Serve() {
    while (!stopping_) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(fds, 2, kPollMilliseconds) <= 0 || !(fds[0].revents & POLLIN)) {
            continue;
        }
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            connections_.emplace_back([this, client] {
                Answer(client);
                close(client);
            });
        }
    }
}

// An exact target match comes first, then the target without its query part, so a reply set for a
// path answers any query on it. The handler is copied under the lock and called outside it, so a
// slow handler such as a mapserv run does not block SetReply, RequestLines or other connections.
StandInServer::Reply StandInServer::Lookup(const QByteArray& target) const {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto found = replies_.constFind(target);
        if (found == replies_.constEnd()) {
            found = replies_.constFind(target.left(target.indexOf('?')));
        }
        if (found != replies_.constEnd()) {
            return *found;
        }
        handler = handler_;
    }
    if (handler) {
        return handler(target);
    }
    Reply missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

// Each request line is recorded before the mode is applied, so tests see requests even when the
// reply is empty or never finishes.
void StandInServer::Answer(int client) {
    // Read the request head (the programs send GET requests without a body).
    QByteArray head;
    while (!head.contains("\r\n\r\n") && !stopping_) {
        pollfd fds[2] = {{client, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // POLLHUP counts as readable, so a client that closed early ends the loop through recv
        // returning 0.
        if (poll(fds, 2, kPollMilliseconds) <= 0 || !(fds[0].revents & (POLLIN | POLLHUP))) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        head.append(buffer, n);
    }
    const qsizetype lineEnd = head.indexOf("\r\n");
    const QByteArray requestLine = lineEnd < 0 ? head : head.left(lineEnd);
    Mode mode;
    {
        std::lock_guard lock(mutex_);
        requestLines_.append(QString::fromUtf8(requestLine));
        mode = mode_;
    }
    const QList<QByteArray> parts = requestLine.split(' ');
    // The target is the second word of the request line, e.g. "/wms?x" from "GET /wms?x HTTP/1.1";
    // a line with no blank gives "/".
    const QByteArray target = parts.size() > 1 ? parts[1] : QByteArray("/");

    Reply reply;
    switch (mode) {
        // Returns without sending anything, so the client sees the connection closed with no
        // answer.
        case Mode::EmptyReply:
            return;
        case Mode::NotFound404:
            reply.status = 404;
            reply.body = "not found";
            break;
        case Mode::Error500:
            reply.status = 500;
            reply.body = "server error";
            break;
        case Mode::Stall: {
            SendAll(client,
                    "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nContent-Type: "
                    "text/plain\r\n\r\ns");
            // Hold the connection until the client gives up or the server stops.
            while (!stopping_) {
                pollfd fds[2] = {{client, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
                if (poll(fds, 2, kPollMilliseconds) > 0 && (fds[0].revents & (POLLIN | POLLHUP))) {
                    char byte;
                    if (recv(client, &byte, 1, 0) <= 0) {
                        break;
                    }
                }
            }
            return;
        }
        // The header promises 100000 bytes, but only four come at a time, about one second apart.
        case Mode::Trickle: {
            SendAll(client,
                    "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nContent-Type: "
                    "image/jpeg\r\n\r\n");
            // Four bytes, then a second of waiting, until the client gives up.
            while (!stopping_ && SendWhileRead(client, "\xFF\xD8\xFF\xE0", stopping_)) {
                bool gone = false;
                // Ten checks of 100 ms make up the one-second pause between groups.
                for (int i = 0; i < 1000 / kPollMilliseconds && !gone && !stopping_; ++i) {
                    gone = ClientGone(client, kPollMilliseconds);
                }
                if (gone) {
                    break;
                }
            }
            return;
        }
        // Sends nothing at all and keeps the connection open until the client closes it.
        case Mode::Silent:
            while (!stopping_ && !ClientGone(client, kPollMilliseconds)) {
            }
            return;
        case Mode::Endless: {
            // No length: the body ends when the connection closes, which it does only after
            // 2 GB. The same small block goes out again and again, so nothing is held here.
            SendAll(client,
                    "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n\r\n");
            const QByteArray block(64 * 1024, 'j');
            constexpr qint64 kTotal = 2048ll * 1024 * 1024;
            // 64 KiB blocks up to 2 GiB means 32768 sends unless the client leaves or the server
            // stops.
            for (qint64 sent = 0; sent < kTotal; sent += block.size()) {
                if (!SendWhileRead(client, block, stopping_)) {
                    break;
                }
            }
            return;
        }
        case Mode::GiantJpeg:
            reply.body = GiantJpegBytes();
            reply.contentType = "image/jpeg";
            break;
        case Mode::ExceptionFlood:
            reply.body =
                "<?xml version='1.0'?><ServiceExceptionReport version=\"1.1.1\">"
                "<ServiceException>" +
                FloodText() + "</ServiceException></ServiceExceptionReport>";
            reply.contentType = "application/vnd.ogc.se_xml";
            break;
        case Mode::RedirectToFile:
            reply.status = 302;
            reply.headers = {{"Location", "file:///etc/passwd"}};
            break;
        case Mode::Normal:
            reply = Lookup(target);
            break;
    }
    // Only modes that break out of the switch get here. The status line, type and exact
    // Content-Length are built from the reply, and any extra headers follow.
    QByteArray response =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) + "\r\n";
    response += "Content-Type: " + reply.contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        response += name + ": " + value + "\r\n";
    }
    // Each connection serves one request and is then closed by its thread, which Connection: close
    // tells the client.
    response += "Connection: close\r\n\r\n";
    response += reply.body;
    SendAll(client, response);
}

}  // namespace support
