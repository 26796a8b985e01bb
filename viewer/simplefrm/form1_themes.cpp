// Themes on the map: the add-theme, delete-theme and new-project commands and the colouring of a
// layer that joins the maps. The themes themselves are the ThemeList model, whose operations keep
// CheckListBox1, Map1 and Map2 in step.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/dialogs.h"
#include "platform/long_work.h"
#include "platform/paths.h"
#include "viewer/model/default_renderer.h"
#include "viewer/model/layer_failures.h"
#include "viewer/model/palette_file.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

const QString kThemeFilter = QStringLiteral(
    "All supported formats|*.shp;*.bmp;*.dib;*.tif;*.tff;*.tiff;*.jpg;*.sid|ESRI "
    "Shapefiles|*.shp|Windows Bitmap|*.bmp;*.dib|Tag Image File|*.tif;*.tff;*.tiff|ERDAS|*.gis;*."
    "lan|Band Interleaved By Line|*.bil|Band Interleaved By Pixel|*.bip|Band Sequential|*.bsq|Sun "
    "Raster|*.sun;*.rs;*.ras|IMPELL bitmap|*.rlc|MrSID|*.sid");
const QString kSelectThemeToDeleteMessage = QStringLiteral("Selecione um tema para ser deletado");

}  // namespace

// ---- Selection in the theme list ------------------------------------------------------------

int TForm1::SelectedThemeIndex() const {
    return themeView_->SelectedRow();
}

void TForm1::SelectTheme(int index) {
    themeView_->Select(index);
}

// ---- Layers joining the maps --------------------------------------------------------------------

namespace {

// Below this many records the scan for the default colours takes a few milliseconds.
constexpr int kRecordsScannedInPlace = 50000;

// The classes the default colours draw by (none for a table without fields); false when the
// user cancelled the scan, which a big theme runs outside the window thread.
bool GatherDefaultClasses(const mapcontrol::MapLayer& layer,
                          std::optional<mapcontrol::FieldClasses>& classes) {
    if (layer.FeatureCount() < kRecordsScannedInPlace) {
        classes = DefaultRendererClasses(layer);
        return true;
    }
    const QString name = mapcontrol::FileNameOf(layer.File());
    const auto end = platform::RunLongWork(
        QStringLiteral("Abrindo o tema %1").arg(name), [&](platform::LongWorkControl& control) {
            control.SetText(QStringLiteral("Classes do último campo"));
            classes = DefaultRendererClasses(layer, [&control] { return !control.Cancelled(); });
        });
    return end == platform::LongWorkEnd::Done;
}

}  // namespace

ThemeMaps::Colours TForm1::ColourLoadedLayer(mapcontrol::Layer& layer, const QString& path) {
    auto* shapefile = dynamic_cast<mapcontrol::MapLayer*>(&layer);
    // The default colours' scan of every record comes first, so that a cancel leaves the tool
    // buttons as well as the list and the maps as they were.
    std::optional<mapcontrol::FieldClasses> classes;
    const bool hasPalette =
        shapefile != nullptr && platform::FileExists(palette::PaletteReadPath(path));
    if (shapefile != nullptr && !hasPalette && !GatherDefaultClasses(*shapefile, classes)) {
        return ThemeMaps::Colours::Cancelled;
    }
    EnableToolButtons();
    if (shapefile == nullptr || (hasPalette && ApplyPaletteFile(*shapefile, path))) {
        return ThemeMaps::Colours::Own;
    }
    if (hasPalette && !GatherDefaultClasses(*shapefile, classes)) {
        return ThemeMaps::Colours::Cancelled;  // the palette could not be read
    }
    if (classes) {
        ApplyDefaultRenderer(*shapefile, std::move(*classes));
    }
    return ThemeMaps::Colours::Default;
}

bool TForm1::ApplyPaletteFile(mapcontrol::MapLayer& layer, const QString& themePath) {
    if (!platform::FileExists(palette::PaletteReadPath(themePath))) {
        return false;
    }
    const auto before = layer.Renderer();
    const QString problem = palette::LoadPaletteBeside(layer, themePath);
    if (!problem.isEmpty()) {
        platform::Messages().ShowMessage(problem);
    }
    // A palette with a few bad lines still colours the theme from its good ones; one that could
    // not be used at all leaves the renderer, and the theme is drawn in the default colours
    // rather than with no classes.
    return layer.Renderer() != before;
}

