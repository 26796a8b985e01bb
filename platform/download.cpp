/*
 * Fetches addresses with libcurl, either one into a file or several into memory, unless a function
 * set by SetDownloadFunction takes their place. Each address becomes a Transfer that owns its easy
 * handle and collects bytes through WriteReply, which enforces the per-reply limit and, for
 * DownloadAll, a running total shared by all transfers of the call. PerformAll drives the
 * transfers through one multi handle, reports progress and lets Progress check for cancellation;
 * Conclude then turns each libcurl code into a result and a Portuguese reason. Each public entry
 * point catches exceptions, so failures come back as results.
 */
#include "platform/download.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <new>

#include "platform/file_writer.h"
#include "platform/long_work.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace platform {

namespace {

// The result when curl_easy_init gives no handle; it sits between kCannotWriteFile (1000) and
// kDownloadCancelled (1002), clear of any HTTP status.
constexpr int kCannotStartCurl = 1001;
constexpr long kMaxRedirects = 5;
constexpr qint64 kMiB = 1024 * 1024;

// A function-local static, so it exists before any caller touches it; while it is empty the real
// libcurl path is used.
std::function<int(const QString&, const QString&)>& DownloadFunction() {
    static std::function<int(const QString&, const QString&)> function;
    return function;
}

// curl_global_init runs once per process, at the first download, through the thread-safe
// initialisation of a local static.
void InitialiseCurlOnce() {
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// A value that is not a number, or is zero or negative, gives the fallback: a setting of "0" for
// the stall time gives 30.
long SettingNumber(const char* key, long fallback) {
    bool ok = false;
    const long value =
        Setting(QString::fromLatin1(key), QVariant::fromValue(fallback)).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// The limits of one download, read from the settings before it starts (each read opens the
// settings afresh, so a job's thread may read them too).
struct Limits {
    long connectSeconds = SettingNumber("Download/ConnectTimeoutSeconds", 15);
    long stallSeconds = SettingNumber("Download/StallTimeoutSeconds", 30);
    long totalSeconds = SettingNumber("Download/TotalTimeoutSeconds", 60);
    qint64 replyBytes = 0;
    // With the default 192 this is 192 × 1048576 = 201326592 bytes, checked against the total
    // shared by every transfer of one DownloadAll.
    qint64 refreshBytes = SettingNumber("Download/MaxRefreshMiB", 192) * kMiB;

    explicit Limits(ReplyKind kind)
        : replyBytes(kind == ReplyKind::Picture ? SettingNumber("Download/MaxPictureMiB", 64) * kMiB
                                                : SettingNumber("Download/MaxTextMiB", 16) * kMiB) {
    }
};

// Whole mebibytes, rounded down: 16777216 bytes gives "16 MiB", and 17000000 bytes gives "16 MiB"
// too.
QString MiBText(qint64 bytes) {
    return QStringLiteral("%1 MiB").arg(bytes / kMiB);
}

QString HostOf(const QString& url) {
    const QUrl address(url);
    if (address.host().isEmpty()) {
        return url.left(80);
    }
    return address.port() > 0 ? QStringLiteral("%1:%2").arg(address.host()).arg(address.port())
                              : address.host();
}

// Only blanks are escaped; every other character goes to libcurl unchanged, which
// CURLOPT_PATH_AS_IS then keeps as it is.
QByteArray AddressBytes(const QString& url) {
    QString address = url;
    address.replace(u' ', QStringLiteral("%20"));
    return address.toUtf8();
}

// One transfer: its handle, the address it keeps alive, where its bytes go and why it stopped.
struct Transfer {
    // Null when curl_easy_init failed; every later step checks it before using the handle.
    std::unique_ptr<CURL, CurlDeleter> easy;
    QByteArray address;
    QByteArray body;             // the reply, when kept in memory
    FileWriter* file = nullptr;  // the reply's file, when written to one
    const Limits* limits = nullptr;
    qint64* refreshTotal = nullptr;  // bytes of every transfer of the same DownloadAll
    const LongWorkControl* control = nullptr;
    // Bytes accepted for this transfer alone; PerformAll sums these over all transfers for the
    // progress display.
    qint64 received = 0;
    bool tooLarge = false;
    bool overRefresh = false;
    bool writeFailed = false;
    DownloadResult outcome;
};

// libcurl calls this with each chunk; returning anything but size*count makes it stop with
// CURLE_WRITE_ERROR, which Conclude explains from the flag set here. Example: with a 16 MiB limit
// (16777216) and 16777000 bytes received, a 1000-byte chunk sets tooLarge and is dropped.
size_t WriteReply(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const auto bytes = static_cast<qint64>(size * count);
    if (transfer->received + bytes > transfer->limits->replyBytes) {
        transfer->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    // Only DownloadAll transfers share a total. A chunk refused by it is counted nowhere; all
    // transfers of one call run in one multi loop on one thread, so the counter needs no lock.
    if (transfer->refreshTotal != nullptr) {
        if (*transfer->refreshTotal + bytes > transfer->limits->refreshBytes) {
            transfer->overRefresh = true;
            return 0;
        }
        *transfer->refreshTotal += bytes;
    }
    transfer->received += bytes;
    if (transfer->file != nullptr) {
        // A failed write leaves both size flags clear, so Conclude reports it as kCannotWriteFile.
        if (!transfer->file->Write(data, bytes)) {
            transfer->writeFailed = true;
            return 0;
        }
    } else {
        // Nothing may raise through libcurl: a reply that cannot be held ends as too large.
        try {
            transfer->body.append(data, bytes);
        } catch (const std::bad_alloc&) {
            transfer->tooLarge = true;
            return 0;
        }
    }
    return size * count;
}

// A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which Conclude reports as
// cancelled; the byte counts are unused because WriteReply counts the bytes itself.
int Progress(void* userData, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(userData);
    (void)total;
    (void)now;
    return transfer->control != nullptr && transfer->control->Cancelled() ? 1 : 0;
}

// What every transfer shares: http and https only (redirects too, at most 5), the address sent
// as built, the limits of the settings, and a check for "Cancelar" several times a second.
void ConfigureTransfer(Transfer& transfer) {
    CURL* handle = transfer.easy.get();
    const Limits& limits = *transfer.limits;
    curl_easy_setopt(handle, CURLOPT_URL, transfer.address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);  // "/../" and the like go out as built
    // Keeps libcurl from using signals for its timeouts, as a transfer may run on a job's thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Quintara");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, limits.totalSeconds);
    // A reply that sends less than one byte a second for the stall time is given up.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    // Lets libcurl refuse a reply whose announced size already exceeds the limit, before any byte
    // is written; WriteReply still catches replies that announce no size.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.replyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // PerformAll reads this back to find the Transfer behind the easy handle that a
    // finished-transfer message names.
    curl_easy_setopt(handle, CURLOPT_PRIVATE, &transfer);
}

// Tells the timeouts apart by timing: no connect time means the connection never came up; a total
// within half a second of the total limit means the overall timeout; otherwise it was the stall
// limit, split by whether any header or body byte arrived. Example: with 15/30/60, a transfer that
// connected, got 500 bytes and ended at 31.2 s gives "a resposta parou por 30 s".
QString TimeOutReason(const Transfer& transfer) {
    const Limits& limits = *transfer.limits;
    curl_off_t headerBytes = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_HEADER_SIZE, &headerBytes);
    double connectTime = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONNECT_TIME, &connectTime);
    if (connectTime <= 0) {
        return QStringLiteral("sem resposta (conexão não aceita em %1 s)")
            .arg(limits.connectSeconds);
    }
    double totalTime = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_TOTAL_TIME, &totalTime);
    if (totalTime + 0.5 >= static_cast<double>(limits.totalSeconds)) {
        return QStringLiteral("resposta não terminou em %1 s").arg(limits.totalSeconds);
    }
    if (headerBytes == 0 && transfer.received == 0) {
        return QStringLiteral("sem resposta em %1 s").arg(limits.stallSeconds);
    }
    return QStringLiteral("a resposta parou por %1 s").arg(limits.stallSeconds);
}

// The outcome of a finished transfer, with its reason in the words a message gives.
void Conclude(Transfer& transfer, CURLcode code) {
    DownloadResult& outcome = transfer.outcome;
    const Limits& limits = *transfer.limits;
    // The libcurl code is the default result; only an HTTP error status or one of this file's
    // codes replaces it, so a timeout keeps CURLE_OPERATION_TIMEDOUT as its result.
    outcome.result = static_cast<int>(code);
    switch (code) {
        case CURLE_OK: {
            long status = 0;
            curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
            // A completed HTTP reply is CURLE_OK whatever its status, so the status is checked
            // here: a 404 becomes result 404 with "erro HTTP 404"; 200 leaves result 0 and no
            // reason.
            if (status >= 400) {
                outcome.result = static_cast<int>(status);
                outcome.reason = QStringLiteral("erro HTTP %1").arg(status);
            }
            return;
        }
        case CURLE_ABORTED_BY_CALLBACK:
            outcome.result = kDownloadCancelled;
            outcome.reason = QStringLiteral("cancelado");
            return;
        // Raised by libcurl itself when the announced size is over CURLOPT_MAXFILESIZE_LARGE.
        case CURLE_FILESIZE_EXCEEDED:
            outcome.result = kDownloadTooLarge;
            outcome.reason =
                QStringLiteral("resposta maior que %1").arg(MiBText(limits.replyBytes));
            return;
        case CURLE_WRITE_ERROR:
            // Here WriteReply refused a chunk; its flags tell which limit did so, and with neither
            // set the file write failed.
            if (transfer.tooLarge || transfer.overRefresh) {
                outcome.result = kDownloadTooLarge;
                outcome.reason =
                    transfer.tooLarge
                        ? QStringLiteral("resposta maior que %1").arg(MiBText(limits.replyBytes))
                        : QStringLiteral("as respostas juntas passam de %1")
                              .arg(MiBText(limits.refreshBytes));
            } else {
                outcome.result = kCannotWriteFile;
                outcome.reason = QStringLiteral("não foi possível gravar a resposta");
            }
            return;
        case CURLE_OPERATION_TIMEDOUT:
            outcome.reason = TimeOutReason(transfer);
            return;
        case CURLE_COULDNT_CONNECT:
            outcome.reason = QStringLiteral("conexão recusada");
            return;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            outcome.reason = QStringLiteral("servidor não encontrado");
            return;
        case CURLE_TOO_MANY_REDIRECTS:
            outcome.reason =
                QStringLiteral("redirecionamentos demais (mais de %1)").arg(kMaxRedirects);
            return;
        case CURLE_UNSUPPORTED_PROTOCOL:
            outcome.reason = QStringLiteral("endereço não permitido (só http e https)");
            return;
        case CURLE_GOT_NOTHING:
            outcome.reason = QStringLiteral("o servidor fechou a conexão sem resposta");
            return;
        case CURLE_URL_MALFORMAT:
            outcome.reason = QStringLiteral("endereço inválido");
            return;
        default:
            outcome.reason = QStringLiteral("falha na transferência (%1)")
                                 .arg(QString::fromUtf8(curl_easy_strerror(code)));
            return;
    }
}

// Each Transfer lives on the heap, so the pointers given to libcurl (write data, progress data,
// private) stay valid while the vector holding it grows. When curl_easy_init fails, the transfer
// keeps kCannotStartCurl and PerformAll skips it.
std::unique_ptr<Transfer> NewTransfer(const QString& url, const Limits& limits) {
    auto transfer = std::make_unique<Transfer>();
    transfer->address = AddressBytes(url);
    transfer->limits = &limits;
    transfer->outcome.host = HostOf(url);
    transfer->easy.reset(curl_easy_init());
    if (transfer->easy) {
        ConfigureTransfer(*transfer);
    } else {
        transfer->outcome.result = kCannotStartCurl;
        transfer->outcome.reason = QStringLiteral("não foi possível iniciar a transferência");
    }
    return transfer;
}

// Each host is named once, in order of first appearance: three addresses on a and one on b give
// "Transferindo dados de a, b".
QString WorkText(const QStringList& urls) {
    QStringList hosts;
    for (const QString& url : urls) {
        const QString host = HostOf(url);
        if (!hosts.contains(host)) {
            hosts << host;
        }
    }
    return QStringLiteral("Transferindo dados de %1").arg(hosts.join(QStringLiteral(", ")));
}

// Runs every transfer side by side until all have ended or the user cancels.
void PerformAll(std::vector<std::unique_ptr<Transfer>>& transfers, LongWorkControl& control) {
    // If no multi handle can be made, nothing runs and each transfer keeps the result its caller
    // preset.
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi) {
        return;
    }
    for (auto& transfer : transfers) {
        if (transfer->easy) {
            // Only transfers with a handle join; the control pointer lets Progress see "Cancelar".
            transfer->control = &control;
            curl_multi_add_handle(multi.get(), transfer->easy.get());
        }
    }
    int running = 0;
    // Each pass lets libcurl advance every transfer and reports the summed bytes; it then waits at
    // most 200 ms for activity, so progress and cancellation are checked often even when no data
    // comes.
    do {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            break;
        }
        qint64 received = 0;
        for (const auto& transfer : transfers) {
            received += transfer->received;
        }
        control.SetProgress(received, 0);
        if (running > 0) {
            curl_multi_poll(multi.get(), nullptr, 0, 200, nullptr);
        }
    } while (running > 0);
    // Transfers are concluded only after the loop; one that libcurl never reported as done keeps
    // its preset result.
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            Conclude(*transfer, message->data.result);
        }
    }
    // Handles leave the multi handle before it is cleaned up at the end of the scope; each
    // Transfer still owns its easy handle and frees it later.
    for (auto& transfer : transfers) {
        if (transfer->easy) {
            curl_multi_remove_handle(multi.get(), transfer->easy.get());
        }
    }
}

