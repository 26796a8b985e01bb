#pragma once

// What the other windows (and the remote sources) may ask of the main window, each named for
// what it means. The main window implements it; a window is handed it at creation and never
// reaches the main window's controls. The component-named handlers of the main window forward
// to these (SpeedButton32Click to EndMoveThemeMode, ...).

#include <QString>

namespace mapcontrol {
class Shape;
}

class MainWindowCommands {
  public:
    virtual ~MainWindowCommands() = default;

    // Ends the move-theme mode: its buttons off, both maps redrawn, the moved theme selected.
    // Does nothing outside that mode's effects.
    virtual void EndMoveThemeMode() = 0;
    // Builds the legend of the themes anew.
    virtual void BuildLegend() = 0;
    // Shows the numeric scale and the scale bar for the extent the map shows now.
    virtual void UpdateScale() = 0;
    // Ends the distance tool when it is on; does nothing otherwise.
    virtual void FinishDistanceMeasure() = 0;
    // Flashes a shape on the main map.
    virtual void FlashShape(const mapcontrol::Shape& shape) = 0;
    // The identify window is left: with field-team tracking on, the identify tool comes up and
    // the tracking timer starts again.
    virtual void ReturnFromIdentify() = 0;
    // The theme entry the identified record belongs to: the last selected entry of the theme
    // list, or the first when none is selected; empty without themes.
    virtual QString MediaThemeItem() const = 0;
};
