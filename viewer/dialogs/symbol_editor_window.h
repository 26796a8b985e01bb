#pragma once

// What the point and line editor and the polygon editor share: the window's set-up, the look of
// their caption buttons, the colour button with its swatch, and applying the choices to the class
// of the selected legend entry.

#include <QWidget>
#include <functional>

#include "viewer/dialog_components.h"

class WindowPlacement;
class ThemeListAccess;
class MapLook;
class QHBoxLayout;
class ShapePreview;
class SpeedButton;
struct SymbolEditorState;
struct SymbolTarget;

namespace mapcontrol {
class Map;
}

class SymbolEditorWindow : public QWidget {
    Q_OBJECT

  public:
    ShapePreview* Shape1 = nullptr;  // the colour chosen, made by the editor itself
    ColorDialogComponent ColorDialog1;

  protected:
    SymbolEditorWindow(const QString& objectName, SymbolEditorState& state, mapcontrol::Map& map1,
                       WindowPlacement& placement, ThemeListAccess& themes, MapLook& look,
                       QWidget* parent);

    // A caption button as both editors show them.
    SpeedButton* EditorButton(const QString& name, const QString& caption);
    // The colour button followed by the swatch `Shape1`.
    QHBoxLayout* ColourRow(SpeedButton* colourButton);
    // Asks for a colour; the one chosen, made safe for the legend, becomes the symbol colour and
    // fills the swatch. Nothing changes when the dialog is cancelled.
    void ChooseSymbolColour();
    // Runs `apply` on the class of the selected legend entry, then rebuilds the legend, redraws
    // the map and closes; does nothing when there is no such class (FindSymbolTarget).
    void ApplyToSelectedClass(const std::function<void(const SymbolTarget&)>& apply);

    SymbolEditorState& state_;
    mapcontrol::Map& map1_;
    WindowPlacement& placement_;
    ThemeListAccess& themes_;
    MapLook& look_;
};
