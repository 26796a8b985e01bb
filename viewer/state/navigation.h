#pragma once

// Where the main map looks: its extent and whether the overview still has to follow it, the
// map tool in use, the latest press on the map, the numeric scale and the extent of the latest
// query selection.

#include <QChar>
#include <memory>

#include "mapcontrol/geometry.h"
#include "viewer/state/flag.h"

namespace mapcontrol {
class Symbol;
}

// The map tools of the tool panel: at most one is in use, possibly none.
enum class MapToolId { None, Pan, ZoomWindow, Identify, Query, Distance, Reclassify, MapTips };

struct NavigationState {
    Flag MapLoaded = 0;  // there is something on the map to navigate
    mapcontrol::Rectangle CurrentExtent;
    // The overview has yet to outline the main map's extent; meanwhile CurrentExtent follows it.
    Flag ExtentChanged = 0;
    std::shared_ptr<mapcontrol::Symbol> ExtentBoxSymbol;  // the outline drawn on the overview
    Flag ProjectedCoordinates = 0;                        // the map's units are metres, not degrees
    QChar DataDrive = QChar('C');
    MapToolId CurrentTool = MapToolId::None;  // the tool whose button is down
    double MapScale = 0;                      // denominator of the numeric scale shown
    double ClickMapX = 0;                     // map point of the latest press on Map1 or Image1
    double ClickMapY = 0;
    int ClickPixelX = 0;  // the same press in pixels of the pressed map or picture box
    int ClickPixelY = 0;

    Flag QuerySelectionActive = 0;
    double QueryExtentXMin = 0;
    double QueryExtentXMax = 0;
    double QueryExtentYMin = 0;
    double QueryExtentYMax = 0;
};
