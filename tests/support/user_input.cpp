#include "support/user_input.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace support {

namespace {

// The window that the window system would hand the input to; null (and a test failure) when
// the widget's window is not shown.
QWindow* WindowOf(QWidget* widget) {
    if (widget == nullptr || widget->window()->windowHandle() == nullptr ||
        !widget->window()->isVisible()) {
        ADD_FAILURE() << "input to a window that does not show";
        return nullptr;
    }
    return widget->window()->windowHandle();
}

}  // namespace

void Click(QWidget* control, std::optional<QPoint> at) {
    if (QWindow* window = WindowOf(control)) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(control->window(), at.value_or(control->rect().center())));
    }
}

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* window = WindowOf(widget)) {
        QTest::keyClick(window, key, modifiers);
    }
}

void TypeText(QWidget* box, const QString& text) {
    Click(box);
    if (QWindow* window = WindowOf(box)) {
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            QTest::keyClick(window, c.toLatin1());
        }
    }
}

void PressCloseBox(QWidget* widget) {
    if (QWindow* window = WindowOf(widget)) {
        window->close();  // as the window manager's close request, through the platform window
    }
}

}  // namespace support
