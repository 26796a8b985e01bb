// The map tools as objects, one for each button of the tool group, and what they ask of the
// main window.

#include <QLineEdit>

#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/tools/distance_tool.h"
#include "viewer/simplefrm/tools/identify_tool.h"
#include "viewer/simplefrm/tools/map_tip_tool.h"
#include "viewer/simplefrm/tools/map_tool_set.h"
#include "viewer/simplefrm/tools/pan_tool.h"
#include "viewer/simplefrm/tools/query_tool.h"
#include "viewer/simplefrm/tools/zoom_window_tool.h"
#include "viewer/speed_button.h"

void TForm1::MakeMapTools() {
    const maptools::MapToolContext context{*this,        *Map1,    *Image1, Navigation,   Modes,
                                           RemoteSource, Distance, *Timer1, Map1ShowHint, *Edit10};
    tools_ = new maptools::MapToolSet(Navigation, this);
    auto distance = std::make_unique<maptools::DistanceTool>(context);
    distanceTool_ = distance.get();
    tools_->Add(MapToolId::Pan, *SpeedButton5, std::make_unique<maptools::PanTool>(context));
    tools_->Add(MapToolId::ZoomWindow, *SpeedButton7,
                std::make_unique<maptools::ZoomWindowTool>(context));
    tools_->Add(MapToolId::Identify, *SpeedButton6,
                std::make_unique<maptools::IdentifyTool>(context));
    tools_->Add(MapToolId::Query, *SpeedButton10, std::make_unique<maptools::QueryTool>(*this));
    tools_->Add(MapToolId::Distance, *SpeedButton13, std::move(distance));
    // The classification tool acts through its window; a press on the map releases it.
    tools_->Add(MapToolId::Reclassify, *SpeedButton9, std::make_unique<maptools::MapTool>());
    tools_->Add(MapToolId::MapTips, *SpeedButton19,
                std::make_unique<maptools::MapTipTool>(context));
}

void TForm1::ReleaseTool(MapToolId tool) {
    Tools().Release(tool);
}

void TForm1::DisarmMapTip() {
    // Raising the button leaves the tool; a tip armed while the button was up ends the same way.
    if (!Tools().Release(MapToolId::MapTips)) {
        Tools().Tool(MapToolId::MapTips).Deactivate();
    }
}

void TForm1::MoveTipBox(int x, int y) {
    Edit5->move(MapPointIn(Edit5, x + 8, y + 20));
}
