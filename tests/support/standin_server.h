#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

// A small HTTP server on 127.0.0.1 at an ephemeral port, answering in its own thread from a map
// of fixtures, for tests of downloads and remote windows. It records the raw request line of
// every request (so a test sees exactly what went out: "%20", "&&").
class StandInServer final {
  public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        QList<QPair<QByteArray, QByteArray>> headers;  // extra ones, e.g. Location
    };

    enum class Mode {
        Normal,          // the fixture of the path, or 404 when there is none
        NotFound404,     // every request
        Error500,        // every request
        EmptyReply,      // the connection is closed without a byte
        Stall,           // a header and one byte, then nothing until the client gives up
        Trickle,         // a picture's header, then 4 bytes a second until the client gives up
        Silent,          // the connection is accepted and the request read, then nothing at all
        Endless,         // 2 GB of body without a length, streamed until the client gives up
        GiantJpeg,       // a 157-byte JPEG whose header claims 8208 x 4096 pixels
        ExceptionFlood,  // a WMS exception document holding 4 MB of text
        RedirectToFile,  // a redirect to a file:// address
    };

    // The JPEG of GiantJpeg: a valid header claiming 8208 x 4096 and a few bytes of data.
    static QByteArray GiantJpegBytes();
    // The exception text of ExceptionFlood.
    static QByteArray FloodText();

    StandInServer();  // listening when it returns
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // `target` is the request target: a path ("/lista.txt") or a path with its query; a
    // request with a query is answered by its exact target first, then by its path alone.
    void SetReply(const QString& target, const Reply& reply);
    void SetReply(const QString& target, const QByteArray& body,
                  const QByteArray& contentType = "text/plain");
    void SetMode(Mode mode);
    // Answers every request that no fixture matches (instead of 404): a stand-in program behind
    // the server. It runs on the connection's own thread; connections are served side by side.
    using Handler = std::function<Reply(const QByteArray& target)>;
    void SetHandler(Handler handler);

    quint16 Port() const { return port_; }
    QString BaseUrl() const;                   // "http://127.0.0.1:<port>"
    QString Url(const QString& target) const;  // BaseUrl() + target

    // Raw request lines received so far ("GET /a%20b?x=1&&y=2 HTTP/1.1"), in order; bytes
    // outside ASCII are read as UTF-8.
    QStringList RequestLines() const;

    // A port on 127.0.0.1 where nobody listens (it was free a moment ago).
    static quint16 ClosedPort();

  private:
    void Serve();
    void Answer(int client);
    Reply Lookup(const QByteArray& target) const;

    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    QMap<QByteArray, Reply> replies_;
    Mode mode_ = Mode::Normal;
    QStringList requestLines_;
    Handler handler_;
    std::thread thread_;
    std::vector<std::thread> connections_;
};

}  // namespace support
