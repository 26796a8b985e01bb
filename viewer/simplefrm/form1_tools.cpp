// The map tools of group 1, the overview map with the main map's extent outlined on it, and the
// navigation box that shows or hides the overview.

#include <QAction>
#include <QBoxLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "mapcontrol/symbol.h"
#include "platform/dialogs.h"
#include "viewer/model/navigation_extent.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

const QString kPanRefusedMessage =
    QStringLiteral("Esta função não é válida quando a conexão timer coletores esta ativa");

// A menu entry presses its tool (the others come up) and runs the tool's click; it never
// releases the tool.
void PressTool(SpeedButton* tool, void (TForm1::*click)(), TForm1& form) {
    tool->SetDown(true);
    (form.*click)();
}

// The theme list's tabs get the height that keeps them clear of the overview. The rows below
// the tabs then close up under them, and the room left over goes to a spacer above the
// navigation box, so that the box and the overview placed after it stay where they are.
void ApplyThemeListHeight(TForm1& form, int height) {
    auto* column = qobject_cast<QBoxLayout*>(form.LeftColumn->layout());
    if (column == nullptr) {
        return;
    }
    const int tabs = column->indexOf(form.PageControl1);
    const int box = column->indexOf(form.RadioGroup1);
    if (tabs < 0 || box < 0) {
        return;
    }
    const bool spacerInPlace =
        box > 0 && column->itemAt(box - 1)->spacerItem() != nullptr && box - 1 > tabs;
    if (!spacerInPlace) {
        column->insertStretch(box, 0);
    }
    form.PageControl1->setMaximumHeight(
        std::max(form.PageControl1->minimumSizeHint().height(), height));
    column->activate();
}

}  // namespace

void TForm1::ConnectNavigationCommands() {
    const std::pair<SpeedButton*, void (TForm1::*)()> buttons[] = {
        {SpeedButton5, &TForm1::SpeedButton5Click}, {SpeedButton7, &TForm1::SpeedButton7Click},
        {SpeedButton6, &TForm1::SpeedButton6Click}, {SpeedButton2, &TForm1::SpeedButton2Click},
        {SpeedButton4, &TForm1::SpeedButton4Click}, {SpeedButton1, &TForm1::SpeedButton1Click},
    };
    for (const auto& [button, click] : buttons) {
        connect(button, &QAbstractButton::clicked, this,
                [this, click = click] { (this->*click)(); });
    }
    const std::pair<QAction*, void (TForm1::*)()> entries[] = {
        {Zoom1, &TForm1::Zoom1Click},
        {Zoom2, &TForm1::Zoom2Click},
        {Zoomjanela1, &TForm1::Zoomjanela1Click},
        {Mapainteiro1, &TForm1::Mapainteiro1Click},
        {Mapainteiromantendocores1, &TForm1::Mapainteiromantendocores1Click},
        {Query1, &TForm1::Query1Click},
    };
    for (const auto& [entry, click] : entries) {
        connect(entry, &QAction::triggered, this, [this, click = click] { (this->*click)(); });
    }
    // The query, reclassify and tip tools' click actions belong to their own features, which
    // connect them to the buttons; their menu entries press the button and click it.
    for (const auto& [entry, tool] :
         {std::pair{Desativaseleo1, SpeedButton10}, std::pair{Cor1, SpeedButton9},
          std::pair{Mensagens1, SpeedButton19}}) {
        connect(entry, &QAction::triggered, this, [tool = tool] {
            tool->SetDown(true);
            emit tool->clicked(true);
        });
    }

    connect(Map1, &mapcontrol::Map::MouseDown, this,
            [this](int button, int shift, int x, int y) { map1MouseDown(button, shift, x, y); });
    RouteImage1ToMapMouseDown();
    connect(Map1, &mapcontrol::Map::AfterLayerDraw, this, [this] { FollowExtentOnOverview(); });
    connect(Map1, &mapcontrol::Map::ExtentChanged, this, [this] { KeepCurrentExtent(); });
    connect(Map2, &mapcontrol::Map::MouseDown, this,
            [this](int button, int shift, int x, int y) { Map2MouseDown(button, shift, x, y); });
    connect(Map2, &mapcontrol::Map::AfterLayerDraw, this,
            [this](int index) { Map2AfterLayerDraw(index); });
    connect(RadioGroup1, &RadioGroup::Clicked, this, [this] { RadioGroup1Click(); });
}

