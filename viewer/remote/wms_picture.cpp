/*
 * Sizes, requests and merges WMS pictures. RequestSizeFor fits the extent's shape to the picture
 * box's longer side, and RequestSizeForPart narrows that size to a latitude band. GetMapRequest
 * builds the GetMap address from a size. StackPicture merges a received picture into the composite
 * with the raster operation chosen from a list item.
 */
#include "viewer/remote/wms_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/numbers.h"
#include "viewer/remote/source_requests.h"

namespace remote {

namespace {

// Nearest integer, halves to even, of a value taken in extended precision; 0 for a value that
// is not finite (an extent without width or height).
int RoundExtended(long double v) {
    // The 1e9 bound keeps the value inside int range, so the cast cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) > 1e9L) {
        return 0;
    }
    return static_cast<int>(std::llrint(v));
}

// The low three bytes of a 32-bit pixel. Combine writes only these and keeps the destination's top
// byte.
constexpr std::uint32_t kColourBytes = 0x00FFFFFFu;

template <typename Op>
void Combine(QImage& composite, const QImage& picture, QPoint at, Op op) {
    // Clips to the picture's columns and rows that land inside the composite. Example: composite
    // 100 wide, at.x 80, picture 50 wide gives lastColumn min(50, 20) = 20. An at.x of -10 skips
    // the first 10 columns.
    const int firstColumn = std::max(0, -at.x());
    const int lastColumn = std::min(picture.width(), composite.width() - at.x());
    const int firstRow = std::max(0, -at.y());
    const int lastRow = std::min(picture.height(), composite.height() - at.y());
    for (int row = firstRow; row < lastRow; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(row));
        // The target row already starts at at.x, so indexing it by the picture's column lands on
        // composite column at.x + column.
        auto* target = reinterpret_cast<std::uint32_t*>(composite.scanLine(at.y() + row)) + at.x();
        for (int column = firstColumn; column < lastColumn; ++column) {
            const std::uint32_t d = target[column];
            target[column] = (d & ~kColourBytes) | (op(d, source[column]) & kColourBytes);
        }
    }
}

}  // namespace

WmsRequestSize RequestSizeFor(const mapcontrol::Rectangle& extent, QSize box) {
    // e is the extent's height in degrees and f its width. Both are kept in extended precision.
    const long double e = static_cast<long double>(extent.top) - extent.bottom;
    const long double f = static_cast<long double>(extent.right) - extent.left;
    const int a = std::max(box.width(), box.height());
    const int b = std::min(box.width(), box.height());
    WmsRequestSize size;
    // Taller extent: the height is the box's longer side and the width is scaled. Example: box
    // 800x600, extent 10 tall and 5 wide gives width 400, height 800 and a horizontal offset of
    // 200.
    if (f < e) {
        size.width = RoundExtended(f * a / e);
        size.height = a;
        size.offset = RoundExtended((box.width() - size.width) / 2.0L);
    } else if (f == e) {
        size.width = size.height = b;
        size.offset = RoundExtended((box.width() - box.height()) / 2.0L);
    } else {
        size.width = a;
        size.height = RoundExtended(e * a / f);
        size.down = true;
        size.offset = RoundExtended((box.height() - size.height) / 2.0L);
    }
    return size;
}

WmsRequestSize RequestSizeForPart(const mapcontrol::Rectangle& extent,
                                  const mapcontrol::Rectangle& part, QSize box) {
    WmsRequestSize size = RequestSizeFor(extent, box);
    const long double degrees = static_cast<long double>(extent.top) - extent.bottom;
    const long double partDegrees = static_cast<long double>(part.top) - part.bottom;
    // With no extent height, no part height, or a part at least as tall as the extent, the
    // full-extent size is kept.
    if (degrees <= 0 || partDegrees <= 0 || partDegrees >= degrees) {
        return size;
    }
    // Example: extent top 10, bottom 0 with height 800 gives 80 rows per degree. A part from 8
    // down to 4 then gives height 320 and cutTop 160.
    const long double rowsPerDegree = size.height / degrees;
    const int height = RoundExtended(partDegrees * rowsPerDegree);
    // A band that rounds to no row keeps the full size.
    if (height < 1) {
        return size;
    }
    size.cutTop = RoundExtended((extent.top - static_cast<long double>(part.top)) * rowsPerDegree);
    size.height = height;
    return size;
}

QString GetMapRequest(const QString& serviceAddress, const QString& layerNames,
                      const mapcontrol::Rectangle& extent, const WmsRequestSize& size) {
    return EncodedAddress(serviceAddress) + QStringLiteral("service=WMS&&version=1.1.1&&request=GetMap&&layers=") +
           EncodedNameList(layerNames) +
           QStringLiteral("&&format=image/jpeg&&srs=EPSG:4326&&bbox=") + BoundingBox(extent) +
           QStringLiteral("&&width=") + platform::IntToStr(size.width) +
           QStringLiteral("&&height=") + platform::IntToStr(size.height) +
           QStringLiteral("&&styles=");
}

RasterMode RasterModeOfItem(int item) {
    // Items 0 to 4 become the enumerator with that value. Any other item, such as -1, gives And.
    return item >= 0 && item <= 4 ? static_cast<RasterMode>(item) : RasterMode::And;
}

void StackPicture(QImage& composite, const QImage& picture, QPoint at, RasterMode mode) {
    // Either picture null: nothing is merged.
    if (composite.isNull() || picture.isNull()) {
        return;
    }
    // Combine reads pixels as 32-bit words, so a composite of another depth is converted to RGB32
    // and a picture of another depth is converted into a copy.
    if (composite.depth() != 32) {
        composite = composite.convertToFormat(QImage::Format_RGB32);
    }
    const QImage source =
        picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    using U = std::uint32_t;
    switch (mode) {
        case RasterMode::Copy:
            Combine(composite, source, at, [](U, U s) { return s; });
            break;
        case RasterMode::And:
            Combine(composite, source, at, [](U d, U s) { return d & s; });
            break;
        case RasterMode::Xor:
            Combine(composite, source, at, [](U d, U s) { return d ^ s; });
            break;
        case RasterMode::Or:
            Combine(composite, source, at, [](U d, U s) { return d | s; });
            break;
        case RasterMode::NotOr:
            // Only the colour bytes of the result are kept, so inverting the top byte does not
            // reach the composite.
            Combine(composite, source, at, [](U d, U s) { return ~(d | s); });
            break;
        case RasterMode::InvertDestination:
            Combine(composite, source, at, [](U d, U) { return ~d; });  // XOR the white brush
            break;
    }
}

}  // namespace remote
