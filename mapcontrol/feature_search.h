#pragma once

#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/layer_data.h"

namespace mapcontrol {

// Geometry tests of one feature of a layer, on its flat arrays.

// True when the point lies inside a polygon feature, its boundary included.
bool PolygonFeatureContains(const LayerData& data, int feature, const Point& p);
// Shortest distance from the point to the feature (0 inside a polygon); +inf without geometry.
double DistanceToFeature(const LayerData& data, int feature, const Point& p);

// Features whose geometry holds or touches the point (for polygons: contain it, boundary
// included; for points and lines: pass through it), ascending.
std::vector<int> FeaturesAtPoint(const LayerData& data, const Point& p);
// Features within `distance` of the point, ascending.
std::vector<int> FeaturesNearPoint(const LayerData& data, const Point& p, double distance);
// Features whose geometry comes within `distance` of the shape (0: meets it), ascending.
// Uses the OGR (GEOS) predicates.
std::vector<int> FeaturesNearShape(const LayerData& data, const Shape& shape, double distance);

}  // namespace mapcontrol
