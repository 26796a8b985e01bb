#include "mapcontrol/spatial_index.h"

#include <algorithm>
#include <cmath>

namespace mapcontrol {

namespace {

constexpr int kNodeSize = 16;

void Extend(Rectangle& box, const Rectangle& b) {
    box.left = std::min(box.left, b.left);
    box.right = std::max(box.right, b.right);
    box.bottom = std::min(box.bottom, b.bottom);
    box.top = std::max(box.top, b.top);
}

bool Meets(const Rectangle& a, const Rectangle& b) {
    // Both normalised.
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool Inside(const Rectangle& inner, const Rectangle& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
           inner.top <= outer.top;
}

// Reorders [first, last) into runs of `run` items (the last may be shorter), each run holding
// smaller keys than every run after it; the order inside a run is left as it falls.
template <typename It, typename Less>
void PartitionIntoRuns(It first, It last, size_t run, Less less) {
    const auto n = static_cast<size_t>(last - first);
    if (n <= run) {
        return;
    }
    const size_t runs = (n + run - 1) / run;
    const It middle = first + static_cast<std::ptrdiff_t>((runs / 2) * run);
    std::nth_element(first, middle, last, less);
    PartitionIntoRuns(first, middle, run, less);
    PartitionIntoRuns(middle, last, run, less);
}

}  // namespace

void SpatialIndex::Build(const FeatureGeometry& g) {
    levels_.clear();
    items_.clear();
    for (size_t i = 0; i < g.FeatureCount(); ++i) {
        if (g.hasGeometry[i]) {
            items_.push_back(static_cast<int>(i));
        }
    }
    if (items_.empty()) {
        return;
    }

    // Sort-tile-recursive packing: vertical slices by x, then runs by y inside each slice. Only
    // the membership of slices and runs matters, not the order inside them, so the items are
    // partitioned rather than sorted. The keys sit beside the items, so this never chases the
    // geometry; single precision is plenty for grouping boxes into tiles.
    struct Keyed {
        float x;
        float y;
        int item;
    };
    std::vector<Keyed> keyed(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rectangle b = g.Bounds(static_cast<size_t>(items_[i]));
        keyed[i] = {static_cast<float>(b.left + b.right), static_cast<float>(b.bottom + b.top),
                    items_[i]};
    }
    const size_t n = items_.size();
    const auto leafCount = static_cast<size_t>(std::ceil(static_cast<double>(n) / kNodeSize));
    const auto slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leafCount))));
    const size_t perSlice = slices * kNodeSize;
    PartitionIntoRuns(keyed.begin(), keyed.end(), perSlice,
                      [](const Keyed& a, const Keyed& b) { return a.x < b.x; });
    for (size_t start = 0; start < n; start += perSlice) {
        const auto end = static_cast<std::ptrdiff_t>(std::min(n, start + perSlice));
        PartitionIntoRuns(keyed.begin() + static_cast<std::ptrdiff_t>(start), keyed.begin() + end,
                          kNodeSize, [](const Keyed& a, const Keyed& b) { return a.y < b.y; });
    }
    for (size_t i = 0; i < n; ++i) {
        items_[i] = keyed[i].item;
    }
    keyed = {};

    std::vector<Node> leaves;
    leaves.reserve(leafCount);
    for (size_t start = 0; start < n; start += kNodeSize) {
        const size_t end = std::min(n, start + kNodeSize);
        Node leaf;
        leaf.box = g.Bounds(static_cast<size_t>(items_[start]));
        for (size_t i = start + 1; i < end; ++i) {
            Extend(leaf.box, g.Bounds(static_cast<size_t>(items_[i])));
        }
        leaf.first = leaf.itemBegin = static_cast<int>(start);
        leaf.count = static_cast<int>(end - start);
        leaf.itemEnd = static_cast<int>(end);
        leaves.push_back(leaf);
    }
    levels_.push_back(std::move(leaves));
    while (levels_.back().size() > 1) {
        const std::vector<Node>& below = levels_.back();
        std::vector<Node> level;
        level.reserve(below.size() / kNodeSize + 1);
        for (size_t start = 0; start < below.size(); start += kNodeSize) {
            const size_t end = std::min(below.size(), start + kNodeSize);
            Node node;
            node.box = below[start].box;
            for (size_t i = start + 1; i < end; ++i) {
                Extend(node.box, below[i].box);
            }
            node.first = static_cast<int>(start);
            node.count = static_cast<int>(end - start);
            node.itemBegin = below[start].itemBegin;
            node.itemEnd = below[end - 1].itemEnd;
            level.push_back(node);
        }
        levels_.push_back(std::move(level));
    }
}

// Calls visit(itemBegin, itemEnd, checked) for runs of items_: checked runs are known to meet the
// area, the others hold one leaf's items still to be tested one by one.
template <typename Visit>
void SpatialIndex::Walk(const Rectangle& area, const FeatureGeometry& g, Visit&& visit) const {
    if (levels_.empty()) {
        return;
    }
    const Rectangle a = area.Normalized();
    struct Entry {
        size_t level;
        size_t node;
    };
    std::vector<Entry> stack{{levels_.size() - 1, 0}};
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const Node& node = levels_[e.level][e.node];
        if (!Meets(node.box, a)) {
            continue;
        }
        if (Inside(node.box, a)) {
            visit(node.itemBegin, node.itemEnd);
            continue;
        }
        if (e.level == 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                if (Meets(g.Bounds(static_cast<size_t>(items_[static_cast<size_t>(i)])), a)) {
                    visit(i, i + 1);
                }
            }
            continue;
        }
        for (int i = 0; i < node.count; ++i) {
            stack.push_back({e.level - 1, static_cast<size_t>(node.first + i)});
        }
    }
}

void SpatialIndex::Query(const Rectangle& area, const FeatureGeometry& g,
                         std::vector<int>& out) const {
    Walk(area, g, [&](int begin, int end) {
        out.insert(out.end(), items_.begin() + begin, items_.begin() + end);
    });
}

void SpatialIndex::Mark(const Rectangle& area, const FeatureGeometry& g,
                        std::vector<uint64_t>& hits) const {
    Walk(area, g, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const auto f = static_cast<size_t>(items_[static_cast<size_t>(i)]);
            hits[f / 64] |= uint64_t{1} << (f % 64);
        }
    });
}

size_t SpatialIndex::MemoryBytes() const {
    size_t bytes = items_.capacity() * sizeof(int);
    for (const auto& level : levels_) {
        bytes += level.capacity() * sizeof(Node);
    }
    return bytes;
}

}  // namespace mapcontrol
