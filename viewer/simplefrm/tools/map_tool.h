#pragma once

// A map tool of the tool panel: what a press, a move and a release mean while its button is
// down, and what it sets up and clears as it becomes, and stops being, the tool in use.

#include "mapcontrol/geometry.h"
#include "mapcontrol/map.h"

namespace maptools {

// A press on the main map, or on the picture that stands in for it.
struct MapPress {
    int button = 0;  // 1 left, 2 right, 4 middle
    int x = 0;       // pixels of the pressed control
    int y = 0;
    mapcontrol::Rectangle extentBefore;  // the main map's extent as the press began
};

class MapTool {
  public:
    virtual ~MapTool() = default;

    // Its button went down, or came up: by a click, a menu entry, another tool's button or a
    // handler that releases it. Leaving a tool happens only here.
    virtual void Activate() {}
    virtual void Deactivate() {}

    // Before the steps that every press runs (the click point, the identify results, ...).
    virtual void BeforePress() {}
    // Whether the press runs under the busy cursor.
    virtual bool BusyDuringPress() const { return false; }
    virtual void Press(const MapPress&) {}
    virtual void Move(int /*x*/, int /*y*/) {}
    // A release on the window's own surface, beside the maps.
    virtual void Release() {}

    // The main map's mouse pointer while the tool is in use.
    virtual int Pointer() const { return mapcontrol::Map::ArrowPointer; }
};

}  // namespace maptools
