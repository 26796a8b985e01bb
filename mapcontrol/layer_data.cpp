#include "mapcontrol/layer_data.h"

#include <algorithm>

#include "mapcontrol/shape_types.h"

namespace mapcontrol {

Shape LayerData::ShapeOf(int feature) const {
    const FeatureGeometry& g = geometry;
    if (feature < 0 || feature >= FeatureCount())
        return {};
    const auto f = static_cast<size_t>(feature);
    if (!g.hasGeometry[f])
        return {};
    std::vector<std::vector<Point>> parts;
    std::vector<bool> holes;
    for (uint32_t p = g.FirstPart(f); p < g.EndPart(f); ++p) {
        std::vector<Point> part;
        part.reserve(g.EndPoint(p) - g.FirstPoint(p));
        for (uint32_t k = g.FirstPoint(p); k < g.EndPoint(p); ++k) part.push_back({g.X(k), g.Y(k)});
        parts.push_back(std::move(part));
        holes.push_back(g.kind == FeatureGeometry::Polygons && g.partIsHole[p] != 0);
    }
    ShapeKind kind = ShapeKind::Point;
    if (g.kind == FeatureGeometry::Lines) {
        kind = ShapeKind::Line;
    } else if (g.kind == FeatureGeometry::Polygons) {
        kind = ShapeKind::Polygon;
    } else if (shapeType == kMultiPointShape || (!parts.empty() && parts[0].size() > 1)) {
        kind = ShapeKind::MultiPoint;
    }
    return Shape(kind, std::move(parts), std::move(holes));
}

namespace {

template <typename T, typename A>
size_t Bytes(const std::vector<T, A>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

size_t LayerData::MemoryBytes() const {
    const FeatureGeometry& g = geometry;
    size_t bytes = Bytes(g.xy) + Bytes(g.partStart) + Bytes(g.featurePartStart) +
                   Bytes(g.partIsHole) + Bytes(g.hasGeometry) + Bytes(g.bounds) + Bytes(fids) +
                   Index().MemoryBytes();
    for (int i = 0; i < table.FieldCount(); ++i) {
        const AttributeColumn& c = table.Column(i);
        bytes += Bytes(c.integers) + Bytes(c.integers32) + Bytes(c.reals) + Bytes(c.codes) +
                 Bytes(c.isNull) + Bytes(c.dictionary);
        for (const QString& text : c.dictionary) bytes += static_cast<size_t>(text.capacity()) * 2;
    }
    return bytes;
}

const SpatialIndex& LayerData::Index() const {
    std::call_once(indexOnce_, [this] {
        index_.Build(geometry);
        indexBuilt_ = true;
    });
    return index_;
}

void LayerData::MarkFeaturesIn(const Rectangle& area, std::vector<uint64_t>& hits) const {
    if (indexBuilt_ || partialViews_.fetch_add(1) > 0) {
        Index().Mark(area, geometry, hits);
        return;
    }
    for (size_t f = 0; f < geometry.FeatureCount(); ++f) {
        if (geometry.hasGeometry[f] && geometry.Bounds(f).Intersects(area))
            hits[f / 64] |= uint64_t{1} << (f % 64);
    }
}

int LayerData::FeatureOfFid(qint64 fid) const {
    if (fids.empty())
        return fid >= 0 && fid < FeatureCount() ? static_cast<int>(fid) : -1;
    const auto it = std::lower_bound(fids.begin(), fids.end(), fid);
    if (it == fids.end() || *it != fid)
        return -1;
    return static_cast<int>(it - fids.begin());
}

}  // namespace mapcontrol
