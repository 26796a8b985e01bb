#pragma once

// The WMS picture: the size and place of each service's picture in the picture box, its GetMap
// request, and how the replies of several services are stacked on one picture.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include "mapcontrol/geometry.h"

namespace remote {

// The requested picture: its longer side is the picture box's longer side (the shorter one for
// a square extent), the other follows the extent's proportions; it is centred across the box
// (a tall extent) or down it (a wide one). The offset may be negative: the picture is then cut.
struct WmsRequestSize {
    int width = 0;
    int height = 0;
    bool down = false;  // placed down the box; otherwise across
    int offset = 0;
    int cutTop = 0;  // rows of the extent above the requested box (latitudes past 90)

    QPoint Origin() const { return down ? QPoint(0, offset + cutTop) : QPoint(offset, cutTop); }
};
WmsRequestSize RequestSizeFor(const mapcontrol::Rectangle& extent, QSize box);

// The size and place of the part of the extent's picture that `part` (the extent with its top
// and bottom moved inwards) covers: the same pixels per degree, the rows above it skipped.
WmsRequestSize RequestSizeForPart(const mapcontrol::Rectangle& extent,
                                  const mapcontrol::Rectangle& part, QSize box);

// The GetMap request of one service: its address as typed, then the parameters joined by "&&"
// as sent; the box sides are 12-character fields with 9 decimals.
QString GetMapRequest(const QString& serviceAddress, const QString& layerNames,
                      const mapcontrol::Rectangle& extent, const WmsRequestSize& size);

// How the second and every later service picture is drawn over the ones before it (the
// overlay-mode window's items, in order).
enum class RasterMode {
    And = 0,                // "Soma imagens com sobreposição RGB"
    Xor = 1,                // "Soma cores sem recortar"
    Or = 2,                 // "Soma imagens recortando - externo branco"
    NotOr = 3,              // "Soma usando tecnica A"
    InvertDestination = 4,  // "Soma invertendo": the picture's area inverted, the picture unused
    Copy = 5,               // the first picture
};
RasterMode RasterModeOfItem(int item);

// Draws `picture` at `at` on the composite with the raster operation, on the colour bytes; the
// composite's fourth byte is never changed. The picture is cut at the composite's edges.
void StackPicture(QImage& composite, const QImage& picture, QPoint at, RasterMode mode);

}  // namespace remote
