/*
 * Makes checkable SpeedButtons behave as a group in which at most one is down and all may be up.
 * Only a button going down raises the others; a button going up touches nothing, so pressing the
 * down button again leaves every button up.
 */
#include "viewer/tool_group.h"

#include "viewer/speed_button.h"

void ToolGroup::Add(SpeedButton* button) {
    button->setCheckable(true);
    // A QPointer becomes null when its button is destroyed, which is why every loop below skips
    // null entries.
    buttons_.emplace_back(button);
    connect(button, &QAbstractButton::toggled, this, [this, button](bool down) {
        // Raising the others emits their toggled(false), which this handler ignores, so the calls
        // do not recurse.
        if (down) {
            RaiseOthers(button);
        }
    });
}

SpeedButton* ToolGroup::DownButton() const {
    for (const auto& button : buttons_) {
        if (button && button->isChecked()) {
            return button;
        }
    }
    return nullptr;
}

void ToolGroup::ReleaseAll() {
    for (const auto& button : buttons_) {
        if (button) {
            button->setChecked(false);
        }
    }
}

void ToolGroup::RaiseOthers(SpeedButton* pressed) {
    for (const auto& button : buttons_) {
        if (button && button != pressed) {
            button->setChecked(false);
        }
    }
}
