// Attribute queries on the main window: the query tool that opens the query window, the search
// and its yellow drawing after every layer of the main map, the extent of the result, the zoom
// to it, and taking the selection away.

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/one_drawing.h"
#include "platform/long_work.h"
#include "platform/dialogs.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/model/query_report.h"
#include "viewer/model/query_search.h"
#include "viewer/model/theme_items.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/search_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

const QString kQueryTrackingRefusal =
    QStringLiteral("Esta função não é válida quando a conexão timer coletores estiver ativa");
const QString kSelectThemeMessage = QStringLiteral("Selecione um tema");
const QString kNotShapefileMessage = QStringLiteral("O tema selecionado não é arquivo shape");
const QString kQueryNotFoundMessage =
    QStringLiteral("Pesquisa não encontrada, confira a sintaxe da query");

}  // namespace

void TForm1::ConnectQueryCommands() {
    connect(SpeedButton10, &QAbstractButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton27, &QAbstractButton::clicked, this, [this] { SpeedButton27Click(); });
    connect(Retiraraseleoquery1, &QAction::triggered, this, [this] { Retiraraseleoquery1Click(); });
}

// ---- Opening --------------------------------------------------------------------------------

void TForm1::OpenDatabaseSearchPage(const QString& address) {
    if (windows_.Form20.Available()) {
        windows_.Form20->OpenSearchPage(address);
    }
}

void TForm1::SpeedButton10Click() {
    RemoteSource.WmsMode = 0;
    if (RemoteSource.CollectorTimerOn != 0) {
        platform::Messages().ShowMessage(kQueryTrackingRefusal);
        SpeedButton10->SetDown(false);  // the tool did not start
        return;
    }
    const int source = RemoteSources().BuiltInSourceChoice();
    if (source != -1) {
        if (source == 0) {
            OpenDatabaseSearchPage(
                viewer::SearchPageAddress(remote::MapServerHost(), Map1->FullExtent()));
        }
        return;
    }
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    const int selected = SelectedThemeIndex();
    const int position = std::max(selected, 0);
    if (CheckListBox1->count() > 0) {
        Edit9->setText(CheckListBox1->item(position)->text());
        queryThemePath_ = Themes().At(position).path;
    }
    if (selected < 0) {
        platform::Messages().ShowMessage(kSelectThemeMessage);
        SpeedButton10->SetDown(false);
        return;
    }
    if (!viewer::IsShapefileThemeItem(queryThemePath_)) {
        platform::Messages().ShowMessage(kNotShapefileMessage);
        if (windows_.Form5.Made()) {
            windows_.Form5->ClearLists();
        }
        SpeedButton10->SetDown(false);
        return;
    }
    if (!windows_.Form5.Available()) {
        return;
    }
    if (Navigation.MapLoaded == 1) {
        DisarmMapTip();
        if (const auto layer = QueryThemeLayer(position)) {
            windows_.Form5->PrepareForTheme(position, *layer);
        }
    }
    windows_.Form5->ShowForQuery();
}

void TForm1::ShowQueryWindowAgain() {
    if (windows_.Form5.Made()) {
        windows_.Form5->show();
        windows_.Form5->raise();
    }
}

// ---- What the query window asks -----------------------------------------------------------------

std::shared_ptr<mapcontrol::MapLayer> TForm1::QueryThemeLayer(int position) const {
    return std::dynamic_pointer_cast<mapcontrol::MapLayer>(Map1->Layers().Item(position));
}

std::optional<QStringList> TForm1::RunQuerySelection(const QString& expression) {
    Navigation.QuerySelectionActive = 1;
    Edit8->setText(expression);
    const std::optional<viewer::QuerySearchResult> found = SelectQueryMatches(expression);
    if (Navigation.QuerySelectionActive == 0) {
        return std::nullopt;  // the user stopped the search: the map stays as it was
    }
    {
        const mapcontrol::OneDrawing oneDrawing;
        Map1->Refresh();
        // The overview shows nothing of the selection; hidden, it has nothing to show again.
        if (Map2->isVisible()) {
            RefreshOverview();
        }
    }
    // Told once the map is drawn.
    if (found && found->count == 0 && SpeedButton10->Down()) {
        EndQuerySelection();
        Edit8->clear();
        platform::Messages().ShowMessage(kQueryNotFoundMessage);
    }
    if (!found) {
        return std::nullopt;
    }
    return found->reportLines;
}

QStringList TForm1::QueryResultExtent() const {
    QStringList lines;
    for (int i = 0; i < ListBox3->count(); ++i) {
        lines << ListBox3->item(i)->text();
    }
    return lines;
}

void TForm1::ZoomToQueryResult(const mapcontrol::Rectangle& extent) {
    Navigation.CurrentExtent = extent;
    Navigation.ExtentChanged = 1;
    Map1->SetExtent(Navigation.CurrentExtent);  // redraws, the overview following
    UpdateScale();  // the scale box and bar describe the zoomed extent, as after every zoom
}

void TForm1::EndQueryTool() {
    SpeedButton10->SetDown(false);
}

// ---- The search after every layer ---------------------------------------------------------------

std::shared_ptr<mapcontrol::MapLayer> TForm1::QuerySelectionLayer() const {
    if (!viewer::IsShapefileThemeItem(queryThemePath_)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<mapcontrol::MapLayer>(
        Map1->Layers().Item(ThemeBaseName(queryThemePath_)));
}

std::optional<viewer::QuerySearchResult> TForm1::SelectQueryMatches(const QString& expression) {
    ListBox3->clear();
    queryExtent_ = {};
    Map1->SetSelection(nullptr);
    std::optional<viewer::QuerySearchResult> found;
    if (const auto layer = QuerySelectionLayer()) {
        // The report box is left alone: the matches do not depend on the extent, so a zoom or
        // pan shows the same ones, and the user's report stays to be saved or printed.
        const bool withReport = windows_.Form5.Made() && windows_.Form5->ReportRequested();
        auto selection = std::make_shared<mapcontrol::Selection>();
        selection->layer = layer;
        selection->symbol = viewer::SelectionSymbol(layer->ShapeType());
        viewer::QuerySearchResult result;
        const platform::LongWorkEnd end = platform::RunLongWork(
            QStringLiteral("Pesquisa por query"), [&](platform::LongWorkControl& control) {
                control.SetText(mapcontrol::FileNameOf(layer->File()));
                result = viewer::SearchAndDrawSelection(
                    *layer, expression, withReport,
                    [&selection](const mapcontrol::Shape& shape, const mapcontrol::Symbol&) {
                        selection->shapes.push_back(shape);
                    });
            });
        if (end != platform::LongWorkEnd::Done) {
            EndQuerySelection();
            return std::nullopt;
        }
        Map1->SetSelection(std::move(selection));
        queryExtent_ = result.extent;
        Navigation.QueryExtentXMin = queryExtent_.XMin();
        Navigation.QueryExtentXMax = queryExtent_.XMax();
        Navigation.QueryExtentYMin = queryExtent_.YMin();
        Navigation.QueryExtentYMax = queryExtent_.YMax();
        found = std::move(result);
    }
    ListBox3->addItems(viewer::ResultExtentLines(queryExtent_));
    return found;
}

void TForm1::EndQuerySelection() {
    Navigation.QuerySelectionActive = 0;
    Map1->SetSelection(nullptr);
}

// ---- Taking the selection away ------------------------------------------------------------------

void TForm1::SpeedButton27Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    EndQuerySelection();
    Map1->Refresh();
    DisarmMapTip();
}

void TForm1::Retiraraseleoquery1Click() {
    SpeedButton27Click();
}
