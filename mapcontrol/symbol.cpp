/*
 * Converts packed 0x00BBGGRR colours to and from QColor, and adjusts style and size when a symbol
 * changes type.
 */
#include "mapcontrol/symbol.h"

namespace mapcontrol {

QColor ToQColor(quint32 bgr) {
    return QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                  static_cast<int>((bgr >> 16) & 0xff));
}

quint32 FromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Bgr(rgb.red(), rgb.green(), rgb.blue());
}

// Keeps only the low three bytes, as SetColor does.
Symbol::Symbol(int symbolType, quint32 color) : color_(color & 0x00ffffffu) {
    SetSymbolType(symbolType);
}

namespace {

constexpr int kMarkerSize = 7;

int StyleCount(int type) {
    switch (type) {
        case Symbol::Marker:
            return 4;
        case Symbol::Line:
            return 5;
        default:
            return 11;
    }
}

}  // namespace

void Symbol::SetSymbolType(int type) {
    // Read before overwriting, since only a size left at the marker default shrinks.
    const bool wasMarker = symbolType_ == Marker;
    symbolType_ = type;
    if (style_ < 0 || style_ >= StyleCount(type))
        style_ = 0;
    // e.g. a line of width 2 becomes a size 7 marker; a size 9 marker becomes a line of width 9.
    if (type == Marker && size_ < 3)
        size_ = kMarkerSize;
    if (type != Marker && wasMarker && size_ == kMarkerSize)
        size_ = 1;
}

}  // namespace mapcontrol
