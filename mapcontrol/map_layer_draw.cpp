/*
 * Draws a layer through a FeaturePainter built on the painter and view.
 */
#include "mapcontrol/feature_painter.h"
#include "mapcontrol/map_layer.h"

namespace mapcontrol {

void MapLayer::Draw(QPainter& painter, const ViewTransform& view) const {
    FeaturePainter(painter, view).DrawLayer(*this);
}

}  // namespace mapcontrol
