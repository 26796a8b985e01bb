#pragma once

#include <QColor>
#include <QSize>
#include <memory>
#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/layer.h"
#include "mapcontrol/symbol.h"

namespace mapcontrol {

// Features picked out on the map (a query's matches), drawn over every layer in their own
// symbol at each drawing of the map until taken away, while their layer is on the map.
struct Selection {
    std::weak_ptr<const Layer> layer;
    std::vector<Shape> shapes;
    Symbol symbol;
};

// Everything one render needs, as a value: a render works on its own copy, so handlers that add,
// remove or reorder layers while it runs cannot pull layers from under it.
struct MapSettings {
    Rectangle extent;  // already fitted to the size's aspect ratio
    QSize size;
    std::vector<std::shared_ptr<Layer>> layers;  // index 0 on top
    QColor background = Qt::white;
    std::shared_ptr<const Selection> selection;  // none: nothing picked out
};

}  // namespace mapcontrol
