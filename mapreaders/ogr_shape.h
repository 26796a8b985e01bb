#pragma once

#include <memory>

#include <ogr_geometry.h>

#include "mapcontrol/geometry.h"

namespace mapreaders {

// The shape as an OGR geometry (point, multipoint, multilinestring or multipolygon, each outer
// ring followed by its holes); null for a null shape.
std::unique_ptr<OGRGeometry> ToOgrGeometry(const mapcontrol::Shape& shape);

}  // namespace mapreaders
