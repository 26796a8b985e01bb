#pragma once

// MapServer's CGI program as a real WMS on loopback, serving the sample data: countries
// ("paises", with HTML feature info), cities ("cidades", titled with a comma), North Carolina
// counties ("nc") and the layer names of the built-in sources (GEOLOGIA, relevo90, relevo30, the
// mineral-interest layers, global_mosaic with the style "visual", daily_planet) and, inside the
// group "recife" ("Região de Recife"), the census sectors of Olinda ("setores", titled
// "Setores, Olinda"). Every path of the
// server runs the same map file, so a service address may carry any path ("/wms?",
// "/cgi-bin/wmsserver/wmsRelevo?").

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <vector>

#include "support/standin_server.h"

namespace support {

class MapServerWms final {
  public:
    // False when MapServer's CGI program is not installed; tests then skip.
    static bool Available();

    // A layer besides the sample ones: the countries under a name and title of the test's own.
    struct ExtraLayer {
        QString name;
        QString title;
    };
    explicit MapServerWms(const std::vector<ExtraLayer>& extraLayers = {});
    MapServerWms(const MapServerWms&) = delete;
    MapServerWms& operator=(const MapServerWms&) = delete;

    QString BaseUrl() const { return server_.BaseUrl(); }
    // A WMS service address as a user types it: ends in "?", parameters follow directly.
    QString WmsUrl() const { return server_.Url(QStringLiteral("/wms?")); }
    // The request line's target for an address built on BaseUrl(), blanks sent as "%20".
    QString Target(const QString& address) const {
        return address.mid(BaseUrl().size()).replace(' ', "%20");
    }
    StandInServer& Server() { return server_; }
    // Every answer waits this long first (a slow service).
    void SetDelayMilliseconds(int ms) { delayMs_ = ms; }

  private:
    StandInServer::Reply Run(const QByteArray& target) const;

    QTemporaryDir dir_;
    QString mapFile_;
    QString configFile_;
    std::atomic<int> delayMs_{0};
    StandInServer server_;
};

}  // namespace support
