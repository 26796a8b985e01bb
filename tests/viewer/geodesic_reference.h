#pragma once

// Reference lengths for the distance tool: PROJ's geodesic on the WGS 84 ellipsoid, and the lines
// a geologist measures, from a city block to a crossing of the country.

#include <geodesic.h>

#include <string>
#include <vector>

#include "mapcontrol/geometry.h"

namespace viewer_tests {

struct ReferenceLine {
    std::string name;
    std::vector<mapcontrol::Point> vertices;  // longitude, latitude in degrees
};

inline const std::vector<ReferenceLine>& ReferenceLines() {
    static const std::vector<ReferenceLine> lines = {
        {"OlindaTenKilometresNorthSouth", {{-34.87, -8.04}, {-34.87, -7.95}}},
        {"BrasiliaOneDegreeOfLatitude", {{-47.93, -15.78}, {-47.93, -16.78}}},
        {"BrasiliaOneDegreeOfLongitude", {{-47.93, -15.78}, {-46.93, -15.78}}},
        {"HundredKilometresAtSixtySouth", {{-45, -60}, {-45, -59.1}}},
        {"PolylineAcrossThirtyDegrees",
         {{-65, -10}, {-58, -12}, {-50, -15}, {-42, -13}, {-35, -8}}},
    };
    return lines;
}

// The length of the polyline along the ellipsoid, segment by segment, in km.
inline double GeodesicKm(const std::vector<mapcontrol::Point>& vertices) {
    geod_geodesic wgs84{};
    geod_init(&wgs84, 6378137, 1 / 298.257223563);
    double metres = 0;
    for (size_t i = 1; i < vertices.size(); ++i) {
        double segment = 0;
        geod_inverse(&wgs84, vertices[i - 1].y, vertices[i - 1].x, vertices[i].y, vertices[i].x,
                     &segment, nullptr, nullptr);
        metres += segment;
    }
    return metres / 1000;
}

}  // namespace viewer_tests
