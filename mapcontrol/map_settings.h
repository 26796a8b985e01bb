#pragma once

#include <QColor>
#include <QSize>
#include <memory>
#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/layer.h"

namespace mapcontrol {

// Everything one render needs, as a value: a render works on its own copy, so handlers that add,
// remove or reorder layers while it runs cannot pull layers from under it.
struct MapSettings {
    Rectangle extent;  // already fitted to the size's aspect ratio
    QSize size;
    std::vector<std::shared_ptr<Layer>> layers;  // index 0 on top
    QColor background = Qt::white;
};

}  // namespace mapcontrol
