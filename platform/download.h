#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

class LongWorkControl;

// What a reply is expected to be; it sets the reply's size limit (Download/MaxPictureMiB, 64,
// and Download/MaxTextMiB, 16).
enum class ReplyKind { Text, Picture };

// How one download ended. The download functions never raise: every failure, memory running out
// included, is a result.
struct DownloadResult {
    // 0 on success; otherwise libcurl's code, the HTTP status (400 or more), or one of
    // kDownloadCancelled, kDownloadTooLarge, kCannotWriteFile, kDownloadRaised.
    int result = -1;
    QString host;    // the host asked, as a message names it ("mapas.example.org:8080")
    QString reason;  // why it failed, in Portuguese ("sem resposta", "erro HTTP 500", ...)
    bool Ok() const { return result == 0; }
    bool Cancelled() const;
    // An error was raised below the download (memory running out, a substituted function that
    // raises) instead of a failure being returned; the windows tell the user so.
    bool Raised() const;
    // It failed although the server answered: an HTTP error status, or a reply over the limit.
    bool ServerAnswered() const;
};

inline constexpr int kDownloadCancelled = 1002;
inline constexpr int kDownloadTooLarge = 1003;
inline constexpr int kCannotWriteFile = 1000;
inline constexpr int kDownloadRaised = 1004;

// "host: reason", the line a message gives for a failed download.
QString FailureLine(const DownloadResult& result);

// Downloads url into the file at windowsPath as long work: the window thread waits in its event
// loop, a progress window with "Cancelar" shows after half a second. Only http and https (also
// after redirects, at most 5); a blank in the address goes out as %20 and nothing else is
// changed; a status of 400 or more is a failure. The file is replaced only on success: a failed
// or cancelled download leaves the previous file in place. Limits from the settings:
// Download/ConnectTimeoutSeconds (15), Download/StallTimeoutSeconds (30),
// Download/TotalTimeoutSeconds (60) and the size limit of `kind`.
DownloadResult Download(const QString& url, const QString& windowsPath,
                        ReplyKind kind = ReplyKind::Text);

// As Download, giving only the result code (0 on success).
int DownloadToFile(const QString& url, const QString& windowsPath,
                   ReplyKind kind = ReplyKind::Text);

// Downloads every address side by side as one long work and returns when all of them have
// ended, each reply kept in memory, in the order of `urls`. Besides each reply's own limit, the
// replies together may hold at most Download/MaxRefreshMiB (192); the transfer that crosses it
// fails as too large. A substituted download function (SetDownloadFunction) is called for each
// address in turn instead.
struct DownloadReply : DownloadResult {
    QByteArray body;
};
std::vector<DownloadReply> DownloadAll(const QStringList& urls,
                                       ReplyKind kind = ReplyKind::Picture);
// As DownloadAll, called from the job of a long work already running (RunLongWork): the
// transfers run on the job's thread, and the "Cancelar" of that work ends them. What the caller
// does with the replies then stays in the same work, under the same progress window.
std::vector<DownloadReply> DownloadAll(const QStringList& urls, ReplyKind kind,
                                       LongWorkControl& control);

// Replaces the function behind the downloads (an empty function: back to the real one). The
// substitute runs on the calling thread; one that raises gives a kDownloadRaised result.
void SetDownloadFunction(std::function<int(const QString& url, const QString& windowsPath)> f);

// There is no download cache to remove an address from; kept so callers read as written.
void DeleteUrlCacheEntry(const QString& url);

}  // namespace platform
