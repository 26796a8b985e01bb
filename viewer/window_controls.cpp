/*
 * Builds named buttons and labels that are owned by the given parent; each is named with the given
 * object name.
 */
#include "viewer/window_controls.h"

#include <QLabel>

#include "viewer/speed_button.h"

namespace viewer {

SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new SpeedButton(name, parent);
    button->setText(caption);
    // Text-only style shows the caption and no icon.
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QLabel* NamedLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace viewer
