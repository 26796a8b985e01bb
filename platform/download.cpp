#include "platform/download.h"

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

int CurlDownload(const QString& url, const QString& windowsPath) {
    InitialiseCurlOnce();
    const QString native = ToNativePath(windowsPath);
    if (native.isEmpty()) {
        return kCannotWriteFile;
    }
    QString address = url;
    address.replace(u' ', QStringLiteral("%20"));
    const QByteArray addressBytes = address.toUtf8();

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return kCannotStartCurl;
    }
    FileWriter file(native);
    if (!file.Open()) {
        return kCannotWriteFile;
    }
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, addressBytes.constData());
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

}  // namespace

int DownloadToFile(const QString& url, const QString& windowsPath) {
    const auto& function = DownloadFunction();
    return function ? function(url, windowsPath) : CurlDownload(url, windowsPath);
}

void SetDownloadFunction(std::function<int(const QString& url, const QString& windowsPath)> f) {
    DownloadFunction() = std::move(f);
}

void DeleteUrlCacheEntry(const QString&) {}

}  // namespace platform
