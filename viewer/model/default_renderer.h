#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "mapcontrol/field_classes.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"

// Colour of every class of a theme loaded without a palette file.
constexpr quint32 kDefaultThemeColor = mapcontrol::Bgr(0, 0, 255);

// Symbol type that draws a shape type: fill for polygons (23), line for lines (22), marker for
// points (21) and multipoints (25).
int DefaultSymbolType(int shapeType);

// Gives a shapefile theme one blue class per distinct value of its table's last field, in the
// order the records first show them, and makes that renderer the layer's. A table without
// fields leaves the layer's own symbol (there is nothing to classify by); one without records
// gets a renderer without classes.
std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(mapcontrol::MapLayer& layer);

// The classes of the table's last field: its distinct values in the order the records first show
// them and each record's class, in one pass over the records (for a big theme it runs outside the
// window thread). `goOn` is asked now and then; when it answers false the scan stops and nothing
// comes back. Nothing either for a table without fields.
std::optional<mapcontrol::FieldClasses> DefaultRendererClasses(
    const mapcontrol::MapLayer& layer, const std::function<bool()>& goOn = {});
// ApplyDefaultRenderer with the classes already gathered. The classes share one blue symbol
// until one's own is asked for (the legend, the symbol editors), so a theme of a million
// classes keeps no million symbols.
std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(
    mapcontrol::MapLayer& layer, mapcontrol::FieldClasses classes);
