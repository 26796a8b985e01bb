// The local identify of a map press: the features of a shapefile theme at the pressed point,
// or the cell of a TIF theme read from the converter's grid files; the identify window, the
// media names, the polygon's area and the record-page fields that follow from them. Also the
// main window's button of the outside web map viewer.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

#include "mapcontrol/error.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/shape_types.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/attribfrm/grid_cell_index.h"
#include "viewer/attribfrm/identify_records.h"
#include "viewer/attribfrm/identify_result.h"
#include "viewer/attribfrm/identify_window.h"
#include "viewer/attribfrm/raster_identify.h"
#include "viewer/dialogs/area_window.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/model/theme_items.h"
#include "viewer/model/theme_layer.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/record_pages.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

// The index of the last cell file pressed on, kept between presses while the file is unchanged.
viewer::GridCellFiles& CellFiles() {
    static viewer::GridCellFiles files;
    return files;
}

const QString kNotInDatabaseMessage =
    QStringLiteral("Este mapa ainda não se encontra na base de dados do VARENTA");

bool IdentifyWindowsExist(const MainWindowPeers& windows) {
    return windows.Form2.Available() && windows.Form12.Available() && windows.Form15.Available();
}

mapcontrol::Recordset SearchAtPress(TForm1& f, const mapcontrol::MapLayer& layer) {
    const mapcontrol::Point p{f.Navigation.ClickMapX, f.Navigation.ClickMapY};
    const int type = layer.ShapeType();
    if (type == mapcontrol::kPolygonShape) {
        f.Identify.FeatureShapeType = type;
        return layer.SearchShape(p, 12, QString());
    }
    // Multipoint themes are searched as point themes; they have no record pages.
    if (type == mapcontrol::kPointShape || type == mapcontrol::kLineShape ||
        type == mapcontrol::kMultiPointShape) {
        f.Identify.FeatureShapeType = type;
        return layer.SearchByDistance(p, viewer::SearchTolerance(f.Map1->Extent()), QString());
    }
    return {};
}

// The layer of a shapefile theme, named after its file name. The theme list and the map are
// kept in step, so a missing layer is a fault of the program, for the top-level handler.
std::shared_ptr<mapcontrol::MapLayer> IdentifiedLayer(mapcontrol::Map& map, const QString& path) {
    auto layer = ThemeLayer(map.Layers(), path);
    if (!layer) {
        const QString layerName = ThemeBaseName(path);
        throw mapcontrol::MapControlError(
            QStringLiteral("Camada não encontrada: %1").arg(layerName));
    }
    return layer;
}

// The cells of an identify list from a ";" list; the last used cell, -1 for none.
int FillIdentifyList(const QStringList& names,
                     std::array<QString, IdentifyState::kIdentifyListCells>& cells) {
    int last = -1;
    for (const QString& name : names) {
        cells[static_cast<size_t>(++last)] = name;
    }
    return last;
}

}  // namespace

void TForm1::ConnectIdentifyCommands() {
    connect(arcgisserver, &QAbstractButton::clicked, this, [this] { arcgisserverClick(); });
}

void TForm1::arcgisserverClick() {
    if (windows_.Form17.Available()) {
        windows_.Form17->OpenWebViewer();
    }
}

void TForm1::FlashShape(const mapcontrol::Shape& shape) {
    Map1->FlashShape(shape, 1);
}

void TForm1::ReturnFromIdentify() {
    if (RemoteSource.CollectorTimerOn == 1) {
        SpeedButton6->SetDown(false);
        RemoteSources().ResumeCollectorTimer();
    }
}

QString TForm1::MediaThemePath() const {
    if (Themes().Empty()) {
        return {};
    }
    return Themes().At(std::max(0, SelectedThemeIndex())).path;
}

QRect TForm1::MapAreaOnScreen() const {
    return {MapArea->mapToGlobal(QPoint(0, 0)), MapArea->size()};
}

QRect TForm1::WindowFrameOnScreen() const {
    return frameGeometry();
}

void TForm1::ClearMediaFieldNames() {
    Identify.FilmField.clear();
    Identify.PhotoField.clear();
    Identify.DocumentField.clear();
}

void TForm1::CloseRecordPageWindow() {
    if (windows_.Form16.Made()) {  // a window never made has nothing to close
        windows_.Form16->close();
    }
}

void TForm1::ClearIdentifyResults() {
    Identify.DatabaseInfoFound = 0;
    Identify.IdentifyList1.fill(QString());
    Identify.IdentifyList2.fill(QString());
    Identify.PhotoLast = -1;
    Identify.FilmLast = -1;
    if (windows_.Form12.Made()) {  // a window never made holds no media
        windows_.Form12->ClearIdentifiedMedia();
    }
}

