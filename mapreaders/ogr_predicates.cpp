/*
 * Answers two geometry questions about map shapes by converting them with ToOgrGeometry and asking
 * OGR: which features of a layer come within a distance of a shape, and which point lies on a
 * polygon's surface. The nearness search first narrows the candidates with the layer's FeaturesIn
 * box query, then tests each one exactly.
 */
#include "mapreaders/ogr_predicates.h"

#include <ogr_api.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <memory>

#include "mapreaders/ogr_shape.h"

namespace mapreaders {

std::vector<int> OgrFeaturesNearShape(const mapcontrol::LayerData& data,
                                      const mapcontrol::Shape& shape, double distance) {
    const std::unique_ptr<OGRGeometry> target = ToOgrGeometry(shape);
    // A NaN distance fails this test too and gives nothing.
    if (!target || !(distance >= 0))
        return {};
    const mapcontrol::Rectangle e = shape.extent();
    std::vector<int> candidates;
    // The shape's extent grown by `distance` on every side: a feature outside this box cannot be
    // within `distance`.
    data.FeaturesIn({e.left - distance, e.right + distance, e.top + distance, e.bottom - distance},
                    candidates);
    std::vector<int> found;
    for (int f : candidates) {
        const std::unique_ptr<OGRGeometry> geometry = ToOgrGeometry(data.ShapeOf(f));
        if (!geometry)
            continue;
        bool hit = false;
        // Zero asks Intersects, so shapes that only touch count as hits.
        if (distance == 0) {
            hit = target->Intersects(geometry.get());
        } else {
            const double d = target->Distance(geometry.get());  // -1 on failure
            hit = d >= 0 && d <= distance;
        }
        if (hit)
            found.push_back(f);
    }
    // Ascending with no repeats, whatever order or repeats the candidates came in.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool OgrPointOnSurface(const mapcontrol::Shape& polygons, mapcontrol::Point& point) {
    const std::unique_ptr<OGRGeometry> geometry = ToOgrGeometry(polygons);
    // The C entry point: the C++ member of this GDAL version refuses an empty output point.
    std::unique_ptr<OGRGeometry> surface;
    if (geometry) {
        surface.reset(
            OGRGeometry::FromHandle(OGR_G_PointOnSurface(OGRGeometry::ToHandle(geometry.get()))));
    }
    // A null result, an empty point or any other geometry type means no point was found.
    if (!surface || surface->IsEmpty() || wkbFlatten(surface->getGeometryType()) != wkbPoint)
        return false;
    point = {surface->toPoint()->getX(), surface->toPoint()->getY()};
    return true;
}

}  // namespace mapreaders
