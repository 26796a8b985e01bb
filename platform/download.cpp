#include "platform/download.h"

#include <QFile>
#include <QTemporaryDir>

#include <curl/curl.h>

#include <memory>

#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace platform {

namespace {

// Non-zero results that do not come from libcurl.
constexpr int kCannotWriteFile = 1000;
constexpr int kCannotStartCurl = 1001;

std::function<int(const QString&, const QString&)>& DownloadFunction() {
    static std::function<int(const QString&, const QString&)> function;
    return function;
}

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

size_t WriteToFile(char* data, size_t size, size_t count, void* userData) {
    auto* file = static_cast<FileWriter*>(userData);
    return file->Write(data, static_cast<qint64>(size * count)) ? size * count : 0;
}

long SettingSeconds(const char* key, long fallback) {
    bool ok = false;
    const long seconds =
        Setting(QString::fromLatin1(key), QVariant::fromValue(fallback)).toLongLong(&ok);
    return ok && seconds > 0 ? seconds : fallback;
}

// What every transfer shares: http and https only (redirects too), the address sent as built,
// and the time-outs of the settings.
void ConfigureTransfer(CURL* handle, const QByteArray& address) {
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);  // "/../" and the like go out as built
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Quintara");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT,
                     SettingSeconds("Download/ConnectTimeoutSeconds", 15));
    // A reply that sends less than one byte a second for the stall time is given up.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                     SettingSeconds("Download/StallTimeoutSeconds", 30));
}

QByteArray AddressBytes(const QString& url) {
    QString address = url;
    address.replace(u' ', QStringLiteral("%20"));
    return address.toUtf8();
}

int CurlDownload(const QString& url, const QString& windowsPath) {
    InitialiseCurlOnce();
    const QString native = ToNativePath(windowsPath);
    if (native.isEmpty()) {
        return kCannotWriteFile;
    }
    const QByteArray addressBytes = AddressBytes(url);

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return kCannotStartCurl;
    }
    FileWriter file(native);
    if (!file.Open()) {
        return kCannotWriteFile;
    }
    CURL* handle = curl.get();
    ConfigureTransfer(handle, addressBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &file);

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        return static_cast<int>(result);  // the writer drops the partial reply
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        return static_cast<int>(status);
    }
    return file.Commit() ? 0 : kCannotWriteFile;
}

// One transfer of DownloadAll: its handle, the address it keeps alive, the reply so far.
struct Transfer {
    std::unique_ptr<CURL, CurlDeleter> easy;
    QByteArray address;
    QByteArray body;
    int result = kCannotStartCurl;
};

// Replies larger than this are given up rather than held in memory (a map picture is a few MB).
constexpr qsizetype kMaxReplyBytes = 256 * 1024 * 1024;

size_t WriteToMemory(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const auto bytes = static_cast<qsizetype>(size * count);
    if (transfer->body.size() + bytes > kMaxReplyBytes) {
        return 0;  // libcurl ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return size * count;
}

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

int TransferResult(CURL* easy, CURLcode code) {
    if (code != CURLE_OK) {
        return static_cast<int>(code);
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status >= 400 ? static_cast<int>(status) : 0;
}

std::vector<DownloadReply> CurlDownloadAll(const QStringList& urls) {
    InitialiseCurlOnce();
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    for (const QString& url : urls) {
        auto transfer = std::make_unique<Transfer>();
        transfer->address = AddressBytes(url);
        transfer->easy.reset(curl_easy_init());
        if (multi && transfer->easy) {
            CURL* easy = transfer->easy.get();
            ConfigureTransfer(easy, transfer->address);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToMemory);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            curl_multi_add_handle(multi.get(), easy);
        }
        transfers.push_back(std::move(transfer));
    }
    if (multi) {
        int running = 0;
        do {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                break;
            }
            if (running > 0) {
                curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
            }
        } while (running > 0);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            transfer->result = TransferResult(message->easy_handle, message->data.result);
        }
    }
    std::vector<DownloadReply> replies;
    for (auto& transfer : transfers) {
        if (multi && transfer->easy) {
            curl_multi_remove_handle(multi.get(), transfer->easy.get());
        }
        DownloadReply reply;
        reply.result = transfer->result;
        if (reply.result == 0) {
            reply.body = std::move(transfer->body);
        }
        replies.push_back(std::move(reply));
    }
    return replies;
}

// A substituted download function, one address after the other, through a scratch file.
std::vector<DownloadReply> SubstituteDownloadAll(const QStringList& urls) {
    std::vector<DownloadReply> replies;
    QTemporaryDir scratch;
    for (const QString& url : urls) {
        const QString native = scratch.filePath(QStringLiteral("reply"));
        QFile::remove(native);
        DownloadReply reply;
        reply.result = DownloadFunction()(url, ToWindowsPath(native));
        QFile file(native);
        if (reply.result == 0 && file.open(QIODevice::ReadOnly)) {
            reply.body = file.readAll();
        }
        replies.push_back(std::move(reply));
    }
    return replies;
}

}  // namespace

std::vector<DownloadReply> DownloadAll(const QStringList& urls) {
    return DownloadFunction() ? SubstituteDownloadAll(urls) : CurlDownloadAll(urls);
}

int DownloadToFile(const QString& url, const QString& windowsPath) {
    const auto& function = DownloadFunction();
    return function ? function(url, windowsPath) : CurlDownload(url, windowsPath);
}

void SetDownloadFunction(std::function<int(const QString& url, const QString& windowsPath)> f) {
    DownloadFunction() = std::move(f);
}

void DeleteUrlCacheEntry(const QString&) {}

}  // namespace platform
