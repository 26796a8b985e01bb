#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/huge_pages.h"

namespace mapcontrol {

// The allocator of a layer's large arrays. It leaves new elements uninitialised, so that a large
// array can be sized first and then filled by several threads, each touching only its own part of
// the memory, instead of being zeroed by one; and it asks for huge pages for a large block.
template <typename T>
struct LayerArrayAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = LayerArrayAllocator<U>;
    };
    LayerArrayAllocator() = default;
    template <typename U>
    LayerArrayAllocator(const LayerArrayAllocator<U>& /*other*/) noexcept {}
    T* allocate(std::size_t n) {
        T* block = std::allocator<T>::allocate(n);
        AdviseHugePages(block, n * sizeof(T));
        return block;
    }
    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <typename T>
using LayerArray = std::vector<T, LayerArrayAllocator<T>>;

// Every feature of a shapefile layer in flat arrays, read once when the layer opens.
//
//   vertices of part p:   points partStart[p] .. partStart[p + 1] - 1
//                         (point k is xy[2k], xy[2k + 1])
//   parts of feature f:   featurePartStart[f] .. featurePartStart[f + 1] - 1
//   Bounds(f):            the feature's bounds, normalised (left <= right, bottom <= top);
//                         a feature without geometry has no parts and hasGeometry[f] == 0.
//                         A layer of single points keeps no bounds array: a point is its own box.
//
// Both offset arrays end with a sentinel, so partStart.size() == parts + 1 and
// featurePartStart.size() == features + 1. Feature f is record f of the layer (FID order).
//
// A layer of single points (singlePoints) keeps neither offsets nor hole flags: feature f is part
// f and point f, and a feature without geometry keeps its place in `xy` (as NaN), so a point costs
// its 16 bytes of coordinates and its geometry flag. Read the parts and points through the
// accessors, which hold for both layouts.
//
// kind: Points (every vertex is drawn as a marker; a multipoint feature is one part with all
// its points), Lines (one part per line string), Polygons (one part per ring; partIsHole
// tells inner rings; fill with the odd-even rule).
struct FeatureGeometry {
    enum Kind { Points = 0, Lines = 1, Polygons = 2 };

    int kind = Points;
    bool singlePoints = false;
    LayerArray<double> xy;
    LayerArray<uint32_t> partStart{0};
    LayerArray<uint32_t> featurePartStart{0};
    std::vector<uint8_t> partIsHole;
    std::vector<uint8_t> hasGeometry;
    LayerArray<Rectangle> bounds;  // per feature, or empty for a layer of single points

    size_t FeatureCount() const { return hasGeometry.size(); }
    Rectangle Bounds(size_t feature) const {
        if (!bounds.empty()) {
            return bounds[feature];
        }
        if (!hasGeometry[feature]) {
            return {};
        }
        const size_t k = FirstPoint(FirstPart(feature));
        return {xy[2 * k], xy[2 * k], xy[2 * k + 1], xy[2 * k + 1]};
    }
    size_t PartCount() const { return singlePoints ? FeatureCount() : partStart.size() - 1; }
    size_t PointCount() const { return xy.size() / 2; }
    uint32_t FirstPart(size_t feature) const {
        return singlePoints ? static_cast<uint32_t>(feature) : featurePartStart[feature];
    }
    uint32_t EndPart(size_t feature) const {
        return singlePoints ? static_cast<uint32_t>(feature + hasGeometry[feature])
                            : featurePartStart[feature + 1];
    }
    uint32_t FirstPoint(size_t part) const {
        return singlePoints ? static_cast<uint32_t>(part) : partStart[part];
    }
    uint32_t EndPoint(size_t part) const {
        return singlePoints ? static_cast<uint32_t>(part + 1) : partStart[part + 1];
    }
    bool IsHole(size_t part) const { return !singlePoints && partIsHole[part] != 0; }
    double X(size_t point) const { return xy[2 * point]; }
    double Y(size_t point) const { return xy[2 * point + 1]; }
};

}  // namespace mapcontrol
