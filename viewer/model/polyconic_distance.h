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

long double SegmentKm(const PlaneVertex& a, const PlaneVertex& b);

// The length, in km, of the straight segment between two clicked map points. A projected map
// measures in its own metres. A geographic segment is measured on the polyconic projection
// about its own middle meridian: the projection is true only near its central meridian, so a
// meridian taken from anything else (the map's full extent, which a world theme widens to 0)
// would stretch a line by up to a fifth.
long double MeasuredSegmentKm(const mapcontrol::Point& from, const mapcontrol::Point& to,
                              bool inMetres);

// The distance box's text, while measuring and at the end alike: width 12, 2 decimals, " Km".
QString DistanceText(long double km);

}  // namespace viewer
