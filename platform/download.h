#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

// Downloads url into the file at windowsPath, blocking; 0 on success. Only http and https (also
// after redirects); a blank in the address goes out as %20 and nothing else is changed; a status
// of 400 or more is a failure. The file is replaced only on success: a failed download leaves
// the previous file in place. Connect and stall time-outs come from the settings
// Download/ConnectTimeoutSeconds (15) and Download/StallTimeoutSeconds (30).
int DownloadToFile(const QString& url, const QString& windowsPath);

// Downloads every address side by side and returns when all of them have ended, each reply
// kept in memory; results as DownloadToFile gives them, in the order of `urls`. A substituted
// download function (SetDownloadFunction) is called for each address in turn instead.
struct DownloadReply {
    int result = -1;
    QByteArray body;
};
std::vector<DownloadReply> DownloadAll(const QStringList& urls);

// Replaces the function behind DownloadToFile (an empty function: back to the real one).
void SetDownloadFunction(std::function<int(const QString& url, const QString& windowsPath)> f);

// There is no download cache to remove an address from; kept so callers read as written.
void DeleteUrlCacheEntry(const QString& url);

}  // namespace platform
