/*
 * Holds the queries over a read shapefile layer. ShapeOf copies one feature out of the packed
 * geometry as a value, and MemoryBytes sums the heap the data holds. The spatial index is built
 * once, on a low-priority thread started by StartIndex, and published through the atomic `ready_`
 * with release/acquire order. Until it is published, searches scan every feature's bounds, and
 * Index() can force a build on the calling thread under the mutex. FID lookups use a binary search
 * over the ascending FIDs.
 */
#include "mapcontrol/layer_data.h"

#include <algorithm>

#include "mapcontrol/shape_types.h"
#include "platform/thread_priority.h"

namespace mapcontrol {

Shape LayerData::ShapeOf(int feature) const {
    const FeatureGeometry& g = geometry;
    // Out-of-range features and those without geometry give an empty shape.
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
        // Only polygon parts can be holes; other kinds always get false.
        holes.push_back(g.kind == FeatureGeometry::Polygons && g.IsHole(p));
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

// The background index yields to everything else when cores are short.
constexpr int kIndexNiceness = 19;

template <typename T, typename A>
size_t Bytes(const std::vector<T, A>& v) {
    // Counts reserved capacity, not size, since that is what the heap holds.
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
        // QString capacity is in UTF-16 units of 2 bytes each.
        for (const QString& text : c.dictionary) bytes += static_cast<size_t>(text.capacity()) * 2;
    }
    return bytes;
}

LayerData::~LayerData() {
    // The flag is set before the lock, so a running build can see it and return early while the
    // join waits.
    stopIndex_ = true;
    const std::lock_guard<std::mutex> lock(indexMutex_);
    if (indexThread_.joinable())
        indexThread_.join();
}

void LayerData::StartIndex() {
    const std::lock_guard<std::mutex> lock(indexMutex_);
    // Repeated calls do nothing once a thread exists or the index is published.
    if (indexThread_.joinable() || ReadyIndex())
        return;
    // The thread only reads the geometry, which no one changes once the layer is read, and
    // publishes the index when it is whole; the destructor stops and joins it.
    // It runs at the lowest priority: drawing and the window go first when cores are short.
    indexThread_ = std::thread([this] {
        platform::LowerThisThreadsPriority(kIndexNiceness);
        // A build ended by the stop flag returns false and is never published, so `ready_` stays
        // null.
        if (index_.Build(geometry, stopIndex_))
            ready_.store(&index_, std::memory_order_release);
    });
}

void LayerData::BuildIndexHere() const {
    // Waits for the background build first, so two builds never write `index_` at once; callers
    // hold `indexMutex_`.
    if (indexThread_.joinable())
        indexThread_.join();
    if (!ReadyIndex()) {
        const std::atomic<bool> never{false};
        // The local flag is never set, so this build always runs to the end.
        index_.Build(geometry, never);
        ready_.store(&index_, std::memory_order_release);
    }
}

const SpatialIndex& LayerData::Index() const {
    // This is the lock-free path once the index is published; the mutex is taken only for a build.
    if (const SpatialIndex* index = ReadyIndex())
        return *index;
    const std::lock_guard<std::mutex> lock(indexMutex_);
    BuildIndexHere();
    return index_;
}

template <typename Found>
void LayerData::ScanBounds(const Rectangle& area, Found&& found) const {
    const Rectangle a = area.Normalized();
    for (size_t f = 0; f < geometry.FeatureCount(); ++f) {
        if (geometry.hasGeometry[f] && geometry.Bounds(f).Intersects(a))
            found(f);
    }
}

void LayerData::MarkFeaturesIn(const Rectangle& area, std::vector<uint64_t>& hits) const {
    if (const SpatialIndex* index = ReadyIndex()) {
        index->Mark(area, geometry, hits);
        return;
    }
    // Feature f is bit f % 64 of word f / 64, so feature 70 sets bit 6 of word 1.
    ScanBounds(area, [&](size_t f) { hits[f / 64] |= uint64_t{1} << (f % 64); });
}

void LayerData::FeaturesIn(const Rectangle& area, std::vector<int>& out) const {
    if (const SpatialIndex* index = ReadyIndex()) {
        index->Query(area, geometry, out);
        return;
    }
    ScanBounds(area, [&](size_t f) { out.push_back(static_cast<int>(f)); });
}

int LayerData::FeatureOfFid(qint64 fid) const {
    // With no FIDs stored, a FID is its index, so any value in 0..count-1 maps to itself.
    if (fids.empty())
        return fid >= 0 && fid < FeatureCount() ? static_cast<int>(fid) : -1;
    // The binary search relies on `fids` being in ascending order.
    const auto it = std::lower_bound(fids.begin(), fids.end(), fid);
    if (it == fids.end() || *it != fid)
        return -1;
    return static_cast<int>(it - fids.begin());
}

}  // namespace mapcontrol
