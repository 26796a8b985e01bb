#include "viewer/simplefrm/tools/pan_tool.h"

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_sources.h"

namespace maptools {

void PanTool::BeforePress() {
    // Over a WMS picture the drag moves the live map, as the zoom window's rubber band does.
    if (c_.remoteSource.WmsMode == 1 && c_.map.isHidden()) {
        c_.window.RemoteSources().SwitchPictureAndMap();
    }
}

void PanTool::Press(const MapPress& press) {
    if (press.button != 1) {
        return;
    }
    c_.map.Pan();
    const mapcontrol::OneDrawing oneDrawing;
    c_.map.SetMousePointer(mapcontrol::Map::PanPointer);
    c_.navigation.CurrentExtent = c_.map.Extent();
    c_.navigation.ExtentChanged = 1;
    // The map drew itself at the end of the drag, before the flag was set: the overview
    // follows here instead of after that drawing.
    c_.window.FollowExtentOnOverview();
    c_.window.WriteCornerBoxes();
    c_.window.ShowCoordinateWindowAfterZoom();
    // The WMS picture follows the pan, as it follows a zoom in or out.
    if (c_.remoteSource.WmsMode == 1) {
        c_.window.RemoteSources().RefreshWmsPicture();
    }
    // A panned imagery view is no longer the picture that was fetched: the live map returns.
    if (c_.window.RemoteSources().BuiltInSourceChoice() == 1 &&
        c_.remoteSource.MemoryBlendMode == 0) {
        c_.picture.hide();
        c_.map.show();
    }
}

}  // namespace maptools
