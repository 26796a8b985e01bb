/*
 * Pushes the wait cursor override on construction and pops it on destruction, only when the
 * application object is a QGuiApplication.
 */
#include "platform/cursor_guard.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

CursorGuard::CursorGuard() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (active_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

CursorGuard::~CursorGuard() {
    if (active_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace platform