// A substitute gives only a number, so the reason is generic: 404 gives "erro HTTP 404", any other
// non-zero code such as 7 gives "falha na transferência", and 0 leaves the reason empty.
DownloadResult SubstituteResult(const QString& url, int code) {
    DownloadResult result;
    result.result = code;
    result.host = HostOf(url);
    if (code != 0) {
        result.reason = code >= 400 && code < 600 ? QStringLiteral("erro HTTP %1").arg(code)
                                                  : QStringLiteral("falha na transferência");
    }
    return result;
}

// The file is opened before any transfer starts, so a path that cannot be written fails at once,
// with no network traffic.
DownloadResult CurlDownload(const QString& url, const QString& windowsPath, ReplyKind kind) {
    InitialiseCurlOnce();
    const Limits limits(kind);
    std::vector<std::unique_ptr<Transfer>> transfers;
    transfers.push_back(NewTransfer(url, limits));
    Transfer& transfer = *transfers.front();
    const QString native = ToNativePath(windowsPath);
    FileWriter file(native);
    // A path that converts to nothing is refused in the same way as one that cannot be opened.
    if (native.isEmpty() || !file.Open()) {
        transfer.outcome.result = kCannotWriteFile;
        transfer.outcome.reason = WithSaveFailureReason(
            QStringLiteral("não foi possível gravar %1").arg(windowsPath), file.Reason());
        return transfer.outcome;
    }
    // With no easy handle the outcome already holds kCannotStartCurl from NewTransfer.
    if (!transfer.easy) {
        return transfer.outcome;
    }
    transfer.file = &file;
    // Preset so that a work ended before Conclude runs counts as cancelled.
    transfer.outcome.result = kDownloadCancelled;
    RunLongWork(WorkText({url}), [&](LongWorkControl& control) { PerformAll(transfers, control); });
    if (transfer.outcome.result == kDownloadCancelled) {
        transfer.outcome.reason = QStringLiteral("cancelado");
        return transfer.outcome;  // the writer drops the partial reply
    }
    // Only a successful transfer is committed; on any failure the writer goes out of scope without
    // Commit.
    if (transfer.outcome.Ok() && !file.Commit()) {
        transfer.outcome.result = kCannotWriteFile;
        transfer.outcome.reason = WithSaveFailureReason(
            QStringLiteral("não foi possível gravar %1").arg(windowsPath), file.Reason());
    }
    return transfer.outcome;
}

