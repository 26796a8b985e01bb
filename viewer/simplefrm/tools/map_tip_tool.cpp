/*
 * A move starts the tip timer only when idle and drags the tip box; deactivation disarms the tip.
 */
#include "viewer/simplefrm/tools/map_tip_tool.h"

#include <QTimer>

namespace maptools {

void MapTipTool::Deactivate() {
    c_.showHint = false;
    c_.tipTimer.stop();
    c_.modes.FeatureTipArmed = 0;
}

void MapTipTool::Move(int x, int y) {
    if (!c_.tipTimer.isActive()) {
        c_.tipTimer.start();
    }
    c_.window.MoveTipBox(x, y);
}

}  // namespace maptools
