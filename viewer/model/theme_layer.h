#pragma once

#include <memory>

#include <QString>

namespace mapcontrol {
class Map;
class MapLayer;
}  // namespace mapcontrol

// The shapefile layer of a theme, found in the map by its file's base name; null for an image
// theme, an empty base name or a layer the map does not hold.
std::shared_ptr<mapcontrol::MapLayer> ThemeLayer(mapcontrol::Map& map, const QString& path);
