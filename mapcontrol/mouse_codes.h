#pragma once

// The codes the map's mouse events carry, shared by every widget that hands its mouse on to the
// same handlers: buttons 1 left, 2 right, 4 middle; modifiers 1 Shift, 2 Ctrl, 4 Alt.

#include <Qt>

namespace mapcontrol {

int MouseButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace mapcontrol
