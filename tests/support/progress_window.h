#pragma once

// The long work's progress window as a test finds it, and its "Cancelar".

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/long_work.h"
#include "support/user_input.h"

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

// "Cancelar" of the progress window that shows.
inline QPushButton* CancelarButton(QWidget* progressWindow) {
    return progressWindow->findChild<QPushButton*>(QLatin1String(platform::kLongWorkCancelName));
}

// Clicks "Cancelar" in the progress window, as a user does; false when none shows.
inline bool PressCancelar() {
    QWidget* window = VisibleProgressWindow();
    if (window == nullptr) {
        return false;
    }
    Click(CancelarButton(window));
    return true;
}

// The ways a user ends long work from its progress window, each through the window as input
// comes: a click on "Cancelar", Escape, and the close box.
struct CancelWay {
    const char* name;
    void (*press)(QWidget* progressWindow);
};
inline constexpr CancelWay kCancelWays[] = {
    {"Cancelar", [](QWidget* w) { Click(CancelarButton(w)); }},
    {"Escape", [](QWidget* w) { PressKey(w, Qt::Key_Escape); }},
    {"close box", [](QWidget* w) { PressCloseBox(w); }},
};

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
