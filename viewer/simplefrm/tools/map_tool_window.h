#pragma once

// What the map tools ask of the main window, and the shared state and controls they work on.

#include "viewer/state/distance.h"
#include "viewer/state/modes.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

class PictureBox;
class QLineEdit;
class QTimer;

namespace mapcontrol {
class Map;
}

namespace remote {
class RemoteSources;
}

namespace maptools {

class MapToolWindow {
  public:
    virtual ~MapToolWindow() = default;

    virtual remote::RemoteSources& RemoteSources() const = 0;
    virtual void UpdateScale() = 0;
    virtual void UpdateScaleBar() = 0;
    virtual void WriteCornerBoxes() = 0;
    virtual void ShowCoordinateWindowAfterZoom() = 0;
    virtual void FollowExtentOnOverview() = 0;
    virtual void EndMoveThemeMode() = 0;
    // The map tip off: its tool released, its timer stopped, the tip disarmed.
    virtual void DisarmMapTip() = 0;
    // The selected theme answers an identify press.
    virtual void IdentifyAtPress() = 0;
    virtual void ShowQueryWindowAgain() = 0;
    // The map tip's box follows the pointer at (x, y) of the main map.
    virtual void MoveTipBox(int x, int y) = 0;
    // Raises the tool's button when it is down.
    virtual void ReleaseTool(MapToolId tool) = 0;
};

// The state and the controls the tools share with the main window, all owned by it.
struct MapToolContext {
    MapToolWindow& window;
    mapcontrol::Map& map;
    PictureBox& picture;
    NavigationState& navigation;
    ModeState& modes;
    RemoteSourceState& remoteSource;
    DistanceState& distance;
    QTimer& tipTimer;
    bool& showHint;          // the main map's hints
    QLineEdit& distanceBox;  // the distance measured
};

}  // namespace maptools
