/*
 * Un-minimises a window without clearing maximised, then shows, raises and activates it.
 */
#include "viewer/bring_forward.h"

#include <QWidget>

void BringForward(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
