/*
 * Declares one factory per type the viewer creates by name. Each returns a fresh
 * default-constructed object in a shared pointer, so these headers pull in every such type's full
 * definition.
 */
#pragma once

#include <memory>

#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/image_layer.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/strings.h"
#include "mapcontrol/symbol.h"
#include "mapcontrol/value_map_renderer.h"

namespace mapcontrol {

// The objects the viewer creates by name.
std::shared_ptr<MapLayer> CreateMapLayer();
std::shared_ptr<ImageLayer> CreateImageLayer();
std::shared_ptr<ValueMapRenderer> CreateValueMapRenderer();
std::shared_ptr<ClassBreaksRenderer> CreateClassBreaksRenderer();
std::shared_ptr<Strings> CreateStrings();
std::shared_ptr<LabelPlacer> CreateLabelPlacer();
std::shared_ptr<Symbol> CreateSymbol();

}  // namespace mapcontrol
