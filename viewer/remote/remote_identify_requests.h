#pragma once

// The addresses a press on a remote picture sends (feature information of a WMS layer, of the
// bedrock geology, the index-sheet lookup, the map generator's identify page), the index map and
// the WMS legends. Values that come from files, servers or the user are percent-encoded; the
// fixed parts and number fields go out as built.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "mapcontrol/geometry.h"
#include "viewer/state/remote_source.h"

namespace remote {

// GetFeatureInfo on the chosen service for the pixel of a picture asked for with `box` and `size`.
QString WmsFeatureInfoRequest(const QString& serviceAddress, const QString& layerEntry,
                              const mapcontrol::Rectangle& box, QSize size, QPoint pixel);
// The picture a press on the WMS picture asks about: the box and size of the last GetMap, and
// the press moved from the picture box to that picture (which may lie centred in a margin, or be
// cut). Before any GetMap: the extent and the whole picture box, the press as it is.
struct FeatureInfoPicture {
    mapcontrol::Rectangle box;
    QSize size;
    QPoint pixel;
};
FeatureInfoPicture WmsFeatureInfoPicture(const WmsGetMapRecord& lastGetMap,
                                         const mapcontrol::Rectangle& extent, QSize pictureBox,
                                         QPoint press);

// The bedrock geology's feature information for the pixel of the picture on screen (its box and
// size).
QString BedrockFeatureInfoRequest(const QString& bedrockHost, const mapcontrol::Rectangle& box,
                                  QSize size, QPoint pixel);

// Str(v:8:4) of the press's map point, as the map generator reads it.
QString PressCoordinate(double value);
QString IndexLookupRequest(const QString& mapServerHost, double clickX, double clickY);
// The service addresses of the catalogue ("key or description,...,address") whose key is `key`
// exactly: the text after the line's last ",".
QStringList CatalogueAddressesForKey(const QStringList& catalogueLines, const QString& key);

// What an index lookup adds to the WMS service list: the catalogue's addresses for the sheet's
// key that the list does not hold yet, each once. `matched` is false when no catalogue line
// names the key (an empty key names none) or there is no catalogue.
struct IndexLookupServices {
    QStringList added;
    bool matched = false;
};
IndexLookupServices ServicesForSheet(const QString& key,
                                     const std::optional<QStringList>& catalogueLines,
                                     const QStringList& listed);

struct MapIdentifyInput {
    QString mapGroupNumber;  // "4" asks for the geological-map form
    int clickFunction = 0;   // 0 "Click no mapa", 1 "Click em pontos pesq"
    bool otherMapsGroup = false;
    QString groupMapName;
    QString groupMapCode;
    QString researchFileName;
};
QString MapGeneratorIdentifyRequest(const QString& mapServerHost, const MapIdentifyInput& input,
                                    double clickX, double clickY);

// The index map: its fixed box, and that box widened by the themes' extent when there are any.
mapcontrol::Rectangle IndexBox();
mapcontrol::Rectangle IndexExtent(const std::optional<mapcontrol::Rectangle>& themesExtent);
QString IndexMapRequest(const QString& mapServerHost, QSize size);

// The legend of a layer: the REST legend page of a map service of the name table when the
// address names one (the longest name; the later one among equals), else GetLegendGraphic 1.3.0
// with the SLD version that servers of WMS 1.3.0 require for it.
QString LegendAddress(const QString& serviceAddress, const QString& layerEntry);
// The legend address as the browser opens it; none when it names no host (an empty service
// address, or a table name in an address without "services"), which would open a blank page.
std::optional<QUrl> LegendPage(const QString& serviceAddress, const QString& layerEntry);

}  // namespace remote