// `within` is the control of the long work the caller already runs in; without one the transfers
// run as a long work of their own.
std::vector<DownloadReply> CurlDownloadAll(const QStringList& urls, ReplyKind kind,
                                           LongWorkControl* within) {
    InitialiseCurlOnce();
    const Limits limits(kind);
    // One running byte count for all transfers of this call; each Transfer points at it, and it
    // lives on this frame until they have all ended.
    qint64 refreshTotal = 0;
    std::vector<std::unique_ptr<Transfer>> transfers;
    for (const QString& url : urls) {
        transfers.push_back(NewTransfer(url, limits));
        transfers.back()->refreshTotal = &refreshTotal;
        if (transfers.back()->easy) {
            // Preset to cancelled so that a transfer that never concludes reads as cancelled;
            // those without a handle keep kCannotStartCurl.
            transfers.back()->outcome.result = kDownloadCancelled;
        }
    }
    // Inside a long work that is already running, the transfers run straight on the caller's
    // thread under its control; otherwise they get a long work of their own.
    if (within != nullptr) {
        PerformAll(transfers, *within);
    } else {
        RunLongWork(WorkText(urls),
                    [&](LongWorkControl& control) { PerformAll(transfers, control); });
    }
    std::vector<DownloadReply> replies;
    for (auto& transfer : transfers) {
        DownloadReply reply;
        static_cast<DownloadResult&>(reply) = transfer->outcome;
        if (reply.result == kDownloadCancelled) {
            reply.reason = QStringLiteral("cancelado");
        }
        // The body is handed over only on success, so bytes of a failed reply are dropped even
        // when some arrived.
        if (reply.Ok()) {
            reply.body = std::move(transfer->body);
        }
        replies.push_back(std::move(reply));
    }
    return replies;
}

