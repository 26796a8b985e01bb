#pragma once

// Small controls that every window builds the same way.

#include <QString>

class QLabel;
class QWidget;
class SpeedButton;

namespace viewer {

// A push button that shows its caption as text, named for tests and handlers.
SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent);
// A label with an object name.
QLabel* NamedLabel(const QString& name, const QString& caption, QWidget* parent);

}  // namespace viewer
