#pragma once

#include <QString>

#include "mapcontrol/geometry.h"

namespace viewer {

// A vertex of a measured polyline on the plane, in kilometres.
struct PlaneVertex {
    double x = 0;
    double y = 0;
};

// A geographic point (degrees) on the ellipsoidal polyconic projection (a = 6378249.1 m,
// f = 1/297), latitude of origin 0 and the given central meridian; east grows with the
// longitude. Worked in extended precision so that long lines do not lose metres.
PlaneVertex PolyconicVertexKm(const mapcontrol::Point& degrees, double centralMeridian);

// A point of a projected map, in metres, as kilometres.
PlaneVertex ProjectedVertexKm(const mapcontrol::Point& metres);

// A map is in metres when both sides of its extent lie beyond +-180.
bool ExtentIsInMetres(const mapcontrol::Rectangle& extent);

// The vertex of a map point: projected maps keep their own metres, geographic ones go through
// the polyconic projection about `centralMeridian`.
PlaneVertex DistanceVertexKm(const mapcontrol::Point& p, bool inMetres, double centralMeridian);

long double SegmentKm(const PlaneVertex& a, const PlaneVertex& b);

// The distance box's text, while measuring and at the end alike: width 12, 2 decimals, " Km".
QString DistanceText(long double km);

}  // namespace viewer
