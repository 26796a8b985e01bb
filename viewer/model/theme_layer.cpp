/*
 * Finds a theme's map layer by the base name of its path, skipping the lookup when that name is
 * empty; an item that is not a MapLayer comes back null.
 */
#include "viewer/model/theme_layer.h"

#include "mapcontrol/layers.h"
#include "mapcontrol/map_layer.h"
#include "viewer/model/theme_items.h"

std::shared_ptr<mapcontrol::MapLayer> ThemeLayer(const mapcontrol::Layers& layers,
                                                 const QString& path) {
    const QString key = ThemeBaseName(path);
    if (key.isEmpty()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<mapcontrol::MapLayer>(layers.Item(key));
}
