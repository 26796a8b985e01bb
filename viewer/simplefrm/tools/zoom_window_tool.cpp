/*
 * Turns a rectangle dragged on the main map into the map's new extent, then brings the scale, the
 * corner boxes, the remote pictures and the scale bar up to date. BeforePress runs first and may
 * call SwitchPictureAndMap. Press reads the tracked rectangle and ignores any press that is not
 * button 1 or that comes while distance measuring is on.
 */
#include "viewer/simplefrm/tools/zoom_window_tool.h"

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "viewer/model/navigation_extent.h"
#include "viewer/remote/remote_sources.h"

namespace maptools {

void ZoomWindowTool::BeforePress() {
    remote::RemoteSources& sources = c_.window.RemoteSources();
    if (sources.BuiltInSourceChoice() != -1) {
        sources.SwitchPictureAndMap();
    }
    if (c_.remoteSource.WmsMode == 1) {
        sources.SwitchPictureAndMap();
    }
}

void ZoomWindowTool::Press(const MapPress& press) {
    if (press.button != 1 || c_.modes.DistanceMeasuring != 0) {
        return;
    }
    const mapcontrol::Rectangle r = c_.map.TrackRectangle();
    // A click without a drag, or a rubber band on a hidden map, gives no area: nothing changes.
    if (!viewer::HasArea(r)) {
        return;
    }
    const mapcontrol::OneDrawing oneDrawing;
    c_.navigation.CurrentExtent = r;
    c_.map.SetExtent(c_.navigation.CurrentExtent);
    // Setting ExtentChanged to 1 marks that the overview has yet to outline the new extent.
    c_.navigation.ExtentChanged = 1;
    c_.map.Refresh();
    c_.map.SetMousePointer(mapcontrol::Map::ZoomPointer);
    c_.window.UpdateScale();
    c_.window.WriteCornerBoxes();
    remote::RemoteSources& sources = c_.window.RemoteSources();
    if (c_.remoteSource.WmsMode == 1) {
        sources.RefreshWmsPicture();
    }
    const int source = sources.BuiltInSourceChoice();
    // Only built-in source choices 0 to 5 are refreshed, and they are given the extent from before
    // the press. A choice of -1 means no built-in source.
    if (source >= 0 && source <= 5) {
        sources.RefreshZoomWindowSource(source, press.extentBefore);
    }
    c_.window.ShowCoordinateWindowAfterZoom();
    if (c_.modes.ScaleBarVisible == 1) {
        c_.window.UpdateScaleBar();
    }
}

}  // namespace maptools
