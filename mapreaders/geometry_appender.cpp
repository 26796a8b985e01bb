/*
 * Appends each feature's geometry to flat arrays. Coordinates go into xy as interleaved x, y
 * pairs, and partStart holds running vertex counts, one entry more than there are parts. Each
 * feature records its first part in featurePartStart, a has-geometry flag and, while bounds are
 * kept, its box. BeginFeature resets the running box and notes the point count. StartPart,
 * AddVertex and AddCurve build the parts, and EndFeature records the feature and drops its parts
 * when no vertex came. Point layers start without bounds and keep them from the first feature that
 * is not one single point.
 */
#include "mapreaders/geometry_appender.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace mapreaders {

void GeometryAppender::BeginFeature() {
    // The box starts inverted with infinite sides, so the first vertex sets all four sides, and
    // left <= right later tells whether any vertex came.
    box_ = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    pointsBefore_ = g_.PointCount();
}

void GeometryAppender::EndFeature() {
    const bool has = box_.left <= box_.right;
    // A point layer skips bounds while each feature has exactly one vertex; the first feature with
    // another count turns them on and fills them in for the earlier features.
    if (!keepBounds_ && has && g_.PointCount() - pointsBefore_ != 1)
        KeepBoundsFromNowOn();
    g_.hasGeometry.push_back(has ? 1 : 0);
    if (keepBounds_)
        g_.bounds.push_back(has ? box_ : mapcontrol::Rectangle{});
    // This entry is where the next feature's parts begin, so featurePartStart holds one entry more
    // than there are features.
    g_.featurePartStart.push_back(static_cast<uint32_t>(g_.PartCount()));
    // A part that got no vertex (an empty point set) is dropped again.
    if (!has)
        Rollback();
}

void GeometryAppender::Append(const OGRGeometry* geometry) {
    BeginFeature();
    // A null or empty geometry still makes a feature, flagged as having none.
    if (geometry && !geometry->IsEmpty()) {
        if (g_.kind == mapcontrol::FeatureGeometry::Points) {
            // In a point layer the whole geometry, a multipoint too, becomes a single part of
            // vertices.
            StartPart(false);
            AddPoints(geometry);
        } else {
            AddParts(geometry);
        }
    }
    EndFeature();
}

void GeometryAppender::AddPart(const double* x, const double* y, int n, bool hole) {
    // A part without vertices is never started, so it needs no rollback.
    if (n <= 0)
        return;
    StartPart(hole);
    const size_t first = g_.xy.size();
    // Resizing once and writing through a pointer avoids a push_back per coordinate.
    g_.xy.resize(first + 2 * static_cast<size_t>(n));
    double* out = g_.xy.data() + first;
    for (int i = 0; i < n; ++i) {
        out[2 * i] = x[i];
        out[2 * i + 1] = y[i];
        Extend(x[i], y[i]);
    }
    // partStart's last entry becomes the end of this part's vertices.
    g_.partStart.back() += static_cast<uint32_t>(n);
}

// A feature of several points in a point layer: every feature gets its bounds after all.
void GeometryAppender::KeepBoundsFromNowOn() {
    mapcontrol::LayerArray<mapcontrol::Rectangle> bounds;
    bounds.reserve(g_.hasGeometry.capacity());
    // Earlier features get their bounds through g_.Bounds before keepBounds_ is set.
    for (size_t f = 0; f < g_.FeatureCount(); ++f) bounds.push_back(g_.Bounds(f));
    g_.bounds = std::move(bounds);
    keepBounds_ = true;
}

void GeometryAppender::StartPart(bool hole) {
    // A new part begins empty: its end starts equal to the previous part's end.
    g_.partStart.push_back(g_.partStart.back());
    g_.partIsHole.push_back(hole ? 1 : 0);
}

void GeometryAppender::Rollback() {
    // The second-to-last entry is this feature's first part; cutting partStart and partIsHole back
    // to it drops every part the feature started.
    const uint32_t firstPart = g_.featurePartStart[g_.featurePartStart.size() - 2];
    g_.partStart.resize(firstPart + 1);
    g_.partIsHole.resize(firstPart);
    // The feature then ends where it began and owns no parts.
    g_.featurePartStart.back() = firstPart;
}

void GeometryAppender::AddVertex(double x, double y) {
    g_.xy.push_back(x);
    g_.xy.push_back(y);
    ++g_.partStart.back();
    Extend(x, y);
}

void GeometryAppender::Extend(double x, double y) {
    box_.left = std::min(box_.left, x);
    box_.right = std::max(box_.right, x);
    box_.bottom = std::min(box_.bottom, y);
    box_.top = std::max(box_.top, y);
}

void GeometryAppender::AddCurve(const OGRSimpleCurve* curve, bool hole) {
    const int n = curve->getNumPoints();
    if (n == 0)
        return;
    StartPart(hole);
    // OGRRawPoint is a pair of doubles: the vertices land straight in the flat array.
    static_assert(sizeof(OGRRawPoint) == 2 * sizeof(double));
    const size_t first = g_.xy.size();
    g_.xy.resize(first + 2 * static_cast<size_t>(n));
    curve->getPoints(reinterpret_cast<OGRRawPoint*>(g_.xy.data() + first));
    g_.partStart.back() += static_cast<uint32_t>(n);
    // The box is extended after the copy by reading back the coordinates just written.
    for (size_t i = first; i < g_.xy.size(); i += 2) Extend(g_.xy[i], g_.xy[i + 1]);
}

void GeometryAppender::AddPoints(const OGRGeometry* geometry) {
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (type == wkbPoint) {
        const auto* point = geometry->toPoint();
        if (!point->IsEmpty())
            AddVertex(point->getX(), point->getY());
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        // Collections recurse, so a multipoint or a mixed collection adds all its points to the
        // current part.
        for (const OGRGeometry* part : *geometry->toGeometryCollection()) AddPoints(part);
    } else if (OGR_GT_IsCurve(type)) {
        // Any other curve adds its vertices after CurveToLine turns it into a line string.
        std::unique_ptr<OGRLineString> line(geometry->toCurve()->CurveToLine());
        for (int i = 0; i < line->getNumPoints(); ++i) AddVertex(line->getX(i), line->getY(i));
    }
}

void GeometryAppender::AddParts(const OGRGeometry* geometry) {
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (type == wkbLineString || type == wkbLinearRing) {
        AddCurve(geometry->toSimpleCurve(), false);
    } else if (type == wkbPolygon) {
        const OGRPolygon* polygon = geometry->toPolygon();
        for (int r = 0; r < polygon->getNumInteriorRings() + 1; ++r) {
            const OGRLinearRing* ring =
                r == 0 ? polygon->getExteriorRing() : polygon->getInteriorRing(r - 1);
            if (ring)
                AddCurve(ring, r > 0 && g_.kind == mapcontrol::FeatureGeometry::Polygons);
        }
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        for (const OGRGeometry* part : *geometry->toGeometryCollection()) AddParts(part);
    } else if (type == wkbPoint) {
        // A point in a layer that is not a point layer becomes a part of one vertex.
        StartPart(false);
        AddPoints(geometry);
    } else {
        // Other types are linearized and tried again; the type check stops the recursion when
        // linearizing leaves the type unchanged.
        std::unique_ptr<OGRGeometry> linear(geometry->getLinearGeometry());
        if (linear && wkbFlatten(linear->getGeometryType()) != type)
            AddParts(linear.get());
    }
}

}  // namespace mapreaders
