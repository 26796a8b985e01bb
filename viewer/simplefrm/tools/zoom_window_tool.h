#pragma once

// The zoom-window tool: a rectangle dragged on the main map becomes its extent.

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/simplefrm/tools/map_tool_window.h"

namespace maptools {

class ZoomWindowTool final : public MapTool {
  public:
    explicit ZoomWindowTool(const MapToolContext& context) : c_(context) {}

    // Over a built-in source's or a WMS picture the live map comes back first.
    void BeforePress() override;
    bool BusyDuringPress() const override { return true; }
    void Press(const MapPress& press) override;
    int Pointer() const override { return mapcontrol::Map::ZoomPointer; }

  private:
    MapToolContext c_;
};

}  // namespace maptools
