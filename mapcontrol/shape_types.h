#pragma once

// The shape types a shapefile layer reports (MapLayer::ShapeType(); 0 before it is opened).

namespace mapcontrol {

inline constexpr int kPointShape = 21;
inline constexpr int kLineShape = 22;
inline constexpr int kPolygonShape = 23;
inline constexpr int kMultiPointShape = 25;

}  // namespace mapcontrol
