#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "mapcontrol/feature_geometry.h"

namespace mapcontrol {

// Static packed R-tree (sort-tile-recursive) over feature bounds, built once per layer, in flat
// arrays: the features in tree order, and one box per node, level after level. Node i of a level
// holds nodes i * kNodeSize .. of the level below, and a leaf i the features i * kNodeSize .. of
// the tree order, so no node stores where its children are.
class SpatialIndex {
  public:
    SpatialIndex() = default;
    // Features without geometry are left out. Looks at `stop` now and then; false, and an empty
    // index, when it was set.
    bool Build(const FeatureGeometry& geometry, const std::atomic<bool>& stop);
    // Appends the features whose bounds meet `area` (touching counts), in no particular order.
    void Query(const Rectangle& area, const FeatureGeometry& geometry, std::vector<int>& out) const;
    // Sets bit f of `hits` (one bit per feature, 64 to a word, sized by the caller) for every
    // feature whose bounds meet `area`; a whole subtree inside the area is marked without looking
    // at its features one by one.
    void Mark(const Rectangle& area, const FeatureGeometry& geometry,
              std::vector<uint64_t>& hits) const;
    size_t MemoryBytes() const;

  private:
    // A node's bounds in single precision, rounded outwards, so they still hold what they cover.
    struct Box {
        float left;
        float right;
        float bottom;
        float top;
    };
    template <typename Visit>
    void Walk(const Rectangle& area, const FeatureGeometry& geometry, Visit&& visit) const;
    size_t ItemEnd(size_t level, size_t node) const;

    std::vector<uint32_t> items_;
    std::vector<Box> boxes_;
    // Where each level's boxes start in boxes_, leaves first; the last level is the root.
    std::vector<size_t> levelStart_;
};

}  // namespace mapcontrol
