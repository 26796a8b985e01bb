/*
 * Draws a layer's features, or one loose shape, onto a painter in the pixels of one view.
 * DrawLayer picks the features in the view grown by a margin and hands them to DrawFeatures, which
 * first tries the planned-points or banded paths and otherwise draws feature by feature on the
 * calling thread. Use sets the pen, brush or marker for a symbol and runs only when the symbol
 * changes, its address cached in current_. Each part's vertices become integer pixels with repeats
 * dropped, falling back to floating point when they lie too far out.
 */
#include "mapcontrol/feature_painter.h"

#include <QPainterPath>
#include <climits>
#include <cmath>

#include "mapcontrol/label_painter.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/symbol_style.h"

namespace mapcontrol {

namespace {

// Any kind other than line or polygon, a null shape included, is styled and drawn as points.
int KindOf(const Shape& shape) {
    switch (shape.Kind()) {
        case ShapeKind::Line:
            return FeatureGeometry::Lines;
        case ShapeKind::Polygon:
            return FeatureGeometry::Polygons;
        default:
            return FeatureGeometry::Points;
    }
}

// Features whose geometry lies just outside the view still reach into it with their markers and
// wide lines; the fitted view's edges may also land a rounding error inside the outermost
// features. The search area is the view grown by the largest marker's reach.
constexpr double kSearchMarginPixels = 260;

// The pixel margin becomes map units per axis: at 2 pixels per unit, 260 pixels is 130 units on
// each side. A zero scale adds no margin instead of dividing by zero, and abs copes with a
// negative scale.
Rectangle SearchArea(const ViewTransform& view) {
    Rectangle area = view.Extent().Normalized();
    const auto margin = [](double pixelsPerUnit) {
        return pixelsPerUnit != 0 ? kSearchMarginPixels / std::abs(pixelsPerUnit) : 0.0;
    };
    area.left -= margin(view.ScaleX());
    area.right += margin(view.ScaleX());
    area.bottom -= margin(view.ScaleY());
    area.top += margin(view.ScaleY());
    return area;
}

}  // namespace

FeaturePainter::FeaturePainter(QPainter& painter, const ViewTransform& view, int threads)
    : painter_(painter), view_(view), threads_(threads) {}

void FeaturePainter::DrawLayer(const MapLayer& layer) {
    std::vector<int> features;
    layer.FeaturesIn(SearchArea(view_), features);
    const std::shared_ptr<FeatureRenderer> renderer = layer.Renderer();
    const auto* labels = renderer ? renderer->AsLabelPlacer() : nullptr;
    // Without a label placer the renderer chooses the symbols (none means the layer's own symbol);
    // with one, the features are drawn only through its background renderer when asked, then its
    // labels go over them with the same feature list.
    if (labels == nullptr) {
        DrawFeatures(layer, renderer.get(), features);
        return;
    }
    if (labels->DrawBackground()) {
        DrawFeatures(layer, labels->BackgroundRenderer().get(), features);
    }
    DrawLabels(painter_, view_, layer, *labels, features);
}

void FeaturePainter::DrawFeatures(const MapLayer& layer, const FeatureRenderer* renderer,
                                  const std::vector<int>& features) {
    const FeatureGeometry& g = layer.Geometry();
    // Points try the planned path, lines and polygons the banded one; each returns false only when
    // it drew nothing, so falling through never draws a feature twice.
    if (g.kind == FeatureGeometry::Points ? DrawPlannedPoints(layer, renderer, features)
                                          : DrawFeaturesInBands(layer, renderer, features)) {
        return;
    }
    const std::shared_ptr<Symbol> own = layer.Symbol();
    std::shared_ptr<Symbol> held;  // keeps the current symbol alive while its address is cached
    for (size_t i = 0; i < features.size(); ++i) {
        // Once the stop answers true for index i, the remaining features are left undrawn.
        if (stop_.At(i)) {
            break;
        }
        const auto feature = static_cast<size_t>(features[i]);
        const int f = features[i];
        // Indices past the layer's features or features without geometry are skipped.
        if (feature >= g.FeatureCount() || !g.hasGeometry[feature]) {
            continue;
        }
        std::shared_ptr<Symbol> symbol = renderer ? renderer->SymbolFor(layer, f) : own;
        if (!symbol) {
            continue;  // the renderer leaves this feature undrawn
        }
        // Comparing addresses keeps Use from rebuilding pens and markers while consecutive
        // features share a symbol; held keeps that symbol alive so its cached address cannot be
        // taken by a new object.
        if (symbol.get() != current_) {
            held = std::move(symbol);
            Use(held.get(), g.kind);
        }
        switch (g.kind) {
            case FeatureGeometry::Polygons:
                DrawPolygon(g, feature);
                break;
            case FeatureGeometry::Lines:
                DrawLine(g, feature);
                break;
            default:
                DrawPoints(g, feature);
                break;
        }
    }
    // Clearing the cache makes the next call apply its style afresh, since the painter's pen and
    // brush may change in between and the cached symbol may be freed.
    current_ = nullptr;
}

void FeaturePainter::Use(const Symbol* symbol, int kind) {
    current_ = symbol;
    switch (kind) {
        case FeatureGeometry::Polygons:
            outline_ = OutlinePen(*symbol);
            painter_.setPen(outline_);
            painter_.setBrush(FillBrush(*symbol));
            break;
        case FeatureGeometry::Lines:
            painter_.setPen(LinePen(*symbol));
            painter_.setBrush(Qt::NoBrush);
            break;
        default: {
            // Symbols that look alike share one picture, however many classes they draw.
            const auto [at, added] =
                markerOf_.try_emplace(MarkerLook::Of(*symbol), markers_.size());
            // The new marker's index is the vector's size before the push, keeping map and vector
            // aligned: the third distinct look gets index 2.
            if (added) {
                Marker made;
                made.image = MarkerImage(*symbol, made.hotSpot);
                markers_.push_back(std::move(made));
            }
            marker_ = at->second;
            break;
        }
    }
}

// Columns count from the view's left edge and rows down from its top, so a y above Top gives a
// negative row. lastX and lastY start at INT_MIN so the first vertex is always kept.
bool FeaturePainter::PartPixels(const FeatureGeometry& g, size_t part) {
    points_.clear();
    const double left = view_.Left();
    const double top = view_.Top();
    const double sx = view_.ScaleX();
    const double sy = view_.ScaleY();
    int lastX = INT_MIN;
    int lastY = INT_MIN;
    const uint32_t end = g.EndPoint(part);
    for (uint32_t k = g.FirstPoint(part); k < end; ++k) {
        const double px = (g.xy[2 * k] - left) * sx;
        const double py = (top - g.xy[2 * k + 1]) * sy;
        // Written negated so a NaN coordinate also fails and the whole part goes to the
        // floating-point path.
        if (!(std::abs(px) < kIntegerPixelLimit && std::abs(py) < kIntegerPixelLimit)) {
            return false;
        }
        const int ix = FloorToInt(px);
        const int iy = FloorToInt(py);
        // Only consecutive repeats are dropped: pixels (3,4), (3,4), (4,4) keep two points.
        if (ix != lastX || iy != lastY) {
            points_.emplace_back(ix, iy);
            lastX = ix;
            lastY = iy;
        }
    }
    return true;
}

// Every vertex in floating-point pixels, for parts PartPixels rejects; Qt clips these itself.
QPolygonF FeaturePainter::PartPolygonF(const FeatureGeometry& g, size_t part) const {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(g.EndPoint(part) - g.FirstPoint(part)));
    for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) {
        polygon.append(view_.ToPixel(g.X(k), g.Y(k)));
    }
    return polygon;
}

