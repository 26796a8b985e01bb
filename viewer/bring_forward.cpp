#include "viewer/bring_forward.h"

#include <QWidget>
#include <QWindow>

void BringForward(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void KeepInFrontOf(QWidget& mainWindow, std::initializer_list<QWidget*> windows) {
    mainWindow.winId();  // the native windows must exist to be tied together
    for (QWidget* window : windows) {
        window->winId();
        window->windowHandle()->setTransientParent(mainWindow.windowHandle());
    }
}
