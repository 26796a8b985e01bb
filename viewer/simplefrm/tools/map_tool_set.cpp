/*
 * Keeps one tool object per tool-panel button and routes each button toggle to Follow, which alone
 * changes the current tool. Lookups search the entries by id in order of adding, and an id without
 * an entry resolves to none_, a base tool whose methods do nothing. Release lowers only a button
 * that is down, and the toggle this causes then runs Follow.
 */
#include "viewer/simplefrm/tools/map_tool_set.h"

#include "viewer/speed_button.h"

namespace maptools {

MapToolSet::MapToolSet(NavigationState& navigation, QObject* parent)
    : QObject(parent), navigation_(navigation) {}

void MapToolSet::Add(MapToolId id, SpeedButton& button, std::unique_ptr<MapTool> tool) {
    entries_.push_back({id, &button, std::move(tool)});
    connect(&button, &QAbstractButton::toggled, this, [this, id](bool down) { Follow(id, down); });
}

MapTool& MapToolSet::Current() {
    return Tool(navigation_.CurrentTool);
}

MapTool& MapToolSet::Tool(MapToolId id) {
    Entry* entry = Find(id);
    return entry != nullptr ? *entry->tool : none_;
}

bool MapToolSet::Release(MapToolId id) {
    Entry* entry = Find(id);
    if (entry == nullptr || !entry->button->Down()) {
        return false;
    }
    entry->button->SetDown(false);
    return true;
}

void MapToolSet::Follow(MapToolId id, bool down) {
    if (down) {
        if (navigation_.CurrentTool == id) {
            return;
        }
        // The group has raised the old tool's button already; a tool made current without its
        // button (none here) would still be left first.
        const MapToolId old = navigation_.CurrentTool;
        // Each tool runs Deactivate with CurrentTool already None, and Activate with CurrentTool
        // already set to its own id.
        navigation_.CurrentTool = MapToolId::None;
        Tool(old).Deactivate();
        navigation_.CurrentTool = id;
        Tool(id).Activate();
    } else if (navigation_.CurrentTool == id) {
        navigation_.CurrentTool = MapToolId::None;
        Tool(id).Deactivate();
    }
}

MapToolSet::Entry* MapToolSet::Find(MapToolId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace maptools
