#pragma once

// Geometry questions answered by OGR (and GEOS behind it).

#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/layer_data.h"

namespace mapreaders {

// Features whose geometry comes within `distance` of the shape (0: meets it), ascending; nothing
// for a null shape or a negative distance.
std::vector<int> OgrFeaturesNearShape(const mapcontrol::LayerData& data,
                                      const mapcontrol::Shape& shape, double distance);

// A point inside the polygons (OGR's point on surface); false when none is given (no GEOS, a
// broken ring).
bool OgrPointOnSurface(const mapcontrol::Shape& polygons, mapcontrol::Point& point);

}  // namespace mapreaders
