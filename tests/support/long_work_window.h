#pragma once

// Waiting on the window thread for the long work's progress window (or any other condition).

#include <QApplication>
#include <QTimer>

#include <functional>

#include "support/progress_window.h"

namespace support {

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
