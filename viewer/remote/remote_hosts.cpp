/*
 * Reads the remote hosts from the Hosts/ settings and trims their trailing slashes, so that paths
 * beginning with "/" can be appended directly. The geology WMS falls back to the map server's host
 * on port 82.
 */
#include "viewer/remote/remote_hosts.h"

#include <QUrl>

#include "platform/settings.h"

namespace remote {

namespace {

QString HostSetting(const char* key) {
    QString host = platform::Setting(QStringLiteral("Hosts/") + QLatin1String(key)).toString();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

}  // namespace

QString MapServerHost() {
    return HostSetting("MapServerHost");
}

QString GeologyWmsHost() {
    const QString own = HostSetting("GeologyWmsHost");
    if (!own.isEmpty())
        return own;
    const QString server = MapServerHost();
    if (server.isEmpty())
        return {};
    QUrl url(server.contains(QStringLiteral("://")) ? server : QStringLiteral("http://") + server);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    url.setPort(82);
    return url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString ImageryWmsHost() {
    return HostSetting("ImageryWmsHost");
}

QString BedrockServerHost() {
    return HostSetting("BedrockServerHost");
}

}  // namespace remote
