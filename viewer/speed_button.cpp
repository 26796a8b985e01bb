/*
 * Extends QToolButton with a Tag and a group number. Buttons of a group above 0 are checkable and
 * keep their down state. Buttons of group 0 are plain push buttons. TagOf reads the Tag from a
 * SpeedButton, or from the "Tag" property of any other widget.
 */
#include "viewer/speed_button.h"

SpeedButton::SpeedButton(const QString& name, QWidget* parent) : QToolButton(parent) {
    setObjectName(name);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::SetTag(int tag) {
    tag_ = tag;
    setProperty("Tag", tag);
}

void SpeedButton::SetGroupIndex(int group) {
    groupIndex_ = group;
    setCheckable(group > 0);
    if (group == 0) {
        setChecked(false);
    }
}

void SpeedButton::SetDown(bool down) {
    if (groupIndex_ > 0) {
        setChecked(down);
    }
}

int TagOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const SpeedButton*>(widget)) {
        return button->Tag();
    }
    return widget->property("Tag").toInt();
}
