#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "platform/long_work.h"

namespace support {

// The long-work progress window while it is shown; null otherwise.
inline QWidget* ShownProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(platform::kLongWorkWindowName) &&
            widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Its "Cancelar" button (the window must be shown).
inline QPushButton* ProgressCancelButton() {
    return ShownProgressWindow()->findChild<QPushButton*>(
        QString::fromLatin1(platform::kLongWorkCancelName));
}

// Polls on the window thread until `condition` holds, then runs `action` once.
inline void WhenOnWindowThread(std::function<bool()> condition, std::function<void()> action) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, condition, action] {
        if (condition()) {
            timer->stop();
            timer->deleteLater();
            action();
        }
    });
    timer->start(5);
}

}  // namespace support
