#pragma once

// Pressing controls as a user does: the input goes to the control's window (its QWindow), as the
// window system delivers it, and finds its way to the control from there, through every filter
// on the way. A control's click() would skip all of that.

#include <Qt>

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

namespace support {

// A left click on `control` at `at` (its own coordinates; its centre when left out). The
// control's window must show.
void Click(QWidget* control, std::optional<QPoint> at = std::nullopt);

// A key pressed and released in the window of `widget`, which hands it to its focus widget.
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A click into the text box `box`, its text selected (Ctrl+A) and replaced by `text` typed key by
// key (Latin-1 text).
void TypeText(QWidget* box, const QString& text);

// The close box of the window of `widget`: the close comes from the window system, not from
// the program.
void PressCloseBox(QWidget* widget);

}  // namespace support