void TForm1::ReloadThemeLayers() {
    // A move under way is settled first, so that the mode's buttons end with it.
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    // A reload leaves the list as it was, so the theme the user selected stays selected (the
    // unique-values classification works on it right after the transparency switch reloads).
    const int selected = SelectedThemeIndex();
    const int count = Themes().Count();
    const ThemeLoadReport report = ThemesOnMaps().Reload();
    if (Themes().Count() == count) {
        SelectTheme(selected);
    }
    Map1->SetExtent(Navigation.CurrentExtent);
    MarkExtentChanged();
    TellThemeLoad(report);
}

ThemeLoadReport TForm1::LoadProjectThemes(const std::vector<ThemeEntry>& entries) {
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    ThemeLoadReport report = ThemesOnMaps().LoadProject(entries);
    Map1->SetExtent(Navigation.CurrentExtent);
    MarkExtentChanged();
    return report;
}

void TForm1::TellThemeLoad(const ThemeLoadReport& report) {
    if (!report.Empty()) {
        platform::Messages().ShowMessage(ThemeLoadMessage(report));
    }
}

// ---- Commands -----------------------------------------------------------------------------------

void TForm1::SpeedButton3Click() {
    const mapcontrol::OneDrawing oneDrawing;
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    if (Classification.TransparencyOn == 1) {
        SpeedButton21Click();
    }

    AddChosenTheme();

    if (RemoteSource.PictureMode == 0) {
        M1->setEnabled(true);
    }
    RemoteSources().EnableSourceSwitch();
    SpeedButton6->setEnabled(true);
}

void TForm1::AddChosenTheme() {
    const auto chosen = platform::Dialogs().OpenFileName(
        OpenDialog1.Title, QtFileFilter(kThemeFilter), OpenDialog1.InitialDir);
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    OpenDialog1.FileName = *chosen;
    const ThemeMaps::AddResult added = ThemesOnMaps().Add(*chosen);
    if (!added.Added()) {
        // Refused or cancelled: the list, the maps and the extent stay as they were.
        if (!added.message.isEmpty()) {
            platform::Messages().ShowMessage(added.message);
        }
        return;
    }
    Navigation.MapLoaded = 1;

    ++ThemeCounter;
    ShowFullExtentOnBothMaps();
    Map2->Refresh();
    UpdateScale();
    ShowCoordinateDisplay();
    Map1->SetMousePointer(mapcontrol::Map::ArrowPointer);
}

void TForm1::ShowFullExtentOnBothMaps() {
    // While ExtentChanged is 1, CurrentExtent follows Map1's extent, fitted to Map1's shape, as
    // it is put; the overview is therefore given the full extent itself.
    const mapcontrol::Rectangle full = Map1->FullExtent();
    Navigation.CurrentExtent = full;
    Map1->SetExtent(full);
    Map2->SetExtent(full);
}

void TForm1::ShowCoordinateDisplay() {
    Modes.CoordinateDisplayOn = 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit2, Edit3, StaticText1, StaticText2, CheckBox2}) {
        w->show();
    }
}

void TForm1::SpeedButton17Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    for (SpeedButton* b :
         {SpeedButton7, SpeedButton5, SpeedButton6, SpeedButton19, SpeedButton13, SpeedButton10}) {
        b->SetDown(false);
    }
    Timer1->stop();
    Navigation.ExtentChanged = 1;

    const int k = SelectedThemeIndex();
    if (k < 0) {
        platform::Messages().ShowMessage(kSelectThemeToDeleteMessage);
    } else {
        DisarmMapTip();
        Edit5->hide();  // the tip mode is off: its last value would stay over the map
        ThemesOnMaps().Remove(k);
        ClearLegend();
        Navigation.CurrentExtent = Map1->Extent();
        Map1->SetExtent(Navigation.CurrentExtent);
    }

    if (SpeedButton18->Down()) {
        BuildLegend();
    }
    if (Themes().Empty()) {
        RemoteSources().ClearSourceChoice();
    }
}

void TForm1::NewMap1Click() {
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    ThemesOnMaps().Clear();
    // Both maps are drawn again, empty: an old picture left on screen would look like a map
    // that the zoom buttons, with nothing loaded, refuse to move.
    Map1->Refresh();
    RefreshOverview();
    Navigation.MapLoaded = 0;
    Edit2->hide();
    Edit3->hide();
    Modes.CoordinateDisplayOn = 0;
    Timer1->stop();
    Edit5->hide();  // the tip box would name a feature of a map that is gone
    ClearLegend();
    Edit2->setText(QStringLiteral(" "));
    Edit3->setText(QStringLiteral(" "));
    // A new project starts with no theme: nothing is transparent or selected.
    Classification.TransparencyOn = 0;
    EndQuerySelection();
    Edit8->clear();
    Edit9->clear();
    queryThemePath_.clear();
}

// ---- Steps of other features that these commands run ------------------------------------------
