#include "mapcontrol/spatial_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mapcontrol {

namespace {

constexpr size_t kNodeSize = 32;

float Down(double v) {
    auto f = static_cast<float>(v);
    if (static_cast<double>(f) > v)
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float Up(double v) {
    auto f = static_cast<float>(v);
    if (static_cast<double>(f) < v)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

bool Meets(const Rectangle& a, const Rectangle& b) {
    // Both normalised.
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Reorders [first, last) into runs of `run` items (the last may be shorter), each run holding
// smaller keys than every run after it; the order inside a run is left as it falls. Each level of
// the recursion costs linear time and halves the runs: n log n in all.
template <typename It, typename Less>
bool PartitionIntoRuns(It first, It last, size_t run, Less less, const std::atomic<bool>& stop) {
    const auto n = static_cast<size_t>(last - first);
    if (n <= run)
        return true;
    if (stop)
        return false;
    const size_t runs = (n + run - 1) / run;
    const It middle = first + static_cast<std::ptrdiff_t>((runs / 2) * run);
    std::nth_element(first, middle, last, less);
    return PartitionIntoRuns(first, middle, run, less, stop) &&
           PartitionIntoRuns(middle, last, run, less, stop);
}

}  // namespace

bool SpatialIndex::Build(const FeatureGeometry& g, const std::atomic<bool>& stop) {
    items_.clear();
    boxes_.clear();
    levelStart_.clear();
    // Sort-tile-recursive packing: vertical slices by x, then runs by y inside each slice. Only
    // the membership of slices and runs matters, not the order inside them, so the items are
    // partitioned rather than sorted. The keys sit beside the items, so this never chases the
    // geometry; single precision is plenty for grouping boxes into tiles.
    struct Keyed {
        float x;
        float y;
        uint32_t item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(g.FeatureCount());
    for (size_t i = 0; i < g.FeatureCount(); ++i) {
        if (!g.hasGeometry[i])
            continue;
        const Rectangle b = g.Bounds(i);
        keyed.push_back({static_cast<float>(b.left + b.right), static_cast<float>(b.bottom + b.top),
                         static_cast<uint32_t>(i)});
    }
    const size_t n = keyed.size();
    if (n == 0)
        return true;
    const auto leafCount = (n + kNodeSize - 1) / kNodeSize;
    const auto slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leafCount))));
    const size_t perSlice = slices * kNodeSize;
    if (!PartitionIntoRuns(
            keyed.begin(), keyed.end(), perSlice,
            [](const Keyed& a, const Keyed& b) { return a.x < b.x; }, stop))
        return false;
    for (size_t start = 0; start < n; start += perSlice) {
        const auto end = static_cast<std::ptrdiff_t>(std::min(n, start + perSlice));
        if (!PartitionIntoRuns(
                keyed.begin() + static_cast<std::ptrdiff_t>(start), keyed.begin() + end, kNodeSize,
                [](const Keyed& a, const Keyed& b) { return a.y < b.y; }, stop))
            return false;
    }
    items_.resize(n);
    for (size_t i = 0; i < n; ++i) items_[i] = keyed[i].item;
    keyed = {};

    // Leaves, then each level above from the one below, until one root.
    for (size_t start = 0; start < n; start += kNodeSize) {
        Rectangle box = g.Bounds(items_[start]);
        for (size_t i = start + 1; i < std::min(n, start + kNodeSize); ++i) {
            const Rectangle b = g.Bounds(items_[i]);
            box = {std::min(box.left, b.left), std::max(box.right, b.right),
                   std::max(box.top, b.top), std::min(box.bottom, b.bottom)};
        }
        boxes_.push_back({Down(box.left), Up(box.right), Down(box.bottom), Up(box.top)});
    }
    levelStart_.push_back(0);
    while (boxes_.size() - levelStart_.back() > 1) {
        if (stop)
            return false;
        const size_t below = levelStart_.back();
        const size_t end = boxes_.size();
        levelStart_.push_back(end);
        for (size_t start = below; start < end; start += kNodeSize) {
            Box box = boxes_[start];
            for (size_t i = start + 1; i < std::min(end, start + kNodeSize); ++i) {
                const Box b = boxes_[i];
                box = {std::min(box.left, b.left), std::max(box.right, b.right),
                       std::min(box.bottom, b.bottom), std::max(box.top, b.top)};
            }
            boxes_.push_back(box);
        }
    }
    boxes_.shrink_to_fit();
    return true;
}

namespace {

// How many entries of items_ a node of `level` covers (the last node of a level may cover fewer).
size_t Span(size_t level) {
    size_t span = kNodeSize;
    for (size_t l = 0; l < level; ++l) span *= kNodeSize;
    return span;
}

}  // namespace

// One past the last entry of items_ under node `node` of level `level`.
size_t SpatialIndex::ItemEnd(size_t level, size_t node) const {
    return std::min(items_.size(), (node + 1) * Span(level));
}

// Calls visit(itemBegin, itemEnd) for runs of items_ that meet the area: whole subtrees inside it,
// and single items of the leaves on its edge, tested one by one.
template <typename Visit>
void SpatialIndex::Walk(const Rectangle& area, const FeatureGeometry& g, Visit&& visit) const {
    if (levelStart_.empty())
        return;
    const Rectangle a = area.Normalized();
    struct Entry {
        size_t level;
        size_t node;
    };
    std::vector<Entry> stack{{levelStart_.size() - 1, 0}};
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const Box& box = boxes_[levelStart_[e.level] + e.node];
        if (box.left > a.right || a.left > box.right || box.bottom > a.top || a.bottom > box.top)
            continue;
        const size_t itemBegin = e.node * Span(e.level);
        if (a.left <= box.left && box.right <= a.right && a.bottom <= box.bottom &&
            box.top <= a.top) {
            visit(itemBegin, ItemEnd(e.level, e.node));
            continue;
        }
        if (e.level == 0) {
            for (size_t i = itemBegin; i < ItemEnd(0, e.node); ++i) {
                if (Meets(g.Bounds(items_[i]), a))
                    visit(i, i + 1);
            }
            continue;
        }
        const size_t belowSize = levelStart_[e.level] - levelStart_[e.level - 1];
        const size_t first = e.node * kNodeSize;
        for (size_t i = first; i < std::min(belowSize, first + kNodeSize); ++i)
            stack.push_back({e.level - 1, i});
    }
}

void SpatialIndex::Query(const Rectangle& area, const FeatureGeometry& g,
                         std::vector<int>& out) const {
    Walk(area, g, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) out.push_back(static_cast<int>(items_[i]));
    });
}

void SpatialIndex::Mark(const Rectangle& area, const FeatureGeometry& g,
                        std::vector<uint64_t>& hits) const {
    Walk(area, g, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const size_t f = items_[i];
            hits[f / 64] |= uint64_t{1} << (f % 64);
        }
    });
}

size_t SpatialIndex::MemoryBytes() const {
    return items_.capacity() * sizeof(uint32_t) + boxes_.capacity() * sizeof(Box) +
           levelStart_.capacity() * sizeof(size_t);
}

}  // namespace mapcontrol
