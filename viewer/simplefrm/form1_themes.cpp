// Themes on the map: the theme list's entries, the layer loaders and the add-theme, delete-theme
// and new-project commands. Entry i of CheckListBox1 is layer i of Map1 and of Map2 (the same
// layer object), and its check mark is that layer's visibility; every step below keeps the three
// in the same order, so no command ever leaves an entry without its layer.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "viewer/simplefrm/default_renderer.h"
#include "viewer/simplefrm/layer_failures.h"
#include "viewer/simplefrm/palette_file.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/theme_items.h"
#include "viewer/speed_button.h"

namespace {

const QString kThemeFilter = QStringLiteral(
    "All supported formats|*.shp;*.bmp;*.dib;*.tif;*.tff;*.tiff;*.jpg;*.sid|ESRI "
    "Shapefiles|*.shp|Windows Bitmap|*.bmp;*.dib|Tag Image File|*.tif;*.tff;*.tiff|ERDAS|*.gis;*."
    "lan|Band Interleaved By Line|*.bil|Band Interleaved By Pixel|*.bip|Band Sequential|*.bsq|Sun "
    "Raster|*.sun;*.rs;*.ras|IMPELL bitmap|*.rlc|MrSID|*.sid");
const QString kCannotAddMessage = QStringLiteral("Nao posso adicionar tema");
const QString kReloadImageRefusedMessage = QStringLiteral("Non puede adicionar tema");
const QString kReloadShapefileRefusedMessage = QStringLiteral("Nao posso  adicionar tema");
const QString kSelectThemeToDeleteMessage = QStringLiteral("Selecione um tema para ser deletado");

QListWidgetItem* NewThemeListItem(const ThemeEntry& entry) {
    auto* item = new QListWidgetItem(entry.item);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

// ---- The theme list as entries --------------------------------------------------------------

std::vector<ThemeEntry> TForm1::ThemeEntries() const {
    std::vector<ThemeEntry> entries;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        entries.push_back({item->text(), item->checkState() == Qt::Checked});
    }
    return entries;
}

void TForm1::SetThemeEntries(const std::vector<ThemeEntry>& entries) {
    // Rebuilding the list is no user's check-mark change.
    const QSignalBlocker blocker(CheckListBox1);
    CheckListBox1->clear();
    for (const ThemeEntry& entry : entries) {
        CheckListBox1->addItem(NewThemeListItem(entry));
    }
    SyncHiddenThemeCopies();
}

void TForm1::SyncHiddenThemeCopies() {
    QStringList texts;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        texts << CheckListBox1->item(i)->text();
    }
    ListBox2->clear();
    ListBox2->addItems(texts);
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(texts);
}

