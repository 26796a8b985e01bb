#pragma once

// The attribute query tool: a release on the window's surface shows its window again.

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/simplefrm/tools/map_tool_window.h"

namespace maptools {

class QueryTool final : public MapTool {
  public:
    explicit QueryTool(MapToolWindow& window) : window_(window) {}

    void Release() override { window_.ShowQueryWindowAgain(); }

  private:
    MapToolWindow& window_;
};

}  // namespace maptools