void TForm1::IdentifyRasterCell(int themeIndex) {
    if (!windows_.Form2.Available()) {
        return;
    }
    const QString imagePath = Themes().At(themeIndex).path;
    const viewer::GridFileNames files = viewer::GridFileNamesOf(imagePath);
    if (windows_.Form2.Made()) {
        windows_.Form2->close();
    }
    // Before the converter has written its two files no cell can be told: the user is told which
    // file is missing, instead of a press that seems to do nothing.
    const QString missing = viewer::MissingGridFilesMessage(
        imagePath, files, platform::FileExists(files.descriptionFile),
        platform::FileExists(files.cellFile));
    if (!missing.isEmpty()) {
        platform::Messages().ShowMessage(missing);
        return;
    }
    // Without a usable description no cell can be told: nothing is shown.
    const auto grid = viewer::ParseGridDescription(platform::ReadTextLines(files.descriptionFile));
    if (!grid) {
        return;
    }
    // A press far outside the grid names no cell: nothing is shown.
    const std::optional<viewer::GridCell> cell =
        viewer::CellAt(*grid, {Navigation.ClickMapX, Navigation.ClickMapY});
    if (!cell) {
        return;
    }
    const auto value =
        CellFiles().FindCellValue(files.cellFile, *cell, {grid->rows, grid->columns});
    if (value) {
        windows_.Form2->ShowRasterCell(viewer::CellPositionLines(*cell), viewer::CellValueLine(*value));
    }
}

void TForm1::IdentifyShapefileTheme(int themeIndex) {
    if (!IdentifyWindowsExist(windows_)) {
        return;
    }
    const auto layer = IdentifiedLayer(*Map1, Themes().At(themeIndex).path);
    const bool recordPagesOn = CheckBox1->isChecked();
    mapcontrol::Recordset records = SearchAtPress(*this, *layer);
    const viewer::IdentifyResult result = viewer::IdentifyRecords(
        records, Identify.FeatureShapeType, recordPagesOn, viewer::RecordPageFieldsOf(Identify));
    TakeIdentifyResult(result);
    if (!result.shapes.empty()) {
        Map1->FlashShape(result.shapes.front(), 1);
    }
    if (result.area) {
        Identify.IdentifiedArea = *result.area;
        if (windows_.Form15.Made()) {
            windows_.Form15->ShowArea(*result.area);
        }
    }
    // The media window keeps the names its buttons open; a record that names none leaves it as it
    // was, so it need not exist for that.
    if (result.photos.named || result.films.named || !result.documentField.isEmpty()) {
        windows_.Form12->ShowIdentifiedMedia(result);
    }
    // A press that finds nothing leaves the window closed: one never made need not be made.
    if (result.Found() || windows_.Form2.Made()) {
        windows_.Form2->ShowIdentifyResult(result, recordPagesOn);
    }
}

void TForm1::TakeIdentifyResult(const viewer::IdentifyResult& result) {
    Identify.IdentifiedShapes = result.shapes;
    if (result.area) {
        Identify.AreaAvailable = 1;
    }
    if (result.databaseInfoFound) {
        Identify.DatabaseInfoFound = 1;
    }
    viewer::SetRecordPageFields(Identify, result.recordPage);
    Identify.PhotoField = result.photos.field;
    Identify.FilmField = result.films.field;
    Identify.DocumentField = result.documentField;
    if (!result.photos.cells.isEmpty()) {
        Identify.PhotoLast = FillIdentifyList(result.photos.cells, Identify.IdentifyList1);
    }
    if (!result.films.cells.isEmpty()) {
        Identify.FilmLast = FillIdentifyList(result.films.cells, Identify.IdentifyList2);
    }
}

void TForm1::RunRecordPageStep() {
    if (windows_.Form2.Made()) {  // a window never made offers nothing to take back
        windows_.Form2->OfferRecordPageSearch(false);
    }
    if (Identify.DatabaseInfoFound != 1 || !windows_.Form2.Available()) {
        return;
    }
    Identify.DatabaseInfoFound = 0;
    const auto records = Identify.IdentifiedShapes.size();
    if (records > 1) {
        windows_.Form2->OfferRecordPageSearch(true);
        return;
    }
    if (records != 1 || !windows_.Form16.Available()) {
        return;
    }
    // A single point opens its page too: its flag holds the longitude, never "S" or "N".
    const bool point =
        Identify.FeatureShapeType == mapcontrol::kPointShape &&
        !viewer::RecordPageAddress(viewer::RecordPageFieldsOf(Identify), Identify.VarentaHost)
             .isEmpty();
    if (Identify.FeatureEastOrFlag == QLatin1String("S") || point) {
        windows_.Form16->OpenRecordPage();
    } else if (Identify.FeatureEastOrFlag == QLatin1String("N")) {
        platform::Messages().ShowMessage(kNotInDatabaseMessage);
    }
}
