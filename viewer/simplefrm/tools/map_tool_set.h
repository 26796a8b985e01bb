#pragma once

// The map tools of the tool panel, one object each, and the one place where the tool in use
// changes: the tool whose button comes up is deactivated, the one whose button goes down is
// activated, and NavigationState::CurrentTool follows.

#include <QObject>
#include <memory>
#include <vector>

#include "viewer/simplefrm/tools/map_tool.h"
#include "viewer/state/navigation.h"

class SpeedButton;

namespace maptools {

class MapToolSet final : public QObject {
  public:
    MapToolSet(NavigationState& navigation, QObject* parent);

    // The tool of a button of the tool group. Add after the button joined its group, so that
    // the group raises the other buttons before the tool becomes current.
    void Add(MapToolId id, SpeedButton& button, std::unique_ptr<MapTool> tool);

    // The tool in use; a tool that does nothing when none is.
    MapTool& Current();
    MapTool& Tool(MapToolId id);
    // Raises the tool's button when it is down; returns whether it was.
    bool Release(MapToolId id);

  private:
    struct Entry {
        MapToolId id;
        SpeedButton* button;
        std::unique_ptr<MapTool> tool;
    };

    void Follow(MapToolId id, bool down);
    Entry* Find(MapToolId id);

    NavigationState& navigation_;
    MapTool none_;
    std::vector<Entry> entries_;
};

}  // namespace maptools
