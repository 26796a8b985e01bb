#pragma once

#include <memory>

#include <QString>

namespace mapcontrol {
class Layers;
class MapLayer;
}  // namespace mapcontrol

// The shapefile layer of a theme, found among a map's layers by its file's base name; null for
// an image theme, an empty base name or a layer the map does not hold.
std::shared_ptr<mapcontrol::MapLayer> ThemeLayer(const mapcontrol::Layers& layers,
                                                 const QString& path);
