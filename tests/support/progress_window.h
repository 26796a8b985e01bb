#pragma once

// The long work's progress window as a test finds it, and its "Cancelar".

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "platform/long_work.h"

namespace support {

// The progress window while it shows; nullptr otherwise.
inline QWidget* VisibleProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(platform::kLongWorkWindowName) &&
            widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Presses "Cancelar" in the progress window; false when none shows.
inline bool PressCancelar() {
    QWidget* window = VisibleProgressWindow();
    if (window == nullptr) {
        return false;
    }
    window->findChild<QPushButton*>(QLatin1String(platform::kLongWorkCancelName))->click();
    return true;
}

}  // namespace support
