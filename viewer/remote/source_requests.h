#pragma once

// The addresses of the built-in remote sources, built by plain concatenation: nothing is
// encoded, so the blanks of the number fields and the doubled "&&" go out as built. `host` is the
// address's start as remote_hosts.h gives it.

#include <QSize>
#include <QString>

#include "mapcontrol/geometry.h"

namespace remote {

// One side of a box: 9 decimals right-aligned in 12 characters (" 2.500000000").
QString BoxField(double value);

// A value from a server, a file or the user as it goes into a request: percent-encoded, so that
// an "&", "#" or "=" in it stays part of the value.
QString EncodedValue(const QString& value);
// A service address as the user typed it, ready to take a request's parameters: each query
// value is percent-encoded (a blank, "#" or accented letter in it stays part of the value), while
// what is already encoded ("%20") and the separators ("?", "&", the first "=") stay as typed.
QString EncodedAddress(const QString& address);
// A comma-separated list of names (WMS layers) with each name encoded and the commas kept.
QString EncodedNameList(const QString& names);
// Left, bottom, right, top of `extent`, each a BoxField, joined by commas.
QString BoundingBox(const mapcontrol::Rectangle& extent);

// The part of a view in decimal degrees that lies between the poles, and where it sits in a
// picture of `box` pixels showing the whole view: a world view fitted to a wide window reaches
// beyond -90 and 90, which no latitude is.
struct LatitudeFit {
    mapcontrol::Rectangle extent;  // the view with top and bottom kept within -90..90
    QSize size;                    // its pixels at the scale of `box`
    int top = 0;                   // rows of `box` above it
    bool cut = false;              // whether the view reached beyond a pole
};
LatitudeFit FitToLatitudes(const mapcontrol::Rectangle& extent, QSize box);

// Geology at 1:1,000,000, single "&".
QString GeologyRequest(const QString& host, const mapcontrol::Rectangle& extent, QSize box);

// Relief at 90 or 30 metres. The connections window's first picture doubles every "&"; the
// refetch after a zoom sends single ones.
enum class Ampersands { Single, Doubled };
QString ReliefRequest(const QString& host, int metres, const mapcontrol::Rectangle& extent,
                      QSize box, Ampersands separators);

// The mineral-interest layer of a choice of the type group (0..8); empty for none (-1).
QString VeskLayer(int item);
QString VeskRequest(const QString& host, const QString& layer, const mapcontrol::Rectangle& extent,
                    QSize box);

// The imagery picture of a kind choice (0 "Pan", 1 "Composta", 2 "Daily planet"); empty for
// "Volta" (3) or no choice, whose download then fails.
QString ImageryRequest(const QString& host, int kind, const mapcontrol::Rectangle& extent,
                       QSize box);

// What the map generator's requests add after their fixed parts.
struct MapOptions {
    bool otherMapsGroup = false;  // the group "OUTROS MAPAS": no "_lito" on the map picture
    bool researchActive = false;
    QString researchFileName;
    bool drainage = false;    // "Drenagens"
    bool structural = false;  // "Estrutural"
    bool roads = false;       // "Estradas"
    bool cities = false;      // "Cidades"
};

// The whole map of a map group.
QString WholeMapRequest(const QString& host, const QString& mapName, QSize box,
                        const MapOptions& options);
// Its legend, always of the "_lito" map; `capitalAmbos` ends it with "ambos=S" (zoom in).
QString MapLegendRequest(const QString& host, const QString& mapName, bool capitalAmbos = false);

// The new extent as a pixel window of the whole map drawn at the picture box's size: x to the
// right from the full extent's left, y down from its top; "sup" the upper-left corner.
struct PixelWindow {
    long long xsup = 0;
    long long ysup = 0;
    long long xinf = 0;
    long long yinf = 0;
};
PixelWindow MapPixelWindow(const mapcontrol::Rectangle& fullExtent,
                           const mapcontrol::Rectangle& extent, QSize box);
// The same for the zoom window's rubber band, which takes the y values from H before rounding.
PixelWindow ZoomWindowPixelWindow(const mapcontrol::Rectangle& fullExtent,
                                  const mapcontrol::Rectangle& extent, QSize box);
// A part of the map after a zoom.
QString ZoomedMapRequest(const QString& host, const QString& mapName, const PixelWindow& window,
                         QSize box, const MapOptions& options);

// The bedrock geology features inside `extent` as GML 2, for the external browser.
QString WfsGetFeatureRequest(const QString& host, const mapcontrol::Rectangle& extent);

}  // namespace remote