DownloadResult RaisedResult(const QString& url) {
    return SubstituteResult(url, kDownloadRaised);
}

// The substituted download function's code; kDownloadRaised when it raises.
int RunSubstitute(const QString& url, const QString& windowsPath) {
    // Any exception from the substitute, of any type, becomes kDownloadRaised, which
    // SubstituteResult then names as a plain transfer failure.
    try {
        return DownloadFunction()(url, windowsPath);
    } catch (...) {
        return kDownloadRaised;
    }
}

// A substituted download function, one address after the other, through a scratch file.
std::vector<DownloadReply> SubstituteDownloadAll(const QStringList& urls) {
    // Every address reuses one file name in one temporary folder, removed before each call so a
    // file left for the previous address is never read as this one's. The body is read only when
    // the substitute returned 0 and left a file; the folder is deleted when scratch goes out of
    // scope.
    std::vector<DownloadReply> replies;
    QTemporaryDir scratch;
    for (const QString& url : urls) {
        const QString native = scratch.filePath(QStringLiteral("reply"));
        QFile::remove(native);
        DownloadReply reply;
        static_cast<DownloadResult&>(reply) =
            SubstituteResult(url, RunSubstitute(url, ToWindowsPath(native)));
        QFile file(native);
        if (reply.Ok() && file.open(QIODevice::ReadOnly)) {
            reply.body = file.readAll();
        }
        replies.push_back(std::move(reply));
    }
    return replies;
}

}  // namespace

