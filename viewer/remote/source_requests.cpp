/*
 * Builds the request addresses of the remote map, relief, imagery and feature services by joining
 * fixed text with formatted numbers and encoded values. BoundingBox and Size give the shared
 * number parts, and MapOptionParts and MapSuffix give the map generator's optional layers.
 * PixelWindowOf turns an extent into pixel corners of the whole map drawn at the box's size, for
 * zoomed map requests. The encoding functions percent-encode values that come from outside, and
 * FitToLatitudes trims a view to the poles before it is requested.
 */
#include "viewer/remote/source_requests.h"

#include <QUrl>

#include <algorithm>
#include <array>

#include "platform/numbers.h"

namespace remote {

namespace {

using platform::IntToStr;

// With amp "&&", width "largura=" and height "altura=", an 800×600 box gives
// "&&largura=800&&altura=600".
QString Size(QSize box, const QString& amp, const QString& width, const QString& height) {
    return amp + width + IntToStr(box.width()) + amp + height + IntToStr(box.height());
}

// The parts that the map generator's picture requests share after their window.
QString MapOptionParts(const QString& mapName, const MapOptions& o) {
    // mapName reaches this function already encoded by its callers, so it is used as given; only
    // the research file name arrives raw and is encoded here.
    QString parts;
    if (o.researchActive)
        parts += QStringLiteral("&&pesquisa=") + EncodedValue(o.researchFileName);
    if (o.drainage) {
        // For mapName "BR" this adds "&&riosuni=BR_unifilar&&riosbi=BR_bifilar": the layers take
        // the map name without "_lito".
        parts += QStringLiteral("&&riosuni=") + mapName + QStringLiteral("_unifilar") +
                 QStringLiteral("&&riosbi=") + mapName + QStringLiteral("_bifilar");
    }
    if (o.structural)
        parts += QStringLiteral("&&estrutural=") + mapName + QStringLiteral("_estrut");
    if (o.roads)
        parts += QStringLiteral("&&estrada=s");
    if (o.cities)
        parts += QStringLiteral("&&municipal=s");
    return parts;
}

QString MapSuffix(const MapOptions& o) {
    // An empty suffix for the "OUTROS MAPAS" group, so the name is sent bare; every other group
    // asks for the "_lito" map.
    return o.otherMapsGroup ? QString() : QStringLiteral("_lito");
}

// How the y values of a pixel window are rounded: the map's buttons round the distance from the
// bottom and take it from the height; the zoom window's rubber band rounds the y itself.
enum class RoundY { DistanceFromBottom, Position };

// The full extent f must have nonzero width and height. Example: f from 0 to 10 on both axes, box
// 100×100, e.top 7.56: fromBottom is 75.6, so both roundings give 24 (100 − 76, or Round(24.4)).
// They can differ only when the distance falls near half a pixel.
PixelWindow PixelWindowOf(const mapcontrol::Rectangle& f, const mapcontrol::Rectangle& e, QSize box,
                          RoundY rounding) {
    const double w = box.width();
    const double h = box.height();
    const double perX = w / (f.right - f.left);
    const double perY = h / (f.top - f.bottom);
    const auto y = [&](double mapY) -> long long {
        const double fromBottom = perY * (mapY - f.bottom);
        return rounding == RoundY::Position ? platform::Round(h - fromBottom)
                                            : box.height() - platform::Round(fromBottom);
    };
    PixelWindow p;
    // x counts from the full extent's left edge, so e.left 2 in the example gives 20.
    p.xsup = platform::Round(perX * (e.left - f.left));
    p.ysup = y(e.top);
    p.xinf = platform::Round(perX * (e.right - f.left));
    p.yinf = y(e.bottom);
    return p;
}

}  // namespace

QString EncodedValue(const QString& value) {
    // QUrl::toPercentEncoding keeps only letters, digits and "-._~", so "a&b=c" becomes
    // "a%26b%3Dc" and a blank becomes "%20".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

namespace {

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A typed query value with every character a query value cannot hold encoded; an existing
// "%XX" is kept, so that an address typed already encoded is not encoded twice.
QString EncodedTypedValue(const QString& value) {
    // Example "a b%20c": at index 3 the escape is found, "a b" is encoded to "a%20b", "%20" is
    // copied, and the loop skips to index 6. At the end "c" is flushed, giving "a%20b%20c".
    QString encoded;
    qsizetype plainFrom = 0;
    // The loop runs one past the last character so the plain text after the last escape is also
    // flushed.
    for (qsizetype i = 0; i <= value.size(); ++i) {
        // The bound keeps a "%" near the end from reading past the string. A "%" without two hex
        // digits after it is not an escape and goes out as "%25".
        const bool escape = i + 2 < value.size() && value[i] == u'%' && IsHexDigit(value[i + 1]) &&
                            IsHexDigit(value[i + 2]);
        if (i == value.size() || escape) {
            encoded += QString::fromLatin1(
                QUrl::toPercentEncoding(value.mid(plainFrom, i - plainFrom), "/:,;@!$'()*+=?"));
            if (escape) {
                encoded += value.mid(i, 3);
                i += 2;
                plainFrom = i + 1;
            }
        }
    }
    return encoded;
}

}  // namespace

QString EncodedAddress(const QString& address) {
    // An address without "?" has no query and is returned untouched. The part before "?" is never
    // encoded, blanks included.
    const qsizetype question = address.indexOf(u'?');
    if (question < 0) {
        return address;
    }
    QStringList pairs = address.mid(question + 1).split(u'&');
    for (QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        // A pair with no "=" is encoded as a whole value. Only the first "=" separates the name,
        // so a later "=" stays inside the value as typed.
        pair = equals < 0 ? EncodedTypedValue(pair)
                          : pair.left(equals + 1) + EncodedTypedValue(pair.mid(equals + 1));
    }
    return address.left(question + 1) + pairs.join(u'&');
}

QString EncodedNameList(const QString& names) {
    // Example "a b,c" gives "a%20b,c"; an empty list gives an empty string, since splitting yields
    // one empty name.
    QStringList encoded;
    for (const QString& name : names.split(u',')) {
        encoded << EncodedValue(name);
    }
    return encoded.join(u',');
}

QString BoxField(double value) {
    return platform::Str(value, 12, 9);
}

QString BoundingBox(const mapcontrol::Rectangle& e) {
    return BoxField(e.left) + u',' + BoxField(e.bottom) + u',' + BoxField(e.right) + u',' +
           BoxField(e.top);
}

LatitudeFit FitToLatitudes(const mapcontrol::Rectangle& extent, QSize box) {
    // The view is returned unchanged, uncut, when its height is not positive (NaN included) or
    // already lies within the poles.
    LatitudeFit fit{extent, box, 0, false};
    const double height = extent.top - extent.bottom;
    if (!(height > 0) || (extent.top <= 90 && extent.bottom >= -90)) {
        return fit;
    }
    fit.cut = true;
    fit.extent.top = std::clamp(extent.top, -90.0, 90.0);
    fit.extent.bottom = std::clamp(extent.bottom, -90.0, 90.0);
    // Example: top 120, bottom −120, box 1000×600. The height is 240, so there are 2.5 rows per
    // degree; top becomes Round(2.5 × 30) = 75, bottomRow becomes Round(2.5 × 210) = 525, and the
    // size is 1000×450.
    const double perDegree = box.height() / height;
    fit.top = static_cast<int>(platform::Round(perDegree * (extent.top - fit.extent.top)));
    const auto bottomRow =
        static_cast<int>(platform::Round(perDegree * (extent.top - fit.extent.bottom)));
    // At least one row: a view lying wholly beyond one pole clamps both edges to the same
    // latitude, and the difference would be 0.
    fit.size = QSize(box.width(), std::max(1, bottomRow - fit.top));
    return fit;
}

QString GeologyRequest(const QString& host, const mapcontrol::Rectangle& extent, QSize box) {
    return host +
           QStringLiteral(
               "/cgi-bin/wmsserver/wms1000K?service=WMS&version=1.1.1&request=GetMap"
               "&layers=GEOLOGIA&format=image/jpeg&srs=epsg:4326&bbox=") +
           BoundingBox(extent) + Size(box, "&", "width=", "height=") + QStringLiteral("&styles=");
}

QString ReliefRequest(const QString& host, int metres, const mapcontrol::Rectangle& extent,
                      QSize box, Ampersands separators) {
    // With Doubled, every separator after "service=WMS", those inside Size included, becomes "&&".
    const QString a =
        separators == Ampersands::Doubled ? QStringLiteral("&&") : QStringLiteral("&");
    return host + QStringLiteral("/cgi-bin/wmsserver/wmsRelevo?service=WMS") + a +
           QStringLiteral("version=1.1.1") + a + QStringLiteral("request=GetMap") + a +
           QStringLiteral("layers=relevo") + IntToStr(metres) + a +
           QStringLiteral("format=image/jpeg") + a + QStringLiteral("srs=epsg:4326") + a +
           QStringLiteral("bbox=") + BoundingBox(extent) + Size(box, a, "width=", "height=") + a +
           QStringLiteral("styles=");
}

QString VeskLayer(int item) {
    // Indices go in threes, model, hierarchy and vesk, for minerals, gems and metals in turn, so 4
    // is the gems hierarchy layer.
    static const std::array<const char*, 9> kLayers = {
        "modelo_minerais", "hierarquia_minerais", "vesk_minerais",
        "modelo_gemas",    "hierarquiva_gemas",   "vesk_gemas",
        "modelo_metais",   "hierarquia_metais",   "vesk_metais"};
    if (item < 0 || item >= static_cast<int>(kLayers.size()))
        return {};
    return QLatin1String(kLayers[static_cast<size_t>(item)]);
}

QString VeskRequest(const QString& host, const QString& layer, const mapcontrol::Rectangle& extent,
                    QSize box) {
    return host +
           QStringLiteral(
               "/cgi-bin/wmsserver/vesk?service=WMS&&version=1.1.1&&request=GetMap"
               "&&layers=") +
           layer + QStringLiteral("&&format=image/jpeg&&srs=epsg:4326&&bbox=") +
           BoundingBox(extent) + Size(box, "&&", "width=", "height=") + QStringLiteral("&&styles=");
}

QString ImageryRequest(const QString& host, int kind, const mapcontrol::Rectangle& extent,
                       QSize box) {
    // Each kind carries its own layers, styles, projection and format, and ends in "bbox=", so
    // BoundingBox is appended directly after it; the size goes before it.
    static const std::array<const char*, 3> kKinds = {
        "&layers=global_mosaic&styles=visual&srs=EPSG:4326&format=image/jpeg&bbox=",
        "&layers=global_mosaic&styles=&srs=EPSG:4326&format=image/jpeg&bbox=",
        "&layers=daily_planet&styles=&srs=EPSG:4326&format=image/jpeg&bbox="};
    if (kind < 0 || kind >= static_cast<int>(kKinds.size()))
        return {};
    return host + QStringLiteral("/wms.cgi?request=GetMap") + Size(box, "&", "width=", "height=") +
           QLatin1String(kKinds[static_cast<size_t>(kind)]) + BoundingBox(extent);
}

QString WholeMapRequest(const QString& host, const QString& mapName, QSize box,
                        const MapOptions& options) {
    // Example: map "BR", not the other group, box 800×600, no options: host +
    // "/cgi-bin/servkvd1.exe/acao2?mapa=BR_lito&&largura=800&&altura=600".
    return host + QStringLiteral("/cgi-bin/servkvd1.exe/acao2?mapa=") + EncodedValue(mapName) +
           MapSuffix(options) + Size(box, "&&", "largura=", "altura=") +
           MapOptionParts(EncodedValue(mapName), options);
}

QString MapLegendRequest(const QString& host, const QString& mapName, bool capitalAmbos) {
    // The suffix is fixed at "_lito" whatever the group, unlike the map requests, which use
    // MapSuffix.
    return host + QStringLiteral("/cgi-bin/servkvd1.exe/acao4?mapa=") + EncodedValue(mapName) +
           QStringLiteral("_lito&&composta=S&&ambos=") +
           (capitalAmbos ? QStringLiteral("S") : QStringLiteral("s"));
}

PixelWindow MapPixelWindow(const mapcontrol::Rectangle& f, const mapcontrol::Rectangle& e,
                           QSize box) {
    return PixelWindowOf(f, e, box, RoundY::DistanceFromBottom);
}

PixelWindow ZoomWindowPixelWindow(const mapcontrol::Rectangle& f, const mapcontrol::Rectangle& e,
                                  QSize box) {
    return PixelWindowOf(f, e, box, RoundY::Position);
}

QString ZoomedMapRequest(const QString& host, const QString& mapName, const PixelWindow& window,
                         QSize box, const MapOptions& options) {
    return host + QStringLiteral("/cgi-bin/servkvd1.exe/acao1?mapa=") + EncodedValue(mapName) +
           MapSuffix(options) + QStringLiteral("&&xsup=") + IntToStr(window.xsup) +
           QStringLiteral("&&ysup=") + IntToStr(window.ysup) + QStringLiteral("&&xinf=") +
           IntToStr(window.xinf) + QStringLiteral("&&yinf=") + IntToStr(window.yinf) +
           Size(box, "&&", "largura=", "altura=") + MapOptionParts(EncodedValue(mapName), options);
}

QString WfsGetFeatureRequest(const QString& host, const mapcontrol::Rectangle& e) {
    // The corner pairs use "," within a pair and "%20" between pairs, matching the cs and ts
    // attributes written in the filter. The filter's blanks are pre-encoded as "%20", while the
    // rest of its markup goes out as written.
    const auto f = [](double v) { return platform::Str(v, 3, 12); };
    return host +
           QStringLiteral(
               "/cgi-bin/ZAV_VKT_Bedrock_Geology/"
               "wms?outputformat=GML2&&service=WFS&&version=1.0.0&&request=GetFeature"
               "&&typename=ZAV_VKT_1M_BLS&&filter=<FILTER>"
               "<BBOX><PropertyName>SHAPE*</PropertyName><box><coordinates%20decimal=\".\"%20"
               "cs=\",\"%20ts=\"%20\">") +
           f(e.left) + u',' + f(e.bottom) + QStringLiteral("%20") + f(e.right) + u',' + f(e.top) +
           QStringLiteral("</coordinates></box></BBOX></Filter>");
}

}  // namespace remote