void TForm1::RouteImage1ToMapMouseDown() {
    Image1->OnMouseDown = [this](int button, int shift, int x, int y) {
        map1MouseDown(button, shift, x, y);
    };
}

void TForm1::SpeedButton7Click() {
    if (RemoteSource.CollectorTimerOn == 1) {
        RemoteSources().PauseCollectorTimer();  // the next press on the map starts it again
    }
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    if (Navigation.MapLoaded == 1) {
        if (Navigation.ExtentChanged == 1) {
            Navigation.ExtentChanged = 0;
        } else {
            MarkExtentChanged();
            DisarmMapTip();
        }
    }
}

void TForm1::SpeedButton5Click() {
    if (RemoteSource.CollectorTimerOn == 1) {
        platform::Messages().ShowMessage(kPanRefusedMessage);
        // The button comes up again, so that the next press is refused as well instead of
        // releasing a tool that never started.
        SpeedButton5->SetDown(false);
        return;
    }
    FinishDistanceMeasure();
    Map1->SetMousePointer(mapcontrol::Map::PanPointer);
    DisarmMapTip();
    if (RemoteSource.PictureMode == 1) {
        if (RemoteSource.WmsMode == 0) {
            // A built-in source's picture gives way to the live map; PictureMode stays.
            Map1->show();
            Image1->hide();
        }
        RemoteSources().StopConnectionAnimation(true);
    }
}

void TForm1::Zoom1Click() {
    SpeedButton2Click();
}

void TForm1::Zoom2Click() {
    SpeedButton4Click();
}

void TForm1::Zoomjanela1Click() {
    MarkExtentChanged();
    RefreshOverview();
    PressTool(SpeedButton7, &TForm1::SpeedButton7Click, *this);
}

void TForm1::Mapainteiro1Click() {
    PressTool(SpeedButton5, &TForm1::SpeedButton5Click, *this);
}

void TForm1::Mapainteiromantendocores1Click() {
    SpeedButton1Click();
}

void TForm1::Query1Click() {
    PressTool(SpeedButton6, &TForm1::SpeedButton6Click, *this);
}

// ---- Overview map ------------------------------------------------------------------------------

void TForm1::Map2MouseDown(int, int, int, int) {
    DisarmMapTip();
    const mapcontrol::Rectangle r = Map2->TrackRectangle();
    // A press without a drag has no area: the main map keeps its extent.
    if (!viewer::HasArea(r)) {
        return;
    }
    const mapcontrol::OneDrawing oneDrawing;
    Navigation.CurrentExtent = r;
    Map1->SetExtent(Navigation.CurrentExtent);
    Navigation.ExtentChanged = 1;
    RefreshOverview();
    UpdateScale();
    UpdateScaleBar();
}

void TForm1::Map2AfterLayerDraw(int index) {
    if (Navigation.ExtentChanged != 1) {
        return;
    }
    // The box is what the main map shows now; CurrentExtent may hold a box still to be put.
    if (Navigation.ExtentBoxSymbol) {
        Map2->DrawShape(Map1->Extent(), *Navigation.ExtentBoxSymbol);
    }
    if (index == 0) {
        Navigation.ExtentChanged = 0;
    }
}

void TForm1::KeepCurrentExtent() {
    if (Navigation.ExtentChanged == 1) {
        Navigation.CurrentExtent = Map1->Extent();
    }
}

void TForm1::RefreshOverview() {
    Map2->Refresh();
    if (Map2->Layers().Count() == 0) {
        Navigation.ExtentChanged = 0;
    }
}

void TForm1::FollowExtentOnOverview() {
    if (Navigation.ExtentChanged == 1) {
        RefreshOverview();
    }
}

void TForm1::RadioGroup1Click() {
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    const int choice = RadioGroup1->ItemIndex();
    if (choice != 0 && choice != 1) {
        return;
    }
    const bool visible = choice == 0;
    Map2->setVisible(visible);
    if (visible) {
        Map2->raise();
    }
    const int height = viewer::ThemeListHeight(visible, Map2->y(), Map2->width());
    ApplyThemeListHeight(*this, height);
}
