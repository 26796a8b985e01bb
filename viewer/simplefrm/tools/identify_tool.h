#pragma once

// The identify tool: a left press asks the WMS server, the built-in source chosen or the
// selected theme what lies under the pointer.

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/simplefrm/tools/map_tool_window.h"

namespace maptools {

class IdentifyTool final : public MapTool {
  public:
    explicit IdentifyTool(const MapToolContext& context) : c_(context) {}

    void Press(const MapPress& press) override;
    int Pointer() const override { return mapcontrol::Map::IdentifyPointer; }

  private:
    MapToolContext c_;
};

}  // namespace maptools
