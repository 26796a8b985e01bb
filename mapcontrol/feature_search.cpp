/*
 * Answers point queries on one layer's flat geometry arrays: which features hold or touch a point,
 * which lie within a distance of it, and how far a feature is. The query functions first take
 * candidates from the layer's box lookup, FeaturesIn, then test each exactly: polygons by an
 * edge-distance check and then a crossing-number test per ring, lines by segment distance, points
 * by vertex distance. Results come back ascending and without repeats. Shape queries go to what
 * Readers() returns.
 */
#include "mapcontrol/feature_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mapcontrol/file_readers.h"

namespace mapcontrol {

namespace {

// Projects p onto segment ab with t clamped to [0,1] so the nearest point stays on the segment; a
// zero-length segment keeps t = 0, the distance to a. Example: p=(1,1), a=(0,0), b=(2,0) gives
// t=0.5, nearest (1,0), result 1.
double SegmentDistanceSquared(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0);
    const double ex = ax + t * dx - px;
    const double ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

// Squared distance from p to the part's vertices joined in order.
double PartDistanceSquared(const FeatureGeometry& g, uint32_t part, const Point& p) {
    const uint32_t first = g.FirstPoint(part);
    const uint32_t end = g.EndPoint(part);
    if (first == end)
        return std::numeric_limits<double>::infinity();
    // Seeding with the one-point segment first–first gives a one-vertex part the distance to that
    // vertex; an empty part gave +inf above.
    double best = SegmentDistanceSquared(p.x, p.y, g.X(first), g.Y(first), g.X(first), g.Y(first));
    for (uint32_t k = first + 1; k < end; ++k) {
        best = std::min(best,
                        SegmentDistanceSquared(p.x, p.y, g.X(k - 1), g.Y(k - 1), g.X(k), g.Y(k)));
    }
    return best;
}

// Crossing-number test of one ring (closed or not).
bool RingContains(const FeatureGeometry& g, uint32_t part, const Point& p) {
    const uint32_t first = g.FirstPoint(part);
    const uint32_t end = g.EndPoint(part);
    if (end - first < 3)
        return false;
    bool inside = false;
    // j trails k, starting at the last vertex, so the edge from last back to first is tested even
    // on an unclosed ring. The half-open test below skips horizontal edges, so yj - yk is never 0,
    // and counts a vertex shared by two edges once.
    for (uint32_t k = first, j = end - 1; k < end; j = k++) {
        const double yk = g.Y(k);
        const double yj = g.Y(j);
        if ((yk > p.y) != (yj > p.y)) {
            const double xCross = g.X(k) + (p.y - yk) * (g.X(j) - g.X(k)) / (yj - yk);
            if (p.x < xCross)
                inside = !inside;
        }
    }
    return inside;
}

// Distance below which a point counts as on an edge: relative to the feature's size, so that
// rounding in the last digits of large coordinates does not push a boundary point out.
double BoundaryTolerance(const Rectangle& bounds) {
    const double scale =
        std::max({bounds.Width(), bounds.Height(), std::abs(bounds.left), std::abs(bounds.right),
                  std::abs(bounds.top), std::abs(bounds.bottom)});
    // Example: a feature near x = 1e6 gets a tolerance of about 1e-6.
    return scale * 1e-12;
}

void SortUnique(std::vector<int>& features) {
    std::sort(features.begin(), features.end());
    features.erase(std::unique(features.begin(), features.end()), features.end());
}

}  // namespace

bool PolygonFeatureContains(const LayerData& data, int feature, const Point& p) {
    const FeatureGeometry& g = data.geometry;
    const auto f = static_cast<size_t>(feature);
    if (!g.hasGeometry[f] || !g.Bounds(f).Contains(p))
        return false;
    const double tolerance = BoundaryTolerance(g.Bounds(f));
    const double tolerance2 = tolerance * tolerance;
    // Any point within tolerance of an edge counts as inside before the crossing test, which could
    // fall either way on the boundary.
    for (uint32_t part = g.FirstPart(f); part < g.EndPart(f); ++part) {
        if (PartDistanceSquared(g, part, p) <= tolerance2)
            return true;
    }
    // Each outer ring with the holes that follow it is one polygon.
    bool inPolygon = false;
    for (uint32_t part = g.FirstPart(f); part < g.EndPart(f); ++part) {
        // The first part always opens a polygon, even when flagged as a hole.
        const bool hole = g.IsHole(part) && part != g.FirstPart(f);
        if (!hole) {
            // A new outer ring means the previous polygon's holes were all checked and none held
            // the point.
            if (inPolygon)
                return true;
            inPolygon = RingContains(g, part, p);
        } else if (inPolygon && RingContains(g, part, p)) {
            inPolygon = false;
        }
    }
    return inPolygon;
}

double DistanceToFeature(const LayerData& data, int feature, const Point& p) {
    const FeatureGeometry& g = data.geometry;
    const auto f = static_cast<size_t>(feature);
    if (!g.hasGeometry[f])
        return std::numeric_limits<double>::infinity();
    if (g.kind == FeatureGeometry::Polygons && PolygonFeatureContains(data, feature, p))
        return 0;
    double best = std::numeric_limits<double>::infinity();
    for (uint32_t part = g.FirstPart(f); part < g.EndPart(f); ++part) {
        if (g.kind == FeatureGeometry::Points) {
            for (uint32_t k = g.FirstPoint(part); k < g.EndPoint(part); ++k) {
                const double dx = g.X(k) - p.x;
                const double dy = g.Y(k) - p.y;
                best = std::min(best, dx * dx + dy * dy);
            }
        } else {
            best = std::min(best, PartDistanceSquared(g, part, p));
        }
    }
    return std::sqrt(best);
}

std::vector<int> FeaturesAtPoint(const LayerData& data, const Point& p) {
    std::vector<int> candidates;
    data.FeaturesIn({p.x, p.x, p.y, p.y}, candidates);
    std::vector<int> found;
    for (int f : candidates) {
        // Points and lines match within the feature's boundary tolerance, since exact equality
        // would seldom hold for computed coordinates.
        const bool hit = data.geometry.kind == FeatureGeometry::Polygons
                             ? PolygonFeatureContains(data, f, p)
                             : DistanceToFeature(data, f, p) <=
                                   BoundaryTolerance(data.geometry.Bounds(static_cast<size_t>(f)));
        if (hit)
            found.push_back(f);
    }
    // Keeps the ascending, repeat-free order the header promises, whatever order FeaturesIn gives.
    SortUnique(found);
    return found;
}

std::vector<int> FeaturesNearPoint(const LayerData& data, const Point& p, double distance) {
    // The negated form also rejects a NaN distance.
    if (!(distance >= 0))
        return {};
    std::vector<int> candidates;
    data.FeaturesIn({p.x - distance, p.x + distance, p.y + distance, p.y - distance}, candidates);
    std::vector<int> found;
    for (int f : candidates) {
        if (DistanceToFeature(data, f, p) <= distance)
            found.push_back(f);
    }
    SortUnique(found);
    return found;
}

std::vector<int> FeaturesNearShape(const LayerData& data, const Shape& shape, double distance) {
    return Readers().FeaturesNearShape(data, shape, distance);
}

}  // namespace mapcontrol
