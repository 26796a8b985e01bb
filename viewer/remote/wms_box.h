#pragma once

// The WMS window's box when "Exibe mapa layer selecionado (s)" puts it on the maps: widened to
// hold the map the user was looking at, and written back into the edits.

#include "mapcontrol/geometry.h"
#include "viewer/remote/wms_capabilities.h"

namespace remote {

// The box made large enough to hold `extent` as well: the larger top and right, the smaller
// bottom and left.
mapcontrol::Rectangle WidenedToHold(const mapcontrol::Rectangle& box,
                                    const mapcontrol::Rectangle& extent);

// The box as the edits show it after widening: 6 decimals, right-aligned in 12 characters.
WmsBoxEdits WidenedBoxTexts(const mapcontrol::Rectangle& box);

// Whether a box read from the edits can be shown: finite sides, some width and some height
// (empty edits read as a box without area).
bool IsShowableBox(const mapcontrol::Rectangle& box);

}  // namespace remote
