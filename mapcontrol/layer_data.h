#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "mapcontrol/attribute_table.h"
#include "mapcontrol/feature_geometry.h"
#include "mapcontrol/spatial_index.h"

namespace mapcontrol {

// What a shapefile layer read into memory: shared, immutable, so record sets and shapes taken
// from it stay valid after the layer is reopened or dropped.
struct LayerData {
    int shapeType = 0;  // 21 point, 22 line, 23 polygon, 25 multipoint
    Rectangle extent;
    FeatureGeometry geometry;
    AttributeTable table;
    std::vector<qint64> fids;  // OGR FID of each feature, ascending; empty when FID = index

    int FeatureCount() const { return static_cast<int>(geometry.FeatureCount()); }
    // The feature's shape as a value.
    Shape ShapeOf(int feature) const;
    // Index of a FID, -1 when unknown.
    int FeatureOfFid(qint64 fid) const;
    // Heap bytes held by the geometry, the index (built for the count), the FIDs and the table.
    size_t MemoryBytes() const;
    // Starts building the packed R-tree over the features' bounds on a thread of its own, once
    // the features are read: opening does not wait for it, and neither does a draw or a search
    // made before it is ready (they scan the bounds instead).
    void StartIndex();
    // The index, built here and now when it is not ready yet (benchmarks and tests).
    const SpatialIndex& Index() const;
    // The finished index, or null while it is being built.
    const SpatialIndex* ReadyIndex() const { return ready_.load(std::memory_order_acquire); }
    // Sets bit f of `hits` (sized by the caller) for every feature whose bounds meet `area`,
    // through the index when it is ready, else by a scan of the bounds (a few milliseconds for a
    // million features).
    void MarkFeaturesIn(const Rectangle& area, std::vector<uint64_t>& hits) const;
    // Appends the features whose bounds meet `area`, in no particular order; as MarkFeaturesIn.
    void FeaturesIn(const Rectangle& area, std::vector<int>& out) const;
    bool IndexBuilt() const { return ReadyIndex() != nullptr; }

    LayerData() = default;
    LayerData(const LayerData&) = delete;
    LayerData& operator=(const LayerData&) = delete;
    // Stops a build still running and waits for its thread.
    ~LayerData();

  private:
    void BuildIndexHere() const;
    // Calls found(f) for every feature whose bounds meet `area`, in feature order, without the
    // index.
    template <typename Found>
    void ScanBounds(const Rectangle& area, Found&& found) const;

    mutable std::mutex indexMutex_;  // guards the thread's join and a build made here
    mutable std::thread indexThread_;
    std::atomic<bool> stopIndex_{false};
    mutable SpatialIndex index_;
    mutable std::atomic<const SpatialIndex*> ready_{nullptr};
};

}  // namespace mapcontrol
