/*
 * Converts a map shape into an owned OGR geometry, part by part. Points become an OGRMultiPoint,
 * or a lone OGRPoint when there is exactly one. Lines become an OGRMultiLineString, and polygons
 * an OGRMultiPolygon in which each outer ring is grouped with the holes that follow it. MakeCurve
 * fills a line string or ring from one part's points, and any other shape kind gives null.
 */
#include "mapreaders/ogr_shape.h"

namespace mapreaders {

namespace {

template <typename Curve>
std::unique_ptr<Curve> MakeCurve(const std::vector<mapcontrol::Point>& points) {
    auto curve = std::make_unique<Curve>();
    // Sized once; FALSE skips zeroing the new points, since the loop below sets each of them.
    curve->setNumPoints(static_cast<int>(points.size()), FALSE);
    for (size_t i = 0; i < points.size(); ++i) {
        curve->setPoint(static_cast<int>(i), points[i].x, points[i].y);
    }
    return curve;
}

}  // namespace

std::unique_ptr<OGRGeometry> ToOgrGeometry(const mapcontrol::Shape& shape) {
    if (shape.IsNull())
        return nullptr;
    switch (shape.Kind()) {
        case mapcontrol::ShapeKind::Point:
        case mapcontrol::ShapeKind::MultiPoint: {
            auto points = std::make_unique<OGRMultiPoint>();
            for (const auto& part : shape.Parts()) {
                for (const mapcontrol::Point& p : part)
                    points->addGeometryDirectly(std::make_unique<OGRPoint>(p.x, p.y).release());
            }
            // The single point is cloned because `points`, which owns it, is destroyed on return.
            if (points->getNumGeometries() == 1) {
                return std::unique_ptr<OGRGeometry>(points->getGeometryRef(0)->clone());
            }
            return points;
        }
        case mapcontrol::ShapeKind::Line: {
            auto lines = std::make_unique<OGRMultiLineString>();
            for (const auto& part : shape.Parts()) {
                lines->addGeometryDirectly(MakeCurve<OGRLineString>(part).release());
            }
            return lines;
        }
        case mapcontrol::ShapeKind::Polygon: {
            auto polygons = std::make_unique<OGRMultiPolygon>();
            std::unique_ptr<OGRPolygon> current;
            for (int i = 0; i < shape.PartCount(); ++i) {
                // A hole that comes before any outer ring starts a polygon of its own and serves
                // as its outer ring.
                if (!shape.IsHole(i) || !current) {
                    if (current)
                        polygons->addGeometryDirectly(current.release());
                    current = std::make_unique<OGRPolygon>();
                }
                auto ring = MakeCurve<OGRLinearRing>(shape.Part(i));
                // Appends the first point at the end when the part does not already end where it
                // starts.
                ring->closeRings();
                current->addRingDirectly(ring.release());
            }
            if (current)
                polygons->addGeometryDirectly(current.release());
            return polygons;
        }
        default:
            return nullptr;
    }
}

}  // namespace mapreaders
