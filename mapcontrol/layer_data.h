#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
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
    // The packed R-tree over the features' bounds, built on first use: a theme opened and drawn
    // whole never needs it, so opening does not wait for it.
    const SpatialIndex& Index() const;
    // Sets bit f of `hits` (sized by the caller) for every feature whose bounds meet `area`. The
    // first view of part of a freshly read layer scans the bounds instead of building the index
    // first: a scan costs a few milliseconds where the index costs a hundred for a million
    // features, and pays only when the view moves again.
    void MarkFeaturesIn(const Rectangle& area, std::vector<uint64_t>& hits) const;
    bool IndexBuilt() const { return indexBuilt_; }

  private:
    mutable std::once_flag indexOnce_;
    mutable std::atomic<bool> indexBuilt_{false};
    mutable std::atomic<int> partialViews_{0};
    mutable SpatialIndex index_;
};

}  // namespace mapcontrol
