#pragma once

#include "mapcontrol/geometry.h"

namespace viewer_tests {

// A map extent given as the degree boxes read: west, east, south, north.
inline mapcontrol::Rectangle Box(double left, double right, double bottom, double top) {
    mapcontrol::Rectangle r;
    r.left = left;
    r.right = right;
    r.bottom = bottom;
    r.top = top;
    return r;
}

// A map extent in a WMS box's order: west, south, east, north.
inline mapcontrol::Rectangle Bbox(double left, double bottom, double right, double top) {
    return Box(left, right, bottom, top);
}

}  // namespace viewer_tests
