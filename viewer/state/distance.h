#pragma once

// The distance tool's polyline: the vertices clicked on the picture, in kilometres of the
// plane the distance is measured in, and the totals shown.

#include <array>

struct DistanceState {
    // The vertex tables end here; later clicks are refused.
    static constexpr int kMaxDistanceVertices = 4500;

    int DistancePointCount = 0;
    long double DistanceTotal = 0;
    std::array<double, kMaxDistanceVertices + 1> DistanceX{};  // used from index 1
    std::array<double, kMaxDistanceVertices + 1> DistanceY{};
    double DistanceRunningTotal = 0;
    int DistancePenX = 0;  // where the next segment of the polyline starts on the picture
    int DistancePenY = 0;
};