int TForm1::SelectedThemeIndex() const {
    for (int i = CheckListBox1->count() - 1; i >= 0; --i) {
        if (CheckListBox1->item(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

void TForm1::SelectTheme(int index) {
    if (index >= 0 && index < CheckListBox1->count()) {
        CheckListBox1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

// ---- Layer loaders ------------------------------------------------------------------------------

bool TForm1::AddThemeLayer(const QString& themeText) {
    return LoadThemeLayer(themeText, true, false) != ThemeLoad::Refused;
}

TForm1::ThemeLoad TForm1::LoadThemeLayer(const QString& themeText, bool visible, bool reloading) {
    const QString path = ThemePathOfItem(themeText);
    const ThemeKind kind = ThemeKindOf(path);
    if (kind == ThemeKind::Unknown) {
        platform::Messages().ShowMessage(kUnknownThemeKindMessage);
        return ThemeLoad::Refused;
    }
    std::shared_ptr<mapcontrol::Layer> layer;
    std::shared_ptr<mapcontrol::MapLayer> shapefile;
    if (kind == ThemeKind::Shapefile) {
        shapefile = mapcontrol::CreateMapLayer();
        layer = shapefile;
    } else {
        layer = mapcontrol::CreateImageLayer();
    }
    layer->SetFile(platform::ToNativePath(path));
    layer->SetVisible(visible);

    // Map2 first: the layer is opened once, and a refusal by either map leaves neither with it.
    bool added = Map2->Layers().Add(layer);
    if (added && !Map1->Layers().Add(layer)) {
        Map2->Layers().Remove(0);
        added = false;
    }
    if (!added) {
        const QString& message = !reloading                 ? kCannotAddMessage
                                 : kind == ThemeKind::Image ? kReloadImageRefusedMessage
                                                            : kReloadShapefileRefusedMessage;
        platform::Messages().ShowMessage(viewer::WithLayerReason(message, *layer));
        return ThemeLoad::Refused;
    }
    EnableToolButtons();
    if (shapefile && !ApplyPaletteFile(*shapefile, path)) {
        ApplyDefaultRenderer(*shapefile);
        return ThemeLoad::DefaultColours;
    }
    return ThemeLoad::Loaded;
}

bool TForm1::ApplyPaletteFile(mapcontrol::MapLayer& layer, const QString& themePath) {
    if (!platform::FileExists(palette::PaletteReadPath(themePath))) {
        return false;
    }
    const QString problem = palette::LoadPaletteBeside(layer, themePath);
    if (!problem.isEmpty()) {
        // The theme is still drawn, in the default colours, rather than with no classes at all.
        platform::Messages().ShowMessage(problem);
        return false;
    }
    return true;
}

void TForm1::ReloadThemeLayers() {
    // A move under way has reordered the list only; the new layers follow the list, so the
    // pending move of the layers is settled first rather than applied to them afterwards.
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    Map1->Layers().Clear();
    Map2->Layers().Clear();
    std::vector<ThemeEntry> entries = ThemeEntries();
    // From the last entry to the first, so that entry 0 ends on top (index 0).
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const ThemeEntry& entry = entries[static_cast<size_t>(i)];
        const ThemeLoad load = LoadThemeLayer(entry.item, entry.checked, true);
        if (load == ThemeLoad::Refused) {
            // An entry without a layer would shift every later entry off its layer: it goes.
            entries.erase(entries.begin() + i);
            RemoveThemeSlot(ThemeIsStatistical, i);
            continue;
        }
        if (load == ThemeLoad::DefaultColours && i <= kMaxThemePosition) {
            ThemeIsStatistical[static_cast<size_t>(i)] = 0;
        }
    }
    if (static_cast<int>(entries.size()) != CheckListBox1->count()) {
        SetThemeEntries(entries);
    }
    Map1->SetExtent(Navigation.CurrentExtent);
    Navigation.ExtentChanged = 1;
}

// ---- Commands -----------------------------------------------------------------------------------

void TForm1::SpeedButton3Click() {
    FinishDistanceMeasure();
    SpeedButton19->SetDown(false);
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    Modes.FeatureTipArmed = 0;
    Timer1->stop();
    if (Classification.TransparencyOn == 1) {
        RunSpeedButton21Click();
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
    const QString path = *chosen;
    OpenDialog1.FileName = path;
    QStringList items;
    for (const ThemeEntry& entry : ThemeEntries()) {
        items << entry.item;
    }
    if (IsDuplicateTheme(items, path)) {
        platform::Messages().ShowMessage(kDuplicateThemeMessage);
        return;
    }
    if (ThemeKindOf(path) == ThemeKind::Unknown) {
        platform::Messages().ShowMessage(kUnknownThemeKindMessage);
        return;
    }
    if (CheckListBox1->count() >= kMaxThemes) {
        platform::Messages().ShowMessage(kTooManyThemesMessage);
        return;
    }

    const QString item = ThemeItem(path);
    if (!AddThemeLayer(item)) {
        return;  // refused: the list, the maps and the extent stay as they were
    }
    Navigation.MapLoaded = 1;
    std::vector<ThemeEntry> entries = ThemeEntries();
    entries.insert(entries.begin(), ThemeEntry{item, true});
    InsertThemeSlot(ThemeIsStatistical, 0);
    SetThemeEntries(entries);

    ++ThemeCounter;
    Navigation.CurrentExtent = Map1->FullExtent();
    Map1->SetExtent(Navigation.CurrentExtent);
    Map2->SetExtent(Navigation.CurrentExtent);
    Map2->Refresh();
    UpdateScale();
    ShowCoordinateDisplay();
    Map1->SetMousePointer(mapcontrol::Map::ArrowPointer);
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
        std::vector<ThemeEntry> entries = ThemeEntries();
        entries.erase(entries.begin() + k);
        RemoveThemeSlot(ThemeIsStatistical, k);
        SetThemeEntries(entries);
        ClearLegend();
        Map1->Layers().Remove(k);
        Map2->Layers().Remove(k);
        Navigation.CurrentExtent = Map1->Extent();
        Map1->SetExtent(Navigation.CurrentExtent);
    }

    if (SpeedButton18->Down()) {
        BuildLegend();
    }
    if (CheckListBox1->count() == 0) {
        RemoteSources().ClearSourceChoice();
    }
}

void TForm1::NewMap1Click() {
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    Map1->Layers().Clear();
    Map2->Layers().Clear();
    Navigation.MapLoaded = 0;
    ComboBox1->clear();
    ComboBox1->setCurrentText(QString());
    Edit2->hide();
    Edit3->hide();
    Modes.CoordinateDisplayOn = 0;
    Timer1->stop();
    ListBox2->clear();
    ClearLegend();
    {
        const QSignalBlocker blocker(CheckListBox1);
        CheckListBox1->clear();
    }
    DisableToolButtons();
    Edit2->setText(QStringLiteral(" "));
    Edit3->setText(QStringLiteral(" "));
    // A new project starts with no theme: nothing is statistical, transparent or selected.
    ThemeIsStatistical.fill(0);
    Classification.TransparencyOn = 0;
    Navigation.QuerySelectionActive = 0;
    Edit8->clear();
    Edit9->clear();
}

// ---- Steps of other features that these commands run ------------------------------------------

// The transparency switch runs here once transparency is built.
void TForm1::RunSpeedButton21Click() {}
