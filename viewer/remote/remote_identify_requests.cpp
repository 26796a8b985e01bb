/*
 * Builds, as plain text, the addresses sent when a remote picture is pressed, along with those of
 * the index map and the WMS legends. Values from files, servers or the user go through
 * EncodedValue or EncodedAddress; hosts, fixed paths and numbers are joined as they are.
 * WmsFeatureInfoPicture moves the press onto the last GetMap picture. ServicesForSheet filters
 * catalogue lines against the service list its caller passes in.
 */
#include "viewer/remote/remote_identify_requests.h"

#include "viewer/remote/record_pages.h"

#include <QUrl>
#include <algorithm>
#include <array>

#include "platform/numbers.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/wms_layers.h"

namespace remote {

namespace {

// Always the last fields of a feature-information request: the pixel (120,45) gives "&X=120&Y=45".
QString Pixel(QPoint p) {
    return QStringLiteral("&X=") + QString::number(p.x()) + QStringLiteral("&Y=") +
           QString::number(p.y());
}

}  // namespace

QString WmsFeatureInfoRequest(const QString& serviceAddress, const QString& layerEntry,
                              const mapcontrol::Rectangle& box, QSize size, QPoint pixel) {
    // One encoded layer name serves both LAYERS and QUERY_LAYERS, so the service is asked about
    // the layer it drew.
    const QString layers = EncodedValue(WmsEntryLayerName(layerEntry));
    return EncodedAddress(serviceAddress) +
           QStringLiteral("&&VERSION=1.1.1&&REQUEST=GetFeatureInfo&&SERVICE=WMS&&LAYERS=") +
           layers + QStringLiteral("&&SRS=EPSG:4326&&BBOX=") + BoundingBox(box) +
           QStringLiteral("&&WIDTH=") + QString::number(size.width()) +
           QStringLiteral("&&HEIGHT=") + QString::number(size.height()) +
           QStringLiteral(
               "&&INFO_FORMAT=text/html&&FORMAT=image/png&FEATURE_COUNT=100&&QUERY_LAYERS=") +
           layers + QStringLiteral("&&STYLES=default") + Pixel(pixel);
}

FeatureInfoPicture WmsFeatureInfoPicture(const WmsGetMapRecord& last,
                                         const mapcontrol::Rectangle& extent, QSize pictureBox,
                                         QPoint press) {
    // With no GetMap recorded, the extent and the whole picture box are used, and the press stays
    // as it is.
    if (!last.Sent) {
        return {extent, pictureBox, press};
    }
    mapcontrol::Rectangle box;
    box.left = last.Left;
    box.bottom = last.Bottom;
    box.right = last.Right;
    box.top = last.Top;
    // The press is moved to the GetMap picture's own pixels: with the picture at origin (40,0), a
    // press at (140,60) becomes pixel (100,60).
    return {box, QSize(last.Width, last.Height), press - QPoint(last.OriginX, last.OriginY)};
}

QString BedrockFeatureInfoRequest(const QString& bedrockHost, const mapcontrol::Rectangle& box,
                                  QSize size, QPoint pixel) {
    // The host is joined unencoded, as it comes from the settings; only the box, size and pixel
    // vary.
    return bedrockHost +
           QStringLiteral(
               "/cgi-bin/ZAV_VKT_Bedrock_Geology/wms?&VERSION=1.1.1&REQUEST=GetFeatureInfo"
               "&SERVICE=WMS&LAYERS=ZAV_VKT_1M_BLS&SRS=EPSG:4326&BBOX=") +
           BoundingBox(box) + QStringLiteral("&WIDTH=") + QString::number(size.width()) +
           QStringLiteral("&HEIGHT=") + QString::number(size.height()) +
           QStringLiteral(
               "&INFO_FORMAT=text/html&FORMAT=image/png&FEATURE_COUNT=100"
               "&QUERY_LAYERS=ZAV_VKT_1M_BLS&STYLES=default") +
           Pixel(pixel);
}

QString PressCoordinate(double value) {
    // The coordinates are numbers, so they go into the address without encoding.
    return platform::Str(value, 8, 4);
}

QString IndexLookupRequest(const QString& mapServerHost, double clickX, double clickY) {
    // The lookup's reply starts with the key of the sheet under the map point, which
    // ServicesForSheet then matches against the catalogue.
    return mapServerHost +
           QStringLiteral("/cgi-bin/servkvd1.exe/obtem?&&indice=S&&&mapa=INDICE_QUINTARA&&x=") +
           PressCoordinate(clickX) + QStringLiteral("&&y=") + PressCoordinate(clickY);
}

QStringList CatalogueAddressesForKey(const QStringList& catalogueLines, const QString& key) {
    QStringList addresses;
    for (const QString& line : catalogueLines) {
        const qsizetype first = line.indexOf(u',');
        // Lines without a comma are skipped. The key must equal the text before the first comma
        // exactly and case included, so "SF-23" does not match "SF-23-V".
        if (first < 0 || line.left(first) != key)
            continue;
        addresses << line.mid(line.lastIndexOf(u',') + 1);
    }
    return addresses;
}

IndexLookupServices ServicesForSheet(const QString& key,
                                     const std::optional<QStringList>& catalogueLines,
                                     const QStringList& listed) {
    IndexLookupServices result;
    // An empty key or a missing catalogue leaves matched false and nothing added.
    if (key.isEmpty() || !catalogueLines) {
        return result;
    }
    const QStringList addresses = CatalogueAddressesForKey(*catalogueLines, key);
    // Matched depends only on the catalogue, so it stays true when every address is already listed
    // and nothing is added.
    result.matched = !addresses.isEmpty();
    for (const QString& address : addresses) {
        // Duplicates are checked both against the list and against this result, so an address that
        // repeats in the catalogue is added once.
        if (!listed.contains(address) && !result.added.contains(address)) {
            result.added << address;
        }
    }
    return result;
}

QString MapGeneratorIdentifyRequest(const QString& mapServerHost, const MapIdentifyInput& in,
                                    double clickX, double clickY) {
    const bool geological = in.mapGroupNumber == u"4";
    const bool searchPoints = in.clickFunction == 1;
    // Maps of "OUTROS MAPAS" are named without "_lito" here as in every picture request.
    const bool lito = geological || !in.otherMapsGroup;
    // For example, group "2" outside "OUTROS MAPAS" with name "BRASIL" asks for "BRASIL_lito",
    // while a non-geological map of "OUTROS MAPAS" asks for plain "BRASIL".
    QString request = mapServerHost +
                      QStringLiteral("/cgi-bin/servkvd1.exe/acao3?caminho=/pls/publico/&&mapa=") +
                      EncodedValue(in.groupMapName) + (lito ? QStringLiteral("_lito") : QString()) +
                      QStringLiteral("&&x=") + PressCoordinate(clickX) + QStringLiteral("&&y=") +
                      PressCoordinate(clickY);
    if (geological)
        request += QStringLiteral("&&geoqtipo=S");
    // A click on research points takes precedence: a geological map in that mode gets geoqtipo and
    // pesquisa, but no cod_mapa.
    if (searchPoints) {
        request += QStringLiteral("&&pesquisa=") + EncodedValue(in.researchFileName) +
                   QStringLiteral("&&tipo=pesquisa");
    } else if (geological) {
        request += QStringLiteral("&&cod_mapa=") + EncodedValue(in.groupMapCode);
    }
    return request;
}

mapcontrol::Rectangle IndexBox() {
    mapcontrol::Rectangle box;
    box.top = 5.38289;
    box.left = -73.839432;
    box.right = -34.858105;
    box.bottom = -33.770855;
    return box;
}

// Each side moves outward only, with top as the greater value and bottom as the lesser. A themes
// top below the fixed top leaves the fixed one.
mapcontrol::Rectangle IndexExtent(const std::optional<mapcontrol::Rectangle>& themes) {
    mapcontrol::Rectangle box = IndexBox();
    if (themes) {
        box.top = std::max(box.top, themes->top);
        box.bottom = std::min(box.bottom, themes->bottom);
        box.left = std::min(box.left, themes->left);
        box.right = std::max(box.right, themes->right);
    }
    return box;
}

QString IndexMapRequest(const QString& mapServerHost, QSize size) {
    return mapServerHost +
           QStringLiteral("/cgi-bin/servkvd1.exe/acao2?&mapa=INDICE_Quintara&&&largura=") +
           QString::number(size.width()) + QStringLiteral("&&altura=") +
           QString::number(size.height());
}

QString LegendAddress(const QString& serviceAddress, const QString& layerEntry) {
    static const std::array<const char*, 9> kRestServices = {
        "Lito_1000000", "Lito_250000", "Lito_100000", "Lito_500000",  "Lito_50000",
        "Lito_750000",  "Ocorrencias", "Projetos",    "Aerogeofisica"};
    QString chosen;
    for (const char* name : kRestServices) {
        const QString n = QLatin1String(name);
        // The longest contained name wins. In an address naming "Lito_1000000", the shorter
        // "Lito_100000" also matches, but it is replaced by the longer name. With ">=", the later
        // of two equal lengths wins.
        if (serviceAddress.contains(n) && n.size() >= chosen.size())
            chosen = n;
    }
    if (chosen.isEmpty()) {
        // The GetLegendGraphic fields are appended directly after the encoded address, with no
        // separator added here.
        return EncodedAddress(serviceAddress) +
               QStringLiteral(
                   "service=WMS&request=GetLegendGraphic&version=1.3.0&SLD_VERSION=1.1.0"
                   "&format=image/jpeg"
                   "&width=300&height=1220&layer=") +
               EncodedValue(WmsEntryLayerName(layerEntry));
    }
    const qsizetype services = serviceAddress.indexOf(QStringLiteral("services"));
    // Without "services", left(0) gives an empty start, so the result begins "/rest/services/" and
    // has no host, which LegendPage then rejects.
    return serviceAddress.left(services < 0 ? 0 : services) + QStringLiteral("/rest/services/") +
           chosen + QStringLiteral("/MapServer/legend");
}

std::optional<QUrl> LegendPage(const QString& serviceAddress, const QString& layerEntry) {
    // NavigableUrl turns the backslashes into slashes first, so the check sees the address as the
    // browser would receive it.
    const QUrl url = viewer::NavigableUrl(LegendAddress(serviceAddress, layerEntry));
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace remote
