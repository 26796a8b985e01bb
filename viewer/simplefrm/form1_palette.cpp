// "Grava legenda": writing the palette file of one theme beside its shapefile.

#include <QListWidget>
#include <exception>

#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "platform/dialogs.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/palette_file.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

// Writes the palette file of one theme beside its shapefile; the tool button and the menu action
// both run the same handler. The handler chooses the theme, then refuses statistical themes,
// transparency that is on, and layers whose effective renderer is not a value-class renderer, each
// with a message. A path that is not a shapefile item ends it silently.
void TForm1::ConnectPaletteCommands() {
    connect(SpeedButton25, &QAbstractButton::clicked, this, [this] { SpeedButton25Click(); });
    connect(Gravalegenda1, &QAction::triggered, this, [this] { Gravalegenda1Click(); });
}

void TForm1::Gravalegenda1Click() {
    SpeedButton25Click();
}

void TForm1::SpeedButton25Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    SpeedButton19->SetDown(false);

    const int selected = SelectedThemeIndex();
    // With no selection, index 0 stands in. Exactly one checked item overrides the selection: with
    // three themes and only item 2 checked, chosen becomes 2.
    int chosen = selected < 0 ? 0 : selected;
    int shown = 0;
    int shownPosition = -1;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) {
            ++shown;
            shownPosition = i;
        }
    }
    if (shown == 1) {
        chosen = shownPosition;
    }
    // Goes on only when the list holds one theme, the chosen index is 0, or exactly one item is
    // checked. Two themes, both checked, with item 1 selected give the message.
    if (!(CheckListBox1->count() == 1 || chosen == 0 || shown == 1)) {
        platform::Messages().ShowMessage(palette::kOnlyOneShownMessage);
        return;
    }
    // Tested after the shown count, so with no selection the "only one shown" message can come
    // first.
    if (selected < 0) {
        platform::Messages().ShowMessage(palette::kSelectThemeMessage);
        return;
    }
    if (Themes().Statistical(chosen) != 0) {
        platform::Messages().ShowMessage(palette::kStatisticalMessage);
        return;
    }
    const QString path = Themes().At(chosen).path;
    if (!legend::IsShapefileItem(path)) {
        return;
    }
    if (Classification.TransparencyOn == 1) {
        platform::Messages().ShowMessage(palette::kTransparencyOnMessage);
        return;
    }
    // A missing layer and a renderer without value classes end with the same message.
    const auto layer =
        std::dynamic_pointer_cast<mapcontrol::MapLayer>(Map1->Layers().Item(ThemeBaseName(path)));
    const auto renderer = layer ? std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(
                                      mapcontrol::EffectiveRenderer(layer->Renderer()))
                                : nullptr;
    if (!renderer) {
        platform::Messages().ShowMessage(palette::kNoValueClassesMessage);
        return;
    }
    // On a failed save the exception's text is the only message, and the two messages below are
    // not shown.
    try {
        palette::SavePaletteBeside(path, *renderer,
                                   palette::PaletteKindOfShapeType(layer->ShapeType()));
    } catch (const std::exception& error) {
        platform::Messages().ShowMessage(QString::fromUtf8(error.what()));
        return;
    }
    // The file is already written. This is a warning only, shown before the success message.
    if (palette::AnyValueHasComma(palette::ClassesOf(*renderer))) {
        platform::Messages().ShowMessage(palette::kCommaInValueMessage);
    }
    platform::Messages().ShowMessage(palette::kWrittenMessage);
}
