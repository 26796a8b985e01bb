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
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/attribfrm/identify_window.h"
#include "viewer/dialogs/area_window.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/record_pages.h"
#include "viewer/simplefrm/grid_cell_index.h"
#include "viewer/simplefrm/identify_fields.h"
#include "viewer/simplefrm/identify_records.h"
#include "viewer/simplefrm/raster_identify.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/theme_items.h"
#include "viewer/speed_button.h"

namespace {

// The index of the last cell file pressed on, kept between presses while the file is unchanged.
viewer::GridCellFiles& CellFiles() {
    static viewer::GridCellFiles files;
    return files;
}

const QString kNotInDatabaseMessage =
    QStringLiteral("Este mapa ainda não se encontra na base de dados do VARENTA");

bool IdentifyWindowsExist() {
    return Form2 != nullptr && Form12 != nullptr && Form15 != nullptr;
}

// The names of a ";" list go into the identify list's cells (as many as it has) and all of
// them into the media viewer's list.
int FillMediaList(const QStringList& names,
                  std::array<QString, IdentifyState::kIdentifyListCells>& cells,
                  QListWidget* list) {
    int last = -1;
    for (const QString& name : names) {
        if (last + 1 < IdentifyState::kIdentifyListCells) {
            cells[static_cast<size_t>(++last)] = name;
        }
    }
    list->addItems(names);
    return last;
}

mapcontrol::Recordset SearchAtPress(TForm1& f, const mapcontrol::MapLayer& layer) {
    const mapcontrol::Point p{f.Navigation.ClickMapX, f.Navigation.ClickMapY};
    const int type = layer.ShapeType();
    if (type == viewer::kPolygonShape) {
        f.Identify.FeatureShapeType = type;
        return layer.SearchShape(p, 12, QString());
    }
    // Multipoint themes are searched as point themes; they have no record pages.
    if (type == viewer::kPointShape || type == viewer::kLineShape || type == 25) {
        f.Identify.FeatureShapeType = type;
        return layer.SearchByDistance(p, viewer::SearchTolerance(f.Map1->Extent()), QString());
    }
    return {};
}

// The layer of a shapefile theme entry, named after its file name.
std::shared_ptr<mapcontrol::MapLayer> ThemeLayer(mapcontrol::Map& map, const QString& entry) {
    const QString layerName = ThemeBaseName(ThemePathOfItem(entry));
    auto layer = std::dynamic_pointer_cast<mapcontrol::MapLayer>(map.Layers().Item(layerName));
    if (!layer) {
        throw mapcontrol::MapControlError(
            QStringLiteral("Camada não encontrada: %1").arg(layerName));
    }
    return layer;
}

// The area in squared map units, unconverted.
void ShowArea(const mapcontrol::Shape& polygon) {
    Form15->Label1->setText(QStringLiteral("AREA"));
    Form15->Edit1->setText(platform::Str(polygon.area(), 10, 4));
}

}  // namespace

void TForm1::ConnectIdentifyCommands() {
    connect(arcgisserver, &QAbstractButton::clicked, this, [this] { arcgisserverClick(); });
}

