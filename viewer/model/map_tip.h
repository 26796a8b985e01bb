#pragma once

// The map tip's lookup: the value of one field of the feature under a point of the main map.

#include <QString>

#include "mapcontrol/geometry.h"

namespace mapcontrol {
class MapLayer;
}

namespace viewer {

// The field's value of the last record found at `point`: polygons that contain it, points and
// lines within `distance` (map units). Empty when nothing is found, for other shape types, and
// when the theme has no such field.
QString FeatureTipValue(const mapcontrol::MapLayer& layer, const mapcontrol::Point& point,
                        const QString& field, double distance);

// The tip box's width for a value: 8 pixels a character and 6 of margin.
int TipBoxWidth(const QString& value);

}  // namespace viewer
