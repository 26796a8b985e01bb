#include "viewer/engines/software_page_drawing.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QtGlobal>

namespace engines {
namespace {

// The category in which the web engine logs, when it starts, the format of the OpenGL context
// shared with the program. The engine of Qt 6.4 reads that format also when there is no such
// context, and crashes; a later Qt checks first. The category's information and debug messages
// stay off, whatever the logging rules say.
constexpr char kEngineStartLog[] = "qt.webenginecontext";

QLoggingCategory::CategoryFilter rulesFilter = nullptr;

void KeepEngineStartLogOff(QLoggingCategory* category) {
    if (rulesFilter != nullptr) {
        rulesFilter(category);
    }
    if (qstrcmp(category->categoryName(), kEngineStartLog) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

}  // namespace

void DrawPagesInSoftware() {
    // With Qt Quick's software scene graph the page views need no OpenGL, and the engine turns
    // Chromium's GPU use off by itself: pages are drawn by Chromium's software compositor.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    rulesFilter = QLoggingCategory::installFilter(KeepEngineStartLogOff);
}

}  // namespace engines
