/*
 * Sets up the shared editor window and applies an editor's choice. ChooseSymbolColour puts the
 * chosen colour into the shared SymbolEditorState and the swatch. ApplyToSelectedClass finds the
 * class with FindSymbolTarget, hands it to the editor's function, then rebuilds the legend,
 * redraws the map and closes.
 */
#include "viewer/dialogs/symbol_editor_window.h"

#include <QHBoxLayout>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/window_position.h"
#include "viewer/dialogs/shape_preview.h"
#include "viewer/dialogs/symbol_target.h"
#include "viewer/main_window_roles.h"
#include "viewer/model/classification.h"
#include "viewer/speed_button.h"
#include "viewer/state/symbol_editors.h"
#include "viewer/window_controls.h"

SymbolEditorWindow::SymbolEditorWindow(const QString& objectName, SymbolEditorState& state,
                                       mapcontrol::Map& map1, WindowPlacement& placement,
                                       ThemeListAccess& themes, MapLook& look, QWidget* parent)
    : QWidget(parent, Qt::Window),
      state_(state),
      map1_(map1),
      placement_(placement),
      themes_(themes),
      look_(look) {
    setObjectName(objectName);
    platform::CentreOnFirstShow(*this, [this] { return placement_.WindowFrameOnScreen(); });
    setWindowTitle(QStringLiteral("Quintara "));
}

SpeedButton* SymbolEditorWindow::EditorButton(const QString& name, const QString& caption) {
    auto* button = viewer::CaptionButton(name, caption, this);
    button->setMinimumHeight(26);
    return button;
}

QHBoxLayout* SymbolEditorWindow::ColourRow(SpeedButton* colourButton) {
    auto* row = new QHBoxLayout;
    row->addWidget(colourButton);
    // Shape1 must already be made by the editor before this is called.
    row->addWidget(Shape1);
    row->addStretch(1);
    return row;
}

void SymbolEditorWindow::ChooseSymbolColour() {
    const auto chosen = platform::Dialogs().ChooseColor(ColorDialog1.Color);
    if (!chosen) {
        return;
    }
    // The dialog keeps the raw choice for its next opening, while the symbol colour and the swatch
    // get the legend-safe version.
    ColorDialog1.Color = *chosen;
    state_.SymbolColor = classification::LegendSafeColor(*chosen);
    Shape1->SetBrushColor(state_.SymbolColor);
}

void SymbolEditorWindow::ApplyToSelectedClass(
    const std::function<void(const SymbolTarget&)>& apply) {
    const auto target = FindSymbolTarget(map1_, themes_);
    if (!target) {
        return;
    }
    apply(*target);
    // The legend is rebuilt only after the class has changed, so it shows the new symbol; the
    // window closes only when a class was found.
    look_.BuildLegend();
    map1_.Refresh();
    close();
}
