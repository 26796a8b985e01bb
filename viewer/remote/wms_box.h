#pragma once

// The WMS window's box when "Exibe mapa layer selecionado (s)" puts it on the maps: widened to
// hold the map the user was looking at, and written back into the edits.

#include <optional>

#include "mapcontrol/geometry.h"
#include "viewer/remote/wms_capabilities.h"

namespace mapcontrol {
class Layers;
}

namespace remote {

// The box made large enough to hold `extent` as well: the larger top and right, the smaller
// bottom and left.
mapcontrol::Rectangle WidenedToHold(const mapcontrol::Rectangle& box,
                                    const mapcontrol::Rectangle& extent);

// The union of the layers' own extents; none without layers. Unlike the map's extent, it does
// not change when a box is put on the map, so widening by it twice gives the same box.
std::optional<mapcontrol::Rectangle> ThemesExtent(const mapcontrol::Layers& layers);

// The box with its latitudes kept on the earth: top at most 90, bottom at least -90.
mapcontrol::Rectangle WithLatitudesOnEarth(const mapcontrol::Rectangle& box);

// The box as the edits show it after widening: 6 decimals, right-aligned in 12 characters.
WmsBoxEdits WidenedBoxTexts(const mapcontrol::Rectangle& box);

// Whether a box read from the edits can be shown: finite sides, some width and some height
// (empty edits read as a box without area).
bool IsShowableBox(const mapcontrol::Rectangle& box);

}  // namespace remote
