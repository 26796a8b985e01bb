#pragma once

// The distance tool's polyline: the vertices clicked on the picture and the totals shown.

#include <array>

struct DistanceState {
    // The vertex tables end here; later clicks are refused.
    static constexpr int kMaxDistanceVertices = 4500;

    int DistancePointCount = 0;
    long double DistanceTotal = 0;
    // The vertices as map points (degrees, or metres of a projected map). Each segment is
    // measured on a plane of its own, so no one plane holds them all.
    std::array<double, kMaxDistanceVertices + 1> DistanceX{};  // used from index 1
    std::array<double, kMaxDistanceVertices + 1> DistanceY{};
    bool DistanceInMetres = false;  // the map the vertices were clicked on is projected
    double DistanceRunningTotal = 0;
    int DistancePenX = 0;  // where the next segment of the polyline starts on the picture
    int DistancePenY = 0;
};
