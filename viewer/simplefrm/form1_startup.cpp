// Start-up of the main window, its surface events and the tool-button switches.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/error_handler.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/list_extent_delegate.h"
#include "viewer/model/startup_config.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/tools/map_tool_set.h"
#include "viewer/speed_button.h"

namespace {

constexpr int kListHorizontalExtent = 1000;
constexpr int kOverviewAboveNavigation = 110;

void SetHorizontalExtent(QListWidget* list, int pixels) {
    if (auto* delegate = qobject_cast<ListExtentDelegate*>(list->itemDelegate())) {
        delegate->SetHorizontalExtent(pixels);
        list->doItemsLayout();
    }
}

}  // namespace

void TForm1::FormCreate() {
    RemoteSource.IndexMapShown = 0;
    RemoteSource.IndexLookupMode = 0;
    RemoteSource.ResearchPointsMode = 0;
    RemoteSource.WmsMode = 0;
    RemoteSource.WmsRefreshPending = 0;
    RemoteSource.CollectorTrackingOn = 0;
    RemoteSource.ResearchActive = 0;
    RemoteSource.ConnectionControlsHidden = 1;

    viewer::DeleteWorkingPictures();

    RemoteSource.MemoryBlendMode = 0;
    platform::DeleteFileIfExists(viewer::kObsoleteScratchDatabase);
    RemoteSource.PictureMode = 0;
    Identify.AreaAvailable = 0;

    // An unreadable conf.dat is reported like any failed read, and start-up goes on without
    // the host: the steps after this one prepare what the rest of the window relies on.
    try {
        if (const auto host = viewer::ReadVarentaHost()) {
            Identify.VarentaHost = *host;
            CheckBox1->setEnabled(true);
        }
    } catch (const platform::TextFileError& error) {
        platform::ReportError(error);
    }

    setWindowState(windowState() | Qt::WindowMaximized);
    CheckListBox1->clear();

    if (!viewer::PhysicalMemoryIsEnough(platform::InstalledPhysicalMemory())) {
        platform::Messages().ShowMessage(viewer::InsufficientMemoryMessage());
        // Nothing else is prepared on a machine that was refused: the program ends before its
        // message loop runs.
        ApplicationTerminate();
        return;
    }

    Modes.LabelEditArmed = 0;
    Modes.ScaleBarVisible = 0;
    Modes.ScaleBarDragging = 0;
    Classification.TransparencyOn = 0;

    Navigation.CurrentExtent = Map1->FullExtent();
    Modes.MoveThemeMode = 0;

    // The window itself shows no hint; controls keep their own.
    setToolTip(QString());

    Map1->SetExtent(Navigation.CurrentExtent);
    Navigation.ProjectedCoordinates = viewer::IsProjectedExtent(Navigation.CurrentExtent) ? 1 : 0;

    for (QListWidget* list : {ListBox1, CheckListBox1}) {
        SetHorizontalExtent(list, kListHorizontalExtent);
    }

    Modes.DistanceMeasuring = 0;
    Classification.LegendBitmapLast = 0;
    Navigation.ExtentChanged = 0;
    Navigation.MapLoaded = 0;

    Edit2->hide();
    Edit3->hide();
    Modes.CoordinateDisplayOn = 0;

    Classification.RampStartColor = QColor(255, 255, 128);
    Classification.RampEndColor = QColor(255, 128, 0);

    Navigation.ExtentBoxSymbol = mapcontrol::CreateSymbol();
    Navigation.ExtentBoxSymbol->SetSymbolType(mapcontrol::Symbol::Fill);
    Navigation.ExtentBoxSymbol->SetStyle(7);
    Navigation.ExtentBoxSymbol->SetColor(65535);
    Navigation.ExtentBoxSymbol->SetSize(1);

    Navigation.DataDrive = QChar('C');
    LoadStartupProject();
}

void TForm1::FormShow() {
    for (SpeedButton* b : {BARRA, BOTAO2, SpeedButton37, SpeedButton42, SpeedButton16,
                           SpeedButton15, SpeedButton33, BOTAO3}) {
        b->setEnabled(true);
    }
    SpeedButton37->show();
    BOTAO3->show();
    BuildLegend();
}

void TForm1::FormResize() {
    if (!Map1 || !Image1 || !Map2 || !RadioGroup1) {
        return;  // resize events that arrive while the controls are still being made
    }
    Map1->setGeometry(Image1->geometry());
    const QPoint navigation = RadioGroup1->mapTo(ClientArea, QPoint(0, 0));
    const int left = navigation.x() + (RadioGroup1->width() - Map2->width()) / 2;
    Map2->move(left, navigation.y() - kOverviewAboveNavigation);
}

void TForm1::FormMouseDown(int, int, int, int) {
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
}

void TForm1::FormClick() {
    Tools().Current().Release();
}

bool TForm1::FormDragOver(int x, int y) {
    Panel2->move(x, y);
    return true;
}

void TForm1::FormMouseMove(int, int x, int y) {
    if (SpeedButton19->Down()) {
        DisarmMapTip();
    }
    Edit5->hide();
    if (Modes.ScaleBarDragging == 1) {
        Panel2->move(x, y);
    }
}

// The tool buttons keep the enabled states they were given; after a theme is added only the
// choice between identify and help is made.
void TForm1::EnableToolButtons() {
    const mapcontrol::Layers& layers = Map1->Layers();
    for (int i = 0; i < layers.Count(); ++i) {
        if (layers.Item(i)->LayerType() == mapcontrol::Layer::VectorLayer) {
            SpeedButton6->setEnabled(true);
            return;
        }
    }
    SpeedButton16->setEnabled(true);
}