void FeaturePainter::DrawPolygon(const FeatureGeometry& g, size_t feature) {
    const uint32_t first = g.FirstPart(feature);
    const uint32_t end = g.EndPart(feature);
    // A one-ring polygon within integer range takes the integer drawPolygon; several rings, or a
    // ring too far out, go through a path so holes are cut by the odd-even rule.
    if (end - first == 1 && PartPixels(g, first)) {
        const int n = static_cast<int>(points_.size());
        // Fewer than three distinct pixels cannot make a polygon.
        if (n >= 3) {
            painter_.drawPolygon(points_.data(), n, Qt::OddEvenFill);
        } else if (n > 0) {
            // Smaller than a pixel: still a dot, so small islands do not vanish at small scales.
            const QBrush brush = painter_.brush();
            // The dot keeps the outline pen unless the outline is off and there is a fill, then a
            // cosmetic pen in the fill colour; outline_ is restored for the features that follow
            // with the same symbol.
            painter_.setPen(outline_.style() != Qt::NoPen || brush.style() == Qt::NoBrush
                                ? outline_
                                : QPen(brush.color(), 0));
            painter_.drawPoints(points_.data(), n);
            painter_.setPen(outline_);
        }
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (uint32_t part = first; part < end; ++part) {
        // Each ring picks integer or floating-point pixels on its own.
        if (PartPixels(g, part)) {
            QPolygonF ring;
            ring.reserve(static_cast<qsizetype>(points_.size()));
            for (const QPoint& p : points_) {
                ring.append(p);
            }
            path.addPolygon(ring);
        } else {
            path.addPolygon(PartPolygonF(g, part));
        }
        // Closes each ring even when its last vertex does not repeat the first.
        path.closeSubpath();
    }
    painter_.drawPath(path);
}

void FeaturePainter::DrawLine(const FeatureGeometry& g, size_t feature) {
    for (uint32_t part = g.FirstPart(feature); part < g.EndPart(feature); ++part) {
        if (!PartPixels(g, part)) {
            painter_.drawPolyline(PartPolygonF(g, part));
        } else if (points_.size() >= 2) {
            painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
        } else if (!points_.empty()) {
            painter_.drawPoint(points_.front());
        }
    }
}

bool FeaturePainter::StampPoint(QPointF p, QPoint& pixel) {
    const QSize size = view_.Size();
    // The stamps are sized to the view and reset only when its size changes, so they carry over
    // between features and between calls on this painter.
    if (stamped_.size() != static_cast<size_t>(size.width()) * size.height()) {
        stamped_.assign(static_cast<size_t>(size.width()) * size.height(), 0);
    }
    const QImage& marker = markers_[marker_].image;
    const int reach = std::max(marker.width(), marker.height());
    // A point more than the marker's larger side beyond the view cannot show any of it; negated so
    // NaN is dropped too.
    if (!(p.x() > -reach && p.y() > -reach && p.x() < size.width() + reach &&
          p.y() < size.height() + reach)) {
        return false;
    }
    pixel = PixelOf(p);
    // Only points on the view's own pixels are stamped; points just outside it, within reach, are
    // always drawn.
    if (pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < size.width() && pixel.y() < size.height()) {
        uint32_t& last = stamped_[static_cast<size_t>(pixel.y()) * size.width() + pixel.x()];
        // Index + 1 keeps 0 meaning no marker: marker 0 writes stamp 1, and a later point with
        // marker 0 on that pixel is skipped.
        const auto stamp = static_cast<uint32_t>(marker_ + 1);
        if (last == stamp) {
            return false;
        }
        last = stamp;
    }
    return true;
}

void FeaturePainter::DrawPoints(const FeatureGeometry& g, size_t feature) {
    for (uint32_t part = g.FirstPart(feature); part < g.EndPart(feature); ++part) {
        for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) {
            QPoint pixel;
            if (StampPoint(view_.ToPixel(g.X(k), g.Y(k)), pixel)) {
                DrawMarkerAt(pixel);
            }
        }
    }
}

