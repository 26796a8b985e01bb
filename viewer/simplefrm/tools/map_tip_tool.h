#pragma once

// The map-tip tool: while it is in use the tip timer runs and the tip box follows the pointer;
// leaving it stops the timer and disarms the tip.

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/simplefrm/tools/map_tool_window.h"

namespace maptools {

class MapTipTool final : public MapTool {
  public:
    explicit MapTipTool(const MapToolContext& context) : c_(context) {}

    // Also run on its own when a tip may be armed without the tool in use.
    void Deactivate() override;
    void Move(int x, int y) override;

  private:
    MapToolContext c_;
};

}  // namespace maptools
