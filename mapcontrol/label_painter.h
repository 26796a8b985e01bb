#pragma once

#include <QPainter>
#include <vector>

#include "mapcontrol/view_transform.h"

namespace mapcontrol {

class MapLayer;
class LabelPlacer;

// Writes the placer's field text at each feature's anchor (point, middle of a line, a point on a
// polygon's surface), with the text height in map units turned into pixels for this view, and
// never smaller than a legible text.
void DrawLabels(QPainter& painter, const ViewTransform& view, const MapLayer& layer,
                const LabelPlacer& placer, const std::vector<int>& features);

}  // namespace mapcontrol
