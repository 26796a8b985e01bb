/*
 * Turns a Symbol's colour, style number and size into Qt brushes and pens, and paints a marker
 * once into a small transparent image. Style numbers outside each switch's cases fall back to
 * solid fills, solid lines and circle markers.
 */
#include "mapcontrol/symbol_style.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace mapcontrol {

namespace {

// Pens of width 0 are Qt's one-pixel cosmetic pens, the fastest to draw.
qreal PenWidth(int size) {
    // e.g. size 3 gives a 3-pixel pen; sizes 1, 0 or negative give the cosmetic pen.
    return size <= 1 ? 0 : size;
}

}  // namespace

QBrush FillBrush(const Symbol& symbol) {
    const QColor color = ToQColor(symbol.Color());
    switch (symbol.Style()) {
        case 1:
            return Qt::NoBrush;
        case 2:
            return {color, Qt::HorPattern};
        case 3:
            return {color, Qt::VerPattern};
        case 4:
            return {color, Qt::FDiagPattern};
        case 5:
            return {color, Qt::BDiagPattern};
        case 6:
            return {color, Qt::CrossPattern};
        case 7:
            return {color, Qt::DiagCrossPattern};
        // Lower Qt Dense numbers cover more pixels, so light grey, grey and dark grey use 6, 4 and
        // 2.
        case 8:
            return {color, Qt::Dense6Pattern};
        case 9:
            return {color, Qt::Dense4Pattern};
        case 10:
            return {color, Qt::Dense2Pattern};
        default:
            return {color, Qt::SolidPattern};
    }
}

QPen OutlinePen(const Symbol& symbol) {
    if (!symbol.Outline()) {
        return Qt::NoPen;
    }
    // The outline width follows Size(), so a fill at the default size 1 gets the cosmetic pen.
    return QPen(ToQColor(symbol.OutlineColor()), PenWidth(symbol.Size()));
}

QPen LinePen(const Symbol& symbol) {
    QPen pen(ToQColor(symbol.Color()), PenWidth(symbol.Size()));
    switch (symbol.Style()) {
        case 1:
            pen.setStyle(Qt::DashLine);
            break;
        case 2:
            pen.setStyle(Qt::DotLine);
            break;
        case 3:
            pen.setStyle(Qt::DashDotLine);
            break;
        case 4:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            pen.setStyle(Qt::SolidLine);
            break;
    }
    return pen;
}

QImage MarkerImage(const Symbol& symbol, QPoint& hotSpot) {
    // Clamping keeps the image between 3 and 514 pixels a side; e.g. size 7 gives a 9x9 image with
    // hot spot (4,4).
    const int diameter = std::clamp(symbol.Size(), 1, 512);
    const int margin = 1;
    const int side = diameter + 2 * margin;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Only the marker's pixels are opaque, so copying the image leaves the map around it visible.
    image.fill(Qt::transparent);
    hotSpot = QPoint(side / 2, side / 2);
    QPainter painter(&image);
    const QRectF box(margin, margin, diameter, diameter);
    const QColor color = ToQColor(symbol.Color());
    // Marker outlines are always one cosmetic pixel, unlike OutlinePen, since Size() here is the
    // diameter.
    const QPen outline = symbol.Outline() ? QPen(ToQColor(symbol.OutlineColor()), 0) : Qt::NoPen;
    switch (symbol.Style()) {
        case 1:
            painter.setPen(outline);
            painter.setBrush(color);
            // Shrunk by one because an aliased rectangle drawn with a pen covers one pixel past
            // its right and bottom edges.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            break;
        case 2: {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(outline);
            painter.setBrush(color);
            const QPolygonF triangle{{box.center().x(), box.top()},
                                     {box.right(), box.bottom()},
                                     {box.left(), box.bottom()}};
            painter.drawPolygon(triangle);
            break;
        }
        case 3:
            // The cross has no outline; its stroke is a sixth of the diameter, at least 1, e.g. 7
            // gives 1 and 12 gives 2.
            painter.setPen(QPen(color, std::max(1, diameter / 6)));
            painter.drawLine(QPointF(box.center().x(), box.top()),
                             QPointF(box.center().x(), box.bottom()));
            painter.drawLine(QPointF(box.left(), box.center().y()),
                             QPointF(box.right(), box.center().y()));
            break;
        default:
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(outline);
            painter.setBrush(color);
            painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
            break;
    }
    return image;
}

}  // namespace mapcontrol
