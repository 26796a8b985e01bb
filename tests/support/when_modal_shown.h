#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace support {

namespace detail {

// Each look that finds no modal widget schedules the next; nothing refers to itself, so
// nothing is left behind.
inline void PollForModal(std::function<void(QWidget*)> act, int delayMs) {
    QTimer::singleShot(delayMs, [act = std::move(act)]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
        } else {
            PollForModal(std::move(act), 10);
        }
    });
}

}  // namespace detail

// Runs `act` on the modal dialog once it is shown (the dialog's exec() blocks the test).
inline void WhenModalShown(std::function<void(QWidget*)> act) {
    detail::PollForModal(std::move(act), 0);
}

}  // namespace support
