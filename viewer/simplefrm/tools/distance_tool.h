#pragma once

// The distance tool: a polyline clicked on a still picture of the map, measured in kilometres.
// Field-team tracking draws on the same picture and starts it through StartTrackingCycle.

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/simplefrm/tools/map_tool_window.h"

namespace maptools {

class DistanceTool final : public MapTool {
  public:
    explicit DistanceTool(const MapToolContext& context) : c_(context) {}

    // The tool's button: the picture takes the presses, over a still picture of the live map.
    void Start();
    // A tracking cycle: the same picture, without the distance button.
    void StartTrackingCycle();
    // Adds a vertex at a press on the picture while the tool is in use.
    void PressOnPicture(int x, int y);
    // Sums the polyline and shows the total; the live map comes back over the still picture.
    // Does nothing unless measuring. Every tool, mode and command that takes the map over runs
    // it first (FinishDistanceMeasure), whether or not the distance button is still down, so
    // it is not tied to the button coming up: a button raised from code leaves the picture as
    // it is and only refuses further vertices.
    void Finish();

  private:
    void Begin(Qt::CursorShape cursor, bool freezeMap);
    void DrawSegmentTo(int x, int y);
    // The length of the segment from vertex n - 1 to vertex n, in km.
    long double SegmentEndingAt(int n) const;

    MapToolContext c_;
};

}  // namespace maptools
