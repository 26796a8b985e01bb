/*
 * Draws one layer's labels for a single view. The text height comes from the placer's default
 * symbol, turned into pixels by the view's vertical scale and kept within a legible range. Each
 * feature's text gets a box at its anchor. Boxes outside the view are dropped, and when overlap is
 * not allowed, boxes that meet an earlier box are dropped too. The text is then drawn plainly or
 * as a haloed path, and the painter's state is restored at the end.
 */
#include "mapcontrol/label_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

#include "mapcontrol/draw_stop.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

namespace {

// Labels are never drawn smaller than this: a height in map units that comes to fewer pixels at
// the extent shown would give unreadable specks, or nothing, until the user zoomed in far enough.
// Larger than the maximum they only cover the map.
constexpr double kMinLabelPixels = 8;
constexpr double kMaxLabelPixels = 2000;

}  // namespace

void DrawLabels(QPainter& painter, const ViewTransform& view, const MapLayer& layer,
                const LabelPlacer& placer, const std::vector<int>& features) {
    const auto symbol = placer.DefaultSymbol();
    if (!symbol) {
        return;
    }
    const double height = std::abs(symbol->Height() * view.ScaleY());
    // The negated test also rejects a NaN height, and a zero height, which would give no text at
    // all.
    if (!(height > 0) || height > kMaxLabelPixels) {
        return;
    }
    // For example, a 3-unit height at a scale of 0.5 pixels per unit is 1.5 pixels, so it is
    // raised to 8.
    const double pixels = std::max(height, kMinLabelPixels);
    QFont font = symbol->Font();
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    const QFontMetricsF metrics(font);
    const QColor color = ToQColor(symbol->Color());
    const QRectF viewRect(QPointF(0, 0), QSizeF(view.Size()));

    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    std::vector<QRectF> placed;
    const DrawStop stop;
    // The stop object can end the loop early, leaving the remaining features unlabelled.
    for (size_t i = 0; i < features.size() && !stop.At(i); ++i) {
        const int f = features[i];
        const QString text = placer.LabelText(layer, f);
        Point anchor;
        if (text.isEmpty() || !LabelPlacer::LabelAnchor(layer, f, anchor)) {
            continue;
        }
        const QPointF at = view.ToPixel(anchor.x, anchor.y);
        const double width = metrics.horizontalAdvance(text);
        // By default the box is centred across the anchor, with its bottom edge on it, so the text
        // sits just above.
        QRectF box(at.x() - width / 2, at.y() - metrics.height(), width, metrics.height());
        if (placer.PlaceOn()) {
            // For example, with a metrics height of 20 and an anchor at y 100, the top moves from
            // 80 to 90, which centres the text on the anchor.
            box.moveTop(at.y() - metrics.height() / 2);
        }
        // The view test comes before the overlap test, so a label off screen never blocks one that
        // is visible.
        if (!box.intersects(viewRect)) {
            continue;
        }
        if (!placer.AllowOverlap()) {
            bool overlaps = false;
            for (const QRectF& other : placed) {
                if (other.intersects(box)) {
                    overlaps = true;
                    break;
                }
            }
            if (overlaps) {
                continue;
            }
            // Earlier features in `features` win: a later label that meets a placed box is
            // skipped.
            placed.push_back(box);
        }
        // Qt draws text from its baseline, so the box top is shifted down by the ascent.
        const QPointF baseline(box.left(), box.top() + metrics.ascent());
        if (placer.MaskLabels()) {
            QPainterPath path;
            path.addText(baseline, font, text);
            // The halo is stroked first and filled over, so the text stays on top; its width is a
            // sixth of the text size but at least 2 pixels, so 24 pixels gives 4.
            painter.strokePath(path, QPen(Qt::white, std::max(2.0, pixels / 6)));
            painter.fillPath(path, color);
        } else {
            painter.setPen(color);
            painter.drawText(baseline, text);
        }
    }
    painter.restore();
}

}  // namespace mapcontrol
