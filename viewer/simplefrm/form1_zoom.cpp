// Zoom in, zoom out and the full extent: the main map's extent in fixed steps, the shared
// navigation state that follows it, and the remote pictures fetched for the new extent.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/cursor_guard.h"
#include "platform/error_handler.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/main_menu.h"
#include "viewer/model/navigation_extent.h"
#include "viewer/panel.h"
#include "viewer/radio_group.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"

namespace {

using viewer::ZoomDirection;

// Pauses the field-team timer while a command runs, when tracking is connected, and starts it
// again on every way out, an error included, when tracking is still connected then.
class CollectorTimerPause final {
  public:
    explicit CollectorTimerPause(const TForm1& form) : form_(form) {
        if (form_.RemoteSource.CollectorTimerOn == 1) {
            form_.RemoteSources().PauseCollectorTimer();
        }
    }
    // A destructor must not throw: a failing restart is shown and the way out goes on.
    ~CollectorTimerPause() {
        try {
            if (form_.RemoteSource.CollectorTimerOn == 1) {
                form_.RemoteSources().ResumeCollectorTimer();
            }
        } catch (const std::exception& error) {
            platform::ReportError(error);
        }
    }
    CollectorTimerPause(const CollectorTimerPause&) = delete;
    CollectorTimerPause& operator=(const CollectorTimerPause&) = delete;

  private:
    const TForm1& form_;
};

bool IsBuiltInPictureSource(int source) {
    return source >= 1 && source <= 5;
}

// Zoom in and zoom out share every step but the factors and a few flags.
void RunZoom(TForm1& f, ZoomDirection direction) {
    {
        const platform::BusyCursor busy;
        const CollectorTimerPause pause(f);
        f.FinishDistanceMeasure();
        const mapcontrol::Rectangle extentBefore = f.Map1->Extent();
        const int source = f.RemoteSources().BuiltInSourceChoice();
        // Choosing a built-in source counts as something on the map for zoom in; the mineral
        // interest source (5) does not.
        if (direction == ZoomDirection::In && source >= 0 && source <= 4) {
            f.Navigation.MapLoaded = 1;
        }
        if (f.Modes.MoveThemeMode == 1) {
            f.EndMoveThemeMode();
        }
        if (f.Navigation.MapLoaded == 1) {
            const std::vector<double> factors =
                viewer::ZoomFactors(direction, f.RemoteSource.WmsMode == 1);
            mapcontrol::Rectangle r = f.Map1->Extent();
            r.ScaleRectangle(factors.front());
            f.Map1->SetExtent(r);
            f.Navigation.CurrentExtent = r;
            if (direction == ZoomDirection::Out) {
                for (size_t i = 1; i < factors.size(); ++i) {
                    r.ScaleRectangle(factors[i]);
                }
                f.Map1->SetExtent(r);
                f.Navigation.CurrentExtent = r;
                f.Map1->SetMousePointer(mapcontrol::Map::ZoomPointer);
            }
            f.Navigation.ExtentChanged = 1;
            f.UpdateScale();
            f.RefreshOverview();
            f.UpdateScale();
            // The map fits what it was given to its shape; the corners follow what it shows.
            f.Navigation.CurrentExtent = f.Map1->Extent();
            f.Navigation.ExtentChanged = 1;
            f.WriteCornerBoxes();
            f.ShowCoordinateWindowAfterZoom();
            if (f.Modes.ScaleBarVisible == 1) {
                f.UpdateScaleBar();
            }
            if (f.RemoteSource.WmsMode == 1) {
                f.RemoteSources().RefreshWmsPicture();
            }
            const int chosen = f.RemoteSources().BuiltInSourceChoice();
            if (IsBuiltInPictureSource(chosen)) {
                f.RemoteSources().RefreshSourcePicture(chosen, extentBefore);
            }
        }
        // The map groups' picture is fetched for whatever extent the map has, zoomed or not.
        if (f.RemoteSources().BuiltInSourceChoice() == 0) {
            f.RemoteSources().RefreshSourcePicture(0, extentBefore);
        }
    }
    if (f.RemoteSource.ResearchPointsMode == 1) {
        f.RemoteSources().RefreshResearchPoints();
    }
}

}  // namespace

void TForm1::SpeedButton2Click() {
    const mapcontrol::OneDrawing oneDrawing;
    RunZoom(*this, ZoomDirection::In);
}

void TForm1::SpeedButton4Click() {
    const mapcontrol::OneDrawing oneDrawing;
    RunZoom(*this, ZoomDirection::Out);
}

void TForm1::SpeedButton1Click() {
    const mapcontrol::OneDrawing oneDrawing;
    RemoteSource.PictureMode = 0;
    Panel3->hide();

    SpeedButton10->setEnabled(true);
    M1->setEnabled(true);
    // Pesq, Temas, Zoom_coord, Distâncias, Zoom, Reclassificar, Legenda, Mensagens, Texto.
    for (int position : {4, 1, 11, 7, 3, 5, 6, 9, 10}) {
        if (QAction* entry = MainMenu1->Items(position)) {
            entry->setEnabled(true);
        }
    }
    RemoteSources().EnableBuiltInSourceConnect();
    RemoteSources().DisableOpacityControl();
    for (QWidget* control : std::initializer_list<QWidget*>{
             SpeedButton2, SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton6, SpeedButton10,
             SpeedButton27, SpeedButton19, SpeedButton3, SpeedButton18, SpeedButton9, SpeedButton21,
             SpeedButton14, SpeedButton17, SpeedButton25, SpeedButton34, CheckListBox1}) {
        control->setEnabled(true);
    }

    FinishDistanceMeasure();
    EndMoveThemeMode();
    RemoteSources().StopConnectionAnimation(false);
    RemoteSource.MemoryBlendMode = 0;

    MapTools->ReleaseAll();
    DisarmMapTip();  // also a tip armed without its tool

    Navigation.ExtentChanged = 0;
    Navigation.CurrentExtent = Map1->FullExtent();
    Map1->SetExtent(Navigation.CurrentExtent);
    Map2->SetExtent(Navigation.CurrentExtent);
    Map1->Refresh();
    RefreshOverview();

    UpdateScale();
    if (Modes.ScaleBarVisible == 1) {
        UpdateScaleBar();
    }
    WriteCornerBoxes();
    ShowCoordinateWindowAfterZoom();

    if (RemoteSources().BuiltInSourceChoice() != -1) {
        RemoteSources().FetchBuiltInSourcePicture();
    }
    if (RemoteSource.WmsMode == 1) {
        if (const auto box = RemoteSources().WmsWindowBoxTexts()) {
            Navigation.CurrentExtent =
                viewer::BoxOfTexts(box->left, box->right, box->top, box->bottom);
            Map1->SetExtent(Navigation.CurrentExtent);
            Map1->Refresh();
        }
        // The zoom out enlarges the WMS box by 1.44 and fetches its picture.
        SpeedButton4Click();
    }
    if (RemoteSource.ResearchPointsMode == 1) {
        RemoteSources().RefreshResearchPoints();
    }
}

void TForm1::WriteCornerBoxes() {
    // A coordinate window not made yet fills its boxes from the map as it comes up.
    if (windows_.Form14.Made()) {
        windows_.Form14->ShowExtentCorners(Navigation.CurrentExtent);
    }
}

void TForm1::ShowCoordinateWindowAfterZoom() {
    // Only a window the user opened can have been asked to stay on the screen after a zoom.
    if (windows_.Form14.Made()) {
        windows_.Form14->ShowAfterZoom();
    }
}
