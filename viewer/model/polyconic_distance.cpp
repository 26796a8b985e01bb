/*
 * Measures clicked segments in kilometres. Geographic points are projected with an ellipsoidal
 * polyconic projection about the segment's middle meridian, projected points are only divided by
 * 1000, and the plane distance between the two vertices is returned. MeasuredSegmentKm picks the
 * path from inMetres, which can come from ExtentIsInMetres.
 */
#include "viewer/model/polyconic_distance.h"

#include <cmath>

#include "platform/numbers.h"

namespace viewer {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kSemiMajorAxis = 6378249.1L;
constexpr long double kFlattening = 1.0L / 297.0L;
// Square of the eccentricity: e² = 2f − f².
constexpr long double kE2 = 2 * kFlattening - kFlattening * kFlattening;

// Length of the meridian arc from the equator to latitude phi (radians).
long double MeridianArc(long double phi) {
    const long double e4 = kE2 * kE2;
    const long double e6 = e4 * kE2;
    // A series in e², e⁴ and e⁶. Every term is phi or a sine of a multiple of phi, so the arc at
    // latitude 0 is 0.
    return kSemiMajorAxis * ((1 - kE2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                             (3 * kE2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                             (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) -
                             (35 * e6 / 3072) * std::sin(6 * phi));
}

}  // namespace

PlaneVertex PolyconicVertexKm(const mapcontrol::Point& degrees, double centralMeridian) {
    const long double phi = static_cast<long double>(degrees.y) * kPi / 180;
    const long double d = static_cast<long double>(centralMeridian) - degrees.x;
    // The arc at the latitude of origin 0; subtracting it keeps y measured from the equator.
    const long double m0 = MeridianArc(0);
    long double x = 0;
    long double y = 0;
    // At the equator the cot(phi) form would divide by zero, so the point is placed along the
    // equator at x = a·d in radians: 1 degree off the meridian gives about 111.32 km.
    if (phi != 0) {
        const long double sinPhi = std::sin(phi);
        const long double n = kSemiMajorAxis / std::sqrt(1 - kE2 * sinPhi * sinPhi);
        // E = d·sin(phi) in radians, the angle of the standard polyconic formulas.
        const long double e = sinPhi * d * kPi / 180;
        const long double nCotPhi = n * std::cos(phi) / sinPhi;
        x = nCotPhi * std::sin(e);
        y = MeridianArc(phi) - m0 + nCotPhi * (1 - std::cos(e));
    } else {
        x = d * kPi / 180 * kSemiMajorAxis;
        y = -m0;
    }
    // d is central meridian minus longitude, so negating x gives a positive x east of the
    // meridian; both coordinates are then divided by 1000 to give km.
    return {static_cast<double>(-x / 1000), static_cast<double>(y / 1000)};
}

PlaneVertex ProjectedVertexKm(const mapcontrol::Point& metres) {
    return {metres.x / 1000, metres.y / 1000};
}

bool ExtentIsInMetres(const mapcontrol::Rectangle& extent) {
    // Both sides must exceed 180 in magnitude; an extent with only one side beyond it counts as
    // degrees.
    return std::fabs(extent.left) > 180 && std::fabs(extent.right) > 180;
}

long double SegmentKm(const PlaneVertex& a, const PlaneVertex& b) {
    const long double dx = static_cast<long double>(b.x) - a.x;
    const long double dy = static_cast<long double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

long double MeasuredSegmentKm(const mapcontrol::Point& from, const mapcontrol::Point& to,
                              bool inMetres) {
    if (inMetres) {
        return SegmentKm(ProjectedVertexKm(from), ProjectedVertexKm(to));
    }
    // The middle meridian keeps both points equally close to where the projection is true.
    const double middle = (from.x + to.x) / 2;
    return SegmentKm(PolyconicVertexKm(from, middle), PolyconicVertexKm(to, middle));
}

QString DistanceText(long double km) {
    return platform::Str(static_cast<double>(km), 12, 2) + QStringLiteral(" Km");
}

}  // namespace viewer
