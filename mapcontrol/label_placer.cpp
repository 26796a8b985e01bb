/*
 * Gives LabelPlacer its text, anchors, symbol and field list. The background renderer may itself
 * be a placer, so the placer keeps a chain of renderers, and symbol and field queries pass down
 * it. Anchors come from the layer's packed geometry: the half-length point of a line, a point on a
 * polygon's surface, or a point's first vertex.
 */
#include "mapcontrol/label_placer.h"

#include <cmath>
#include <memory>

#include "mapcontrol/file_readers.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

LabelPlacer::LabelPlacer() : defaultSymbol_(std::make_shared<TextSymbol>()) {}

void LabelPlacer::SetBackgroundRenderer(std::shared_ptr<FeatureRenderer> renderer) {
    // A placer as its own background (directly or through others) would recurse forever.
    for (auto r = renderer; r;) {
        // The walk follows only placers' backgrounds; any other renderer ends it. When this placer
        // is found, the call returns and the old background stays.
        if (r.get() == this)
            return;
        const auto* placer = r->AsLabelPlacer();
        r = placer ? placer->background_ : nullptr;
    }
    background_ = std::move(renderer);
}

QString LabelPlacer::LabelText(const MapLayer& layer, int feature) const {
    const int field = layer.FieldIndex(field_);
    // A field the layer lacks gives empty text, which DrawLabels skips.
    return field < 0 ? QString() : layer.ValueAsString(feature, field);
}

namespace {

// Works in two passes: the first sums the length of every part's segments, and the second walks
// them again to half that length. Gaps between parts are not counted. For segments of 3 and 5, the
// total is 8 and the target is 4: after the first segment 1 remains, so t is 0.2 on the second.
Point LineMiddle(const FeatureGeometry& g, uint32_t firstPart, uint32_t endPart) {
    double total = 0;
    for (uint32_t p = firstPart; p < endPart; ++p) {
        for (uint32_t k = g.FirstPoint(p) + 1; k < g.EndPoint(p); ++k) {
            total += std::hypot(g.X(k) - g.X(k - 1), g.Y(k) - g.Y(k - 1));
        }
    }
    double remaining = total / 2;
    for (uint32_t p = firstPart; p < endPart; ++p) {
        for (uint32_t k = g.FirstPoint(p) + 1; k < g.EndPoint(p); ++k) {
            const double len = std::hypot(g.X(k) - g.X(k - 1), g.Y(k) - g.Y(k - 1));
            // Zero-length segments are passed over, so t never divides by zero.
            if (len > 0 && remaining <= len) {
                const double t = remaining / len;
                return {g.X(k - 1) + (g.X(k) - g.X(k - 1)) * t,
                        g.Y(k - 1) + (g.Y(k) - g.Y(k - 1)) * t};
            }
            remaining -= len;
        }
    }
    // This is reached when no segment holds the midpoint, as with a single point or all points
    // equal.
    const uint32_t first = g.FirstPoint(firstPart);
    return {g.X(first), g.Y(first)};
}

bool SurfacePoint(const MapLayer& layer, int feature, Point& anchor) {
    if (!Readers().PointOnSurface(layer.ShapeOf(feature), anchor)) {
        // Without GEOS (or for a broken ring) the centre of the bounds still places the text.
        anchor = layer.Geometry().Bounds(static_cast<size_t>(feature)).Center();
    }
    // Always true: the fallback to the bounds' centre means a polygon always has an anchor.
    return true;
}

}  // namespace

bool LabelPlacer::LabelAnchor(const MapLayer& layer, int feature, Point& anchor) {
    const FeatureGeometry& g = layer.Geometry();
    if (feature < 0 || static_cast<size_t>(feature) >= g.FeatureCount())
        return false;
    const auto f = static_cast<size_t>(feature);
    if (!g.hasGeometry[f])
        return false;
    switch (g.kind) {
        case FeatureGeometry::Lines:
            anchor = LineMiddle(g, g.FirstPart(f), g.EndPart(f));
            return true;
        case FeatureGeometry::Polygons:
            return SurfacePoint(layer, feature, anchor);
        // Points and multipoints use the first vertex of the first part.
        default: {
            const uint32_t first = g.FirstPoint(g.FirstPart(f));
            anchor = {g.X(first), g.Y(first)};
            return true;
        }
    }
}

std::shared_ptr<Symbol> LabelPlacer::SymbolFor(const MapLayer& layer, int feature) const {
    // Background drawing off means no symbol, whatever the chain holds.
    if (!drawBackground_)
        return nullptr;
    if (!background_)
        return layer.Symbol();
    return background_->SymbolFor(layer, feature);
}

QStringList LabelPlacer::FieldsUsed() const {
    // The label field comes first. The list may repeat a field the background also uses, or hold
    // an empty name when no field is set.
    QStringList fields{field_};
    if (background_)
        fields += background_->FieldsUsed();
    return fields;
}

}  // namespace mapcontrol