void FeaturePainter::DrawMarkerAt(QPoint pixel) {
    const Marker& marker = markers_[marker_];
    // The image's top-left is offset by the hot spot so the hot spot lands on the point.
    painter_.drawImage(pixel - marker.hotSpot, marker.image);
}

void FeaturePainter::DrawShape(const Shape& shape, const Symbol& symbol) {
    if (shape.IsNull()) {
        return;
    }
    const int kind = KindOf(shape);
    Use(&symbol, kind);
    // Loose shapes skip the stamps, so each point is drawn; points beyond integer range are left
    // out.
    if (kind == FeatureGeometry::Points) {
        for (const auto& part : shape.Parts()) {
            for (const Point& p : part) {
                const QPointF pixel = view_.ToPixel(p.x, p.y);
                if (std::abs(pixel.x()) < kIntegerPixelLimit &&
                    std::abs(pixel.y()) < kIntegerPixelLimit) {
                    DrawMarkerAt(QPoint(FloorToInt(pixel.x()), FloorToInt(pixel.y())));
                }
            }
        }
        markers_.clear();  // the caller's symbol may not outlive this call
    } else {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const auto& part : shape.Parts()) {
            QPolygonF polygon;
            for (const Point& p : part) {
                polygon.append(view_.ToPixel(p.x, p.y));
            }
            if (kind == FeatureGeometry::Lines) {
                painter_.drawPolyline(polygon);
            } else {
                path.addPolygon(polygon);
                path.closeSubpath();
            }
        }
        if (kind == FeatureGeometry::Polygons) {
            painter_.drawPath(path);
        }
    }
    // The symbol belongs to the caller, so its address must not stay cached for the next
    // DrawLayer.
    current_ = nullptr;
}

}  // namespace mapcontrol
