#pragma once

// Pressing controls as a user does: the input goes to the control's window (its QWindow), as the
// window system delivers it, and finds its way to the control from there, through every filter
// on the way. A control's click() would skip all of that.

#include <Qt>

#include <QPoint>

class QWidget;

namespace support {

// A click of `button` at the centre of `control`, or at `at` in its own coordinates. The control's
// window must show.
void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void ClickAt(QWidget* control, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A key pressed and released in the window of `widget`, which hands it to its focus widget.
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The close box of the window of `widget`: the close comes from the window system, not from
// the program.
void PressCloseBox(QWidget* widget);

}  // namespace support
