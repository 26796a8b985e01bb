// The commands that change how themes look: the classification window's opening, the
// transparency switch, the return to the original palette and the label window's opening, and
// what those windows and the symbol editors ask of this window.

#include <QAction>
#include <QListWidget>

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "platform/dialogs.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/model/labels.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/theme_items.h"
#include "viewer/model/theme_layer.h"
#include "viewer/model/theme_list.h"
#include "viewer/model/transparency.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

// Each menu entry here runs the same handler as its button, so both paths behave alike.
void TForm1::ConnectClassificationCommands() {
    connect(SpeedButton9, &QAbstractButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton21, &QAbstractButton::clicked, this, [this] { SpeedButton21Click(); });
    connect(SpeedButton14, &QAbstractButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(Retornaapaletadecoresoriginal1, &QAction::triggered, this,
            [this] { Retornaapaletadecoresoriginal1Click(); });
    connect(SpeedButton34, &QAbstractButton::clicked, this, [this] { SpeedButton34Click(); });
    connect(Label8, &QAction::triggered, this, [this] { Label8Click(); });
}

// ---- Classification window ----------------------------------------------------------------

void TForm1::SpeedButton9Click() {
    // Only a Form4 that has already been made gets its field boxes cleared.
    if (windows_.Form4.Made()) {
        windows_.Form4->ClearFieldBoxes();
    }
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    // The running tools end even without a loaded map. The window opens only when a map is loaded
    // and Form4 is available.
    if (Navigation.MapLoaded != 1 || !windows_.Form4.Available()) {
        return;
    }
    windows_.Form4->OpenForSelectedTheme();
}

// ---- Transparency ---------------------------------------------------------------------------

void TForm1::SpeedButton21Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();

    // A negative k means no theme is selected. Nothing is switched then, but Map2 is still
    // refreshed.
    const int k = SelectedThemeIndex();
    const QString path = k >= 0 ? Themes().At(k).path : QString();
    const bool shapefile = k >= 0 && legend::IsShapefileItem(path);
    // A non-shapefile theme, or no selection, pops the button up. The message shows only while
    // transparency is off, so turning it off from such a theme is silent.
    if (!shapefile) {
        if (Classification.TransparencyOn == 0) {
            platform::Messages().ShowMessage(kNoShapefileThemeMessage);
        }
        SpeedButton21->SetDown(false);
    }
    if (k >= 0) {
        // With transparency off, only a shapefile theme turns it on. With it on, any selected
        // theme turns it off.
        if (Classification.TransparencyOn == 0 && shapefile) {
            TurnTransparencyOn(k, path);
        } else if (Classification.TransparencyOn != 0) {
            TurnTransparencyOff();
        }
    }
    Map2->Refresh();
}

void TForm1::TurnTransparencyOn(int position, const QString& path) {
    ClearLegend();
    Classification.TransparencyOn = 1;
    // The statistical flag is read before it is cleared, so the look that is remembered can
    // restore it later.
    const int statistical = Themes().Statistical(position);
    SetStatisticalTheme(position, false);
    // A path with no base name stops here. The legend and flags have already changed, but no layer
    // is touched and the extent is not set.
    if (ThemeBaseName(path).isEmpty()) {
        return;
    }
    if (const auto layer = ThemeLayer(Map1->Layers(), path)) {
        Classification.LooksBeforeTransparency.Remember(layer, statistical);
        ApplyTransparentRenderer(*layer);
    }
    Map1->SetExtent(Navigation.CurrentExtent);
}

void TForm1::TurnTransparencyOff() {
    Classification.TransparencyOn = 0;
    SpeedButton21->SetDown(false);
    // Only the themes made see-through (or classified by statistics) change back; loading every
    // theme again would throw away the classes and symbols the user gave the others.
    Classification.LooksBeforeTransparency.PutBack(Themes());
    Map1->SetExtent(Navigation.CurrentExtent);
}

// ---- Original palette -----------------------------------------------------------------------

void TForm1::SpeedButton14Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    // Statistical flags and the query selection are dropped before the reload empties both maps.
    ForgetStatisticalThemes();
    EndQuerySelection();
    ReloadThemeLayers();  // empties both maps and loads every theme again
    Navigation.ExtentChanged = 1;
    Map1->Refresh();
    // The scale bar is redrawn only while it is shown.
    if (Modes.ScaleBarVisible == 1) {
        UpdateScaleBar();
    }
    ClearLegend();
}

void TForm1::Retornaapaletadecoresoriginal1Click() {
    SpeedButton14Click();
}

// ---- Label window ---------------------------------------------------------------------------

void TForm1::SpeedButton34Click() {
    // When Form13 is not available the button does nothing.
    if (windows_.Form13.Available()) {
        windows_.Form13->OpenForSelectedTheme();
    }
}

void TForm1::Label8Click() {
    SpeedButton34Click();
}

void TForm1::RemoveLabels() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    // Labels are removed from Map1's layers, and the overview is refreshed after the redraw.
    labels::RemoveLabels(Map1->Layers());
    Map1->Refresh();
    RefreshOverview();
}

// ---- What the classification, symbol and label windows ask -----------------------------------

std::vector<ThemeEntry> TForm1::ThemeEntries() const {
    return Themes().Entries();
}

void TForm1::ForgetStatisticalThemes() {
    for (int i = 0; i < Themes().Count(); ++i) {
        Themes().SetStatistical(i, 0);
    }
}

// The flags are stored as ints, and only 1 counts as statistical.
bool TForm1::IsStatisticalTheme(int position) const {
    return Themes().Statistical(position) == 1;
}

void TForm1::SetStatisticalTheme(int position, bool statistical) {
    // A position out of range is ignored, so callers may pass -1 for no selection.
    if (position >= 0 && position < Themes().Count()) {
        Themes().SetStatistical(position, statistical ? 1 : 0);
    }
}

int TForm1::SelectedLegendEntry() const {
    // The list is scanned from the bottom, so with several rows selected the last one is returned.
    // It returns -1 when none is selected.
    for (int i = ListBox1->count() - 1; i >= 0; --i) {
        if (ListBox1->item(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

void TForm1::BuildLegendIfShown() {
    // The legend is rebuilt only while its button is down.
    if (SpeedButton18->Down()) {
        BuildLegend();
    }
}

void TForm1::EndClassificationTool() {
    SpeedButton9->SetDown(false);
}

void TForm1::EndMapTip() {
    DisarmMapTip();
}

// This runs the full button handler, so it also ends the distance tool, move-theme mode and the
// map tip, and refreshes Map2.
void TForm1::SwitchTransparency() {
    SpeedButton21Click();
}

void TForm1::RaiseTransparencyButton() {
    SpeedButton21->SetDown(false);
}

void TForm1::ReturnToOriginalPalette() {
    SpeedButton14Click();
}

void TForm1::MarkExtentChanged() {
    Navigation.ExtentChanged = 1;
    KeepCurrentExtent();
}
