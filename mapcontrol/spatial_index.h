#pragma once

#include <cstdint>
#include <vector>

#include "mapcontrol/geometry.h"

namespace mapcontrol {

// Static packed R-tree (sort-tile-recursive) over feature bounds, built once per layer.
class SpatialIndex {
  public:
    SpatialIndex() = default;
    // Features whose `include` is false (no geometry) are left out.
    void Build(const std::vector<Rectangle>& bounds, const std::vector<uint8_t>& include);
    // Appends the features whose bounds (the ones given to Build) meet `area` (touching
    // counts), in no particular order.
    void Query(const Rectangle& area, const std::vector<Rectangle>& bounds,
               std::vector<int>& out) const;
    size_t MemoryBytes() const;

  private:
    struct Node {
        Rectangle box;
        int first = 0;  // first child node, or first entry of items_ on level 0
        int count = 0;
    };
    // levels_[0] are leaves over items_; the last level holds the root.
    std::vector<std::vector<Node>> levels_;
    std::vector<int> items_;
};

}  // namespace mapcontrol