void TForm1::arcgisserverClick() {
    if (Form17 != nullptr) {
        Form17->WebBrowser1->Navigate(WebViewerAddress());
        Form17->show();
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

QString TForm1::MediaThemeItem() const {
    if (CheckListBox1->count() == 0) {
        return {};
    }
    return CheckListBox1->item(std::max(0, SelectedThemeIndex()))->text();
}

void TForm1::ClearMediaFieldNames() {
    Identify.FilmField.clear();
    Identify.PhotoField.clear();
    Identify.DocumentField.clear();
}

void TForm1::CloseRecordPageWindow() {
    if (Form16 != nullptr) {
        Form16->close();
    }
}

void TForm1::ClearIdentifyResults() {
    Identify.DatabaseInfoFound = 0;
    Identify.IdentifyList1.fill(QString());
    Identify.IdentifyList2.fill(QString());
    Identify.PhotoLast = -1;
    Identify.FilmLast = -1;
    if (Form12 != nullptr) {
        Form12->Edit1->clear();
        Form12->ListBox1->clear();
        Form12->ListBox2->clear();
    }
}

void TForm1::IdentifyRasterCell(int themeIndex) {
    if (Form2 == nullptr) {
        return;
    }
    const QString imagePath = ThemePathOfItem(CheckListBox1->item(themeIndex)->text());
    const viewer::GridFileNames files = viewer::GridFileNamesOf(imagePath);
    Form2->close();
    // Without a usable description no cell can be told: nothing is shown.
    if (!platform::FileExists(files.descriptionFile)) {
        return;
    }
    const auto grid = viewer::ParseGridDescription(platform::ReadTextLines(files.descriptionFile));
    if (!grid || !platform::FileExists(files.cellFile)) {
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
        Form2->ShowRasterCell(viewer::CellPositionLines(*cell), viewer::CellValueLine(*value));
    }
}

void TForm1::IdentifyShapefileTheme(int themeIndex) {
    if (!IdentifyWindowsExist()) {
        return;
    }
    const auto layer = ThemeLayer(*Map1, CheckListBox1->item(themeIndex)->text());
    const bool varentaOn = CheckBox1->isChecked();
    TForm2& window = *Form2;
    window.ListBox1->clear();
    window.ListBox2->clear();
    window.ListBox3->clear();
    window.ShowsRasterCell = false;

    mapcontrol::Recordset records = SearchAtPress(*this, *layer);
    records.MoveFirst();
    Identify.IdentifiedShapes.clear();
    if (records.Eof()) {
        window.ListBox1->addItem(viewer::kNothingFoundLine);
    }
    viewer::RecordPageFields fields = viewer::RecordPageFieldsOf(Identify);
    QStringList allLines;
    for (int n = 1; !records.Eof(); ++n, records.MoveNext()) {
        const mapcontrol::Shape shape = records.Fields().Item(QStringLiteral("Shape")).ShapeValue();
        Identify.IdentifiedShapes.push_back(shape);
        if (n == 1) {
            Map1->FlashShape(shape, 1);
        }
        if (n == 1 && Identify.FeatureShapeType == viewer::kPolygonShape) {
            ShowArea(shape);
            Identify.AreaAvailable = 1;
        }
        window.ListBox3->addItem(platform::IntToStr(n));
        // Kinds belong to one record: after several records none is left.
        fields.pointKind.clear();
        fields.polygonKind.clear();
        const mapcontrol::TableDesc table = records.TableDesc();
        for (int i = 0; i < table.FieldCount(); ++i) {
            const QString name = table.FieldName(i);
            const QString value = records.Fields().Item(i).ValueAsString();
            const QString line = viewer::RecordLine(name, value);
            if (n == 1) {
                if (!varentaOn) {
                    window.ListBox2->addItem(line);
                } else if (viewer::ReadDatabaseField(Identify.FeatureShapeType, name, value,
                                                     fields)) {
                    Identify.DatabaseInfoFound = 1;
                }
                TakeMediaField(name, value);
            }
            allLines << viewer::NumberedRecordLine(n, line);
        }
    }
    window.ListBox1->addItems(allLines);
    // A press that finds nothing has nothing to show: the window stays closed.
    if (!varentaOn) {
        window.setVisible(!Identify.IdentifiedShapes.empty());
    }
    viewer::SetRecordPageFields(Identify, fields);
    window.SpeedButton3->setVisible(!Identify.PhotoField.isEmpty());
    window.SpeedButton2->setVisible(!Identify.FilmField.isEmpty());
    window.SpeedButton6->setVisible(!Identify.DocumentField.isEmpty());
}

void TForm1::TakeMediaField(const QString& name, const QString& value) {
    if (value.isEmpty()) {
        return;
    }
    switch (viewer::MediaKindOfField(name)) {
        case viewer::MediaKind::Document:
            Identify.DocumentField = value;
            Form12->Edit3->setText(viewer::DocumentName(value));
            break;
        case viewer::MediaKind::Photo: {
            const viewer::MediaNames names = viewer::SplitMediaValue(value);
            Identify.PhotoField = names.field;
            Form12->Edit1->setText(names.first);
            if (!names.others.isEmpty()) {
                Identify.PhotoLast =
                    FillMediaList(names.others, Identify.IdentifyList1, Form12->ListBox1);
            }
            break;
        }
        case viewer::MediaKind::Film: {
            const viewer::MediaNames names = viewer::SplitMediaValue(value);
            Identify.FilmField = names.field;
            Form12->Edit2->setText(names.first);
            if (!names.others.isEmpty()) {
                Identify.FilmLast =
                    FillMediaList(names.others, Identify.IdentifyList2, Form12->ListBox2);
            }
            break;
        }
        case viewer::MediaKind::None:
            break;
    }
}

void TForm1::RunRecordPageStep() {
    if (Form2 == nullptr) {
        return;
    }
    Form2->varenta->hide();
    if (Identify.DatabaseInfoFound != 1) {
        return;
    }
    Identify.DatabaseInfoFound = 0;
    const int records = Form2->ListBox3->count();
    if (records > 1) {
        Form2->varenta->show();
        Form2->show();
        return;
    }
    if (records != 1 || Form16 == nullptr) {
        return;
    }
    // A single point opens its page too: its flag holds the longitude, never "S" or "N".
    const bool point =
        Identify.FeatureShapeType == viewer::kPointShape &&
        !viewer::RecordPageAddress(viewer::RecordPageFieldsOf(Identify), Identify.VarentaHost)
             .isEmpty();
    if (Identify.FeatureEastOrFlag == QLatin1String("S") || point) {
        Form16->OpenRecordPage();
    } else if (Identify.FeatureEastOrFlag == QLatin1String("N")) {
        platform::Messages().ShowMessage(kNotInDatabaseMessage);
    }
}