bool DownloadResult::Cancelled() const {
    return result == kDownloadCancelled;
}

bool DownloadResult::Raised() const {
    return result == kDownloadRaised;
}

// Example: 503 or kDownloadTooLarge gives true; a libcurl timeout code or kDownloadCancelled gives
// false.
bool DownloadResult::ServerAnswered() const {
    return (result >= 400 && result < 600) || result == kDownloadTooLarge;
}

// Example: host "a:8080" and reason "erro HTTP 500" give "a:8080: erro HTTP 500".
QString FailureLine(const DownloadResult& result) {
    return result.host + QStringLiteral(": ") + result.reason;
}

// A substitute, when set, replaces libcurl entirely and the kind's limits do not apply; an
// exception from the real path, std::bad_alloc for one, becomes a kDownloadRaised result.
DownloadResult Download(const QString& url, const QString& windowsPath, ReplyKind kind) {
    if (DownloadFunction()) {
        return SubstituteResult(url, RunSubstitute(url, windowsPath));
    }
    try {
        return CurlDownload(url, windowsPath, kind);
    } catch (...) {
        return RaisedResult(url);
    }
}

int DownloadToFile(const QString& url, const QString& windowsPath, ReplyKind kind) {
    return Download(url, windowsPath, kind).result;
}

namespace {

// A substitute ignores kind and within and runs address by address on the calling thread. If the
// real path raises, every address gets a raised result, so each branch returns one reply per
// address, in order.
std::vector<DownloadReply> DownloadAllWithin(const QStringList& urls, ReplyKind kind,
                                             LongWorkControl* within) {
    if (DownloadFunction()) {
        return SubstituteDownloadAll(urls);
    }
    try {
        return CurlDownloadAll(urls, kind, within);
    } catch (...) {
        std::vector<DownloadReply> replies;
        for (const QString& url : urls) {
            DownloadReply reply;
            static_cast<DownloadResult&>(reply) = RaisedResult(url);
            replies.push_back(std::move(reply));
        }
        return replies;
    }
}

}  // namespace

std::vector<DownloadReply> DownloadAll(const QStringList& urls, ReplyKind kind) {
    return DownloadAllWithin(urls, kind, nullptr);
}

std::vector<DownloadReply> DownloadAll(const QStringList& urls, ReplyKind kind,
                                       LongWorkControl& control) {
    return DownloadAllWithin(urls, kind, &control);
}

void SetDownloadFunction(std::function<int(const QString& url, const QString& windowsPath)> f) {
    DownloadFunction() = std::move(f);
}

void DeleteUrlCacheEntry(const QString&) {}

}  // namespace platform
