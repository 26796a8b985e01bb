#pragma once

// The pan tool: the main map follows a drag.

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/simplefrm/tools/map_tool_window.h"

namespace maptools {

class PanTool final : public MapTool {
  public:
    explicit PanTool(const MapToolContext& context) : c_(context) {}

    void BeforePress() override;
    bool BusyDuringPress() const override { return true; }
    void Press(const MapPress& press) override;
    int Pointer() const override { return mapcontrol::Map::PanPointer; }

  private:
    MapToolContext c_;
};

}  // namespace maptools
