#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// Runs `then` once `window` stands drawn on the screen: at once for a window that is hidden or
// already on the screen, else from the event loop right after the first paint of the window (or
// of a widget on it). A message asked for while a window first comes up then stands over the
// window, not over an empty screen. Nothing runs if the window goes first.
void WhenDrawn(QWidget& window, std::function<void()> then);

}  // namespace platform
