#pragma once

// The long work's progress window as a test finds it, and its "Cancelar".

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPushButton>
#include <QTimer>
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

// Presses "Cancelar" as soon as the progress window shows; records when it did.
class CancelWhenShown final {
  public:
    CancelWhenShown() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (support::PressCancelar()) {
                poll_.stop();
                pressed_.start();
            }
        });
        poll_.start(20);
    }
    bool Pressed() const { return pressed_.isValid(); }
    qint64 SincePress() const { return pressed_.elapsed(); }

  private:
    QTimer poll_;
    QElapsedTimer pressed_;
};

}  // namespace support
