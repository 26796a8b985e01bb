#include "mapcontrol/one_drawing.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <utility>

#include "mapcontrol/map.h"

namespace mapcontrol {

namespace {

// Window thread only, as the maps themselves.
int depth = 0;
std::vector<QPointer<Map>> waiting;

// Rounds of drawing at the end of an action: a map's handlers may ask another map to draw,
// whose handlers may ask again; a chain that never settles is cut short here.
constexpr int kRounds = 4;

}  // namespace

OneDrawing::OneDrawing() {
    ++depth;
}

OneDrawing::~OneDrawing() {
    if (depth > 1) {
        --depth;
        return;
    }
    // Still held while the waiting maps draw, so that what their handlers ask of other maps
    // waits for the next round instead of drawing inside this drawing.
    try {
        DrawWaiting();
    } catch (const std::exception& error) {
        qWarning("drawing at the end of an action failed: %s", error.what());
    } catch (...) {
        qWarning("drawing at the end of an action failed");
    }
    depth = 0;
    // Beyond the rounds: drawn at once, as without a hold.
    for (const QPointer<Map>& map : std::exchange(waiting, {})) {
        if (map) {
            map->Refresh();
        }
    }
}

void OneDrawing::DrawWaiting() {
    for (int round = 0; round < kRounds && !waiting.empty(); ++round) {
        const std::vector<QPointer<Map>> maps = std::exchange(waiting, {});
        for (const QPointer<Map>& map : maps) {
            if (map) {
                map->RefreshNow();
            }
        }
    }
}

bool OneDrawing::Hold(Map& map) {
    if (depth == 0) {
        return false;
    }
    if (!Waiting(map)) {
        waiting.emplace_back(&map);
    }
    return true;
}

bool OneDrawing::Forget(const Map& map) {
    const auto at = std::find_if(waiting.begin(), waiting.end(),
                                 [&map](const QPointer<Map>& m) { return m.data() == &map; });
    if (at == waiting.end()) {
        return false;
    }
    waiting.erase(at);
    return true;
}

bool OneDrawing::Waiting(const Map& map) {
    return std::any_of(waiting.begin(), waiting.end(),
                       [&map](const QPointer<Map>& m) { return m.data() == &map; });
}

}  // namespace mapcontrol
