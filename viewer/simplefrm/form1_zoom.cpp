// Zoom in, zoom out and the full extent: the main map's extent in fixed steps, the shared
// navigation state that follows it, and the remote pictures fetched for the new extent.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "mapcontrol/map.h"
#include "platform/cursor_guard.h"
#include "platform/error_handler.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/main_menu.h"
#include "viewer/panel.h"
#include "viewer/radio_group.h"
#include "viewer/remote/remote_refresh.h"
#include "viewer/simplefrm/degree_boxes.h"
#include "viewer/simplefrm/navigation_extent.h"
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
        if (form_.CollectorTimerOn == 1) {
            remote::PauseCollectorTimer();
        }
    }
    // A destructor must not throw: a failing restart is shown and the way out goes on.
    ~CollectorTimerPause() {
        try {
            if (form_.CollectorTimerOn == 1) {
                remote::ResumeCollectorTimer();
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

void PutCornerBoxes(QLineEdit* degrees, QLineEdit* minutes, QLineEdit* seconds, double value) {
    const viewer::DegreeBoxes boxes = viewer::DegreeBoxesOf(value);
    degrees->setText(boxes.degrees);
    minutes->setText(boxes.minutes);
    seconds->setText(boxes.seconds);
}

// Zoom in and zoom out share every step but the factors and a few flags.
void RunZoom(TForm1& f, ZoomDirection direction) {
    {
        const platform::BusyCursor busy;
        const CollectorTimerPause pause(f);
        f.FinishDistanceMeasure();
        const mapcontrol::Rectangle extentBefore = f.Map1->Extent();
        const int source = remote::BuiltInSourceChoice();
        // Choosing a built-in source counts as something on the map for zoom in; the mineral
        // interest source (5) does not.
        if (direction == ZoomDirection::In && source >= 0 && source <= 4) {
            f.MapLoaded = 1;
        }
        if (f.MoveThemeMode == 1) {
            f.SpeedButton32Click();
        }
        if (f.MapLoaded == 1) {
            const std::vector<double> factors = viewer::ZoomFactors(direction, f.WmsMode == 1);
            mapcontrol::Rectangle r = f.Map1->Extent();
            r.ScaleRectangle(factors.front());
            f.Map1->SetExtent(r);
            f.CurrentExtent = r;
            if (direction == ZoomDirection::Out) {
                for (size_t i = 1; i < factors.size(); ++i) {
                    r.ScaleRectangle(factors[i]);
                }
                if (f.WmsFullExtentPending == 1) {
                    f.WmsFullExtentPending = 0;
                }
                f.Map1->SetExtent(r);
                f.CurrentExtent = r;
                f.Map1->SetMousePointer(mapcontrol::Map::ZoomPointer);
            }
            f.ExtentChanged = 1;
            f.SpeedButton12Click();
            f.RefreshOverview();
            f.SpeedButton12Click();
            // The map fits what it was given to its shape; the corners follow what it shows.
            f.CurrentExtent = f.Map1->Extent();
            f.ExtentChanged = 1;
            f.WriteCornerBoxes();
            f.ShowCoordinateWindowAfterZoom();
            if (f.ScaleBarVisible == 1) {
                f.UpdateScaleBar();
            }
            if (f.WmsMode == 1) {
                remote::RefreshWmsPicture(f);
            }
            const int chosen = remote::BuiltInSourceChoice();
            if (IsBuiltInPictureSource(chosen)) {
                remote::RefreshSourcePicture(f, chosen, extentBefore);
            }
        }
        // The map groups' picture is fetched for whatever extent the map has, zoomed or not.
        if (remote::BuiltInSourceChoice() == 0) {
            remote::RefreshSourcePicture(f, 0, extentBefore);
        }
    }
    if (f.ResearchPointsMode == 1) {
        remote::RefreshResearchPoints(f);
    }
}

}  // namespace

void TForm1::SpeedButton2Click() {
    RunZoom(*this, ZoomDirection::In);
}

void TForm1::SpeedButton4Click() {
    RunZoom(*this, ZoomDirection::Out);
}

void TForm1::SpeedButton1Click() {
    PictureMode = 0;
    Panel3->hide();

    SpeedButton10->setEnabled(true);
    M1->setEnabled(true);
    // Pesq, Temas, Zoom_coord, Distâncias, Zoom, Reclassificar, Legenda, Mensagens, Texto.
    for (int position : {4, 1, 11, 7, 3, 5, 6, 9, 10}) {
        if (QAction* entry = MainMenu1->Items(position)) {
            entry->setEnabled(true);
        }
    }
    remote::EnableBuiltInSourceConnect();
    remote::DisableOpacityControl();
    for (QWidget* control : std::initializer_list<QWidget*>{
             SpeedButton2, SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton6, SpeedButton10,
             SpeedButton27, SpeedButton19, SpeedButton3, SpeedButton18, SpeedButton9, SpeedButton21,
             SpeedButton14, SpeedButton17, SpeedButton25, SpeedButton34, CheckListBox1}) {
        control->setEnabled(true);
    }

    FinishDistanceMeasure();
    SpeedButton32Click();
    remote::StopConnectionAnimation(false);
    MemoryBlendMode = 0;

    MapTools->ReleaseAll();
    FeatureTipArmed = 0;
    Timer1->stop();

    ExtentChanged = 0;
    CurrentExtent = Map1->FullExtent();
    Map1->SetExtent(CurrentExtent);
    Map2->SetExtent(CurrentExtent);
    Map1->Refresh();
    RefreshOverview();

    SpeedButton12Click();
    if (ScaleBarVisible == 1) {
        UpdateScaleBar();
    }
    WriteCornerBoxes();
    ShowCoordinateWindowAfterZoom();

    if (remote::BuiltInSourceChoice() != -1) {
        remote::ClickBuiltInSourceConnect(*this);
    }
    if (WmsMode == 1) {
        if (const auto box = remote::WmsWindowBoxTexts()) {
            CurrentExtent = viewer::BoxOfTexts(box->left, box->right, box->top, box->bottom);
            Map1->SetExtent(CurrentExtent);
            Map1->Refresh();
        }
        // The zoom out enlarges the WMS box by 1.44 and fetches its picture.
        WmsFullExtentPending = 1;
        SpeedButton4Click();
    }
    if (ResearchPointsMode == 1) {
        remote::RefreshResearchPoints(*this);
    }
}

void TForm1::WriteCornerBoxes() {
    if (!Form14) {
        return;  // made after the main window; nothing to fill before it exists
    }
    PutCornerBoxes(Form14->Edit1, Form14->Edit2, Form14->Edit3, CurrentExtent.top);
    PutCornerBoxes(Form14->Edit7, Form14->Edit8, Form14->Edit9, CurrentExtent.left);
    PutCornerBoxes(Form14->Edit10, Form14->Edit11, Form14->Edit12, CurrentExtent.right);
    PutCornerBoxes(Form14->Edit4, Form14->Edit13, Form14->Edit14, CurrentExtent.bottom);
}

void TForm1::ShowCoordinateWindowAfterZoom() {
    if (Form14 && Form14->RadioGroup1->ItemIndex() == 0) {
        Form14->show();
    }
}
