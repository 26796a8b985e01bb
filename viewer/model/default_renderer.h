#pragma once

#include <functional>
#include <memory>

#include "mapcontrol/map_layer.h"
#include "mapcontrol/strings.h"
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

// The distinct values of the table's last field, in the order the records first show them (a
// scan of every record: for a big theme it runs outside the window thread). `goOn` is asked now
// and then; when it answers false the scan stops and null comes back. Null also for a table
// without fields.
std::shared_ptr<mapcontrol::Strings> DefaultRendererValues(const mapcontrol::MapLayer& layer,
                                                           const std::function<bool()>& goOn = {});
// ApplyDefaultRenderer with the values already gathered.
std::shared_ptr<mapcontrol::ValueMapRenderer> ApplyDefaultRenderer(
    mapcontrol::MapLayer& layer, const mapcontrol::Strings& values);
