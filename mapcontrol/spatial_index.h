#pragma once

#include <cstdint>
#include <vector>

#include "mapcontrol/feature_geometry.h"

namespace mapcontrol {

// Static packed R-tree (sort-tile-recursive) over feature bounds, built once per layer.
class SpatialIndex {
  public:
    SpatialIndex() = default;
    // Features without geometry are left out.
    void Build(const FeatureGeometry& geometry);
    // Appends the features whose bounds meet `area` (touching counts), in no particular order.
    void Query(const Rectangle& area, const FeatureGeometry& geometry, std::vector<int>& out) const;
    // Sets bit f of `hits` (one bit per feature, 64 to a word, sized by the caller) for every
    // feature whose bounds meet `area`; a whole subtree inside the area is marked without looking
    // at its features one by one.
    void Mark(const Rectangle& area, const FeatureGeometry& geometry,
              std::vector<uint64_t>& hits) const;
    size_t MemoryBytes() const;

  private:
    struct Node {
        Rectangle box;
        int first = 0;  // first child node, or first entry of items_ on level 0
        int count = 0;
        int itemBegin = 0;  // the entries of items_ under this node
        int itemEnd = 0;
    };
    template <typename Visit>
    void Walk(const Rectangle& area, const FeatureGeometry& geometry, Visit&& visit) const;

    // levels_[0] are leaves over items_; the last level holds the root.
    std::vector<std::vector<Node>> levels_;
    std::vector<int> items_;
};

}  // namespace mapcontrol
