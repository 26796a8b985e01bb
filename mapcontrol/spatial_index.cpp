#include "mapcontrol/spatial_index.h"

#include <algorithm>
#include <cmath>

namespace mapcontrol {

namespace {

constexpr int kNodeSize = 16;

Rectangle BoxOf(const std::vector<Rectangle>& boxes, const int* first, int count) {
    Rectangle box = boxes[static_cast<size_t>(first[0])];
    for (int i = 1; i < count; ++i) {
        const Rectangle& b = boxes[static_cast<size_t>(first[i])];
        box.left = std::min(box.left, b.left);
        box.right = std::max(box.right, b.right);
        box.bottom = std::min(box.bottom, b.bottom);
        box.top = std::max(box.top, b.top);
    }
    return box;
}

bool Meets(const Rectangle& a, const Rectangle& b) {
    // Both normalised.
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

void SpatialIndex::Build(const std::vector<Rectangle>& bounds,
                         const std::vector<uint8_t>& include) {
    levels_.clear();
    items_.clear();
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (include[i])
            items_.push_back(static_cast<int>(i));
    }
    if (items_.empty())
        return;

    // Sort-tile-recursive packing: vertical slices by x, then runs by y inside each slice.
    auto centerX = [&](int i) {
        const Rectangle& b = bounds[static_cast<size_t>(i)];
        return b.left + b.right;
    };
    auto centerY = [&](int i) {
        const Rectangle& b = bounds[static_cast<size_t>(i)];
        return b.bottom + b.top;
    };
    std::sort(items_.begin(), items_.end(), [&](int a, int b) { return centerX(a) < centerX(b); });
    const size_t n = items_.size();
    const auto leafCount = static_cast<size_t>(std::ceil(static_cast<double>(n) / kNodeSize));
    const auto slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leafCount))));
    const size_t perSlice = slices * kNodeSize;
    for (size_t start = 0; start < n; start += perSlice) {
        const auto end = static_cast<std::ptrdiff_t>(std::min(n, start + perSlice));
        std::sort(items_.begin() + static_cast<std::ptrdiff_t>(start), items_.begin() + end,
                  [&](int a, int b) { return centerY(a) < centerY(b); });
    }

    std::vector<Node> leaves;
    leaves.reserve(leafCount);
    for (size_t start = 0; start < n; start += kNodeSize) {
        const int count = static_cast<int>(std::min<size_t>(kNodeSize, n - start));
        leaves.push_back(
            {BoxOf(bounds, items_.data() + start, count), static_cast<int>(start), count});
    }
    levels_.push_back(std::move(leaves));
    while (levels_.back().size() > 1) {
        const std::vector<Node>& below = levels_.back();
        std::vector<Node> level;
        for (size_t start = 0; start < below.size(); start += kNodeSize) {
            const size_t end = std::min(below.size(), start + kNodeSize);
            Rectangle box = below[start].box;
            for (size_t i = start + 1; i < end; ++i) {
                box.left = std::min(box.left, below[i].box.left);
                box.right = std::max(box.right, below[i].box.right);
                box.bottom = std::min(box.bottom, below[i].box.bottom);
                box.top = std::max(box.top, below[i].box.top);
            }
            level.push_back({box, static_cast<int>(start), static_cast<int>(end - start)});
        }
        levels_.push_back(std::move(level));
    }
}

void SpatialIndex::Query(const Rectangle& area, const std::vector<Rectangle>& bounds,
                         std::vector<int>& out) const {
    if (levels_.empty())
        return;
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
        if (!Meets(node.box, a))
            continue;
        if (e.level == 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const int item = items_[static_cast<size_t>(i)];
                if (Meets(bounds[static_cast<size_t>(item)], a))
                    out.push_back(item);
            }
            continue;
        }
        for (int i = 0; i < node.count; ++i) {
            stack.push_back({e.level - 1, static_cast<size_t>(node.first + i)});
        }
    }
}

size_t SpatialIndex::MemoryBytes() const {
    size_t bytes = items_.capacity() * sizeof(int);
    for (const auto& level : levels_) bytes += level.capacity() * sizeof(Node);
    return bytes;
}

}  // namespace mapcontrol
