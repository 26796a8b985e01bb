// A press on the main map or on the picture that stands in for it: the zoom window, the pan,
// and the identify answers, with the tool state, the field-team timer and the research points
// kept consistent around every press. Also the identify tool's own button.

#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <optional>

#include "mapcontrol/map.h"
#include "platform/cursor_guard.h"
#include "platform/dialogs.h"
#include "platform/error_handler.h"
#include "viewer/model/navigation_extent.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

constexpr int kLeftButton = 1;

// With field-team tracking connected, a press ends by starting the tracking timer again and
// releasing the zoom-window and identify tools, whatever happened during the press.
class CollectorPressEnd final {
  public:
    explicit CollectorPressEnd(TForm1& form) : form_(form) {}
    // A destructor must not throw: a failing restart is shown and the tools still come up.
    ~CollectorPressEnd() {
        if (form_.RemoteSource.CollectorTimerOn != 1) {
            return;
        }
        try {
            form_.RemoteSources().ResumeCollectorTimer();
        } catch (const std::exception& error) {
            platform::ReportError(error);
        }
        form_.SpeedButton7->SetDown(false);
        form_.SpeedButton6->SetDown(false);
    }
    CollectorPressEnd(const CollectorPressEnd&) = delete;
    CollectorPressEnd& operator=(const CollectorPressEnd&) = delete;

  private:
    TForm1& form_;
};

void ZoomWindowPress(TForm1& f, const mapcontrol::Rectangle& extentBefore) {
    const mapcontrol::Rectangle r = f.Map1->TrackRectangle();
    // A click without a drag, or a rubber band on a hidden map, gives no area: nothing changes.
    if (!viewer::HasArea(r)) {
        return;
    }
    f.Navigation.CurrentExtent = r;
    f.Map1->SetExtent(f.Navigation.CurrentExtent);
    f.Navigation.ExtentChanged = 1;
    f.Map1->Refresh();
    f.Map1->SetMousePointer(mapcontrol::Map::ZoomPointer);
    f.UpdateScale();
    f.WriteCornerBoxes();
    if (f.RemoteSource.WmsMode == 1) {
        f.RemoteSources().RefreshWmsPicture();
    }
    const int source = f.RemoteSources().BuiltInSourceChoice();
    if (source >= 0 && source <= 5) {
        f.RemoteSources().RefreshZoomWindowSource(source, extentBefore);
    }
    f.ShowCoordinateWindowAfterZoom();
    if (f.Modes.ScaleBarVisible == 1) {
        f.UpdateScaleBar();
    }
}

void PanPress(TForm1& f) {
    f.Map1->Pan();
    f.Map1->SetMousePointer(mapcontrol::Map::PanPointer);
    f.Navigation.CurrentExtent = f.Map1->Extent();
    f.Navigation.ExtentChanged = 1;
    // The map drew itself at the end of the drag, before the flag was set: the overview
    // follows here instead of after that drawing.
    f.FollowExtentOnOverview();
    f.WriteCornerBoxes();
    f.ShowCoordinateWindowAfterZoom();
    // A panned imagery view is no longer the picture that was fetched: the live map returns.
    if (f.RemoteSources().BuiltInSourceChoice() == 1 && f.RemoteSource.MemoryBlendMode == 0) {
        f.Image1->hide();
        f.Map1->show();
    }
}

// The selected theme answers (the first one when none is selected); an empty list has nothing
// to answer with.
void LocalIdentify(TForm1& f) {
    if (f.CheckListBox1->count() == 0) {
        return;
    }
    const int index = std::max(0, f.SelectedThemeIndex());
    const QString entry = f.Themes().At(index).path;
    if (viewer::IsTifThemeEntry(entry)) {
        f.IdentifyRasterCell(index);
    }
    if (viewer::IsShapefileThemeEntry(entry)) {
        f.IdentifyShapefileTheme(index);
    }
}

}  // namespace

void TForm1::map1MouseDown(int button, int, int x, int y) {
    ClearMediaFieldNames();
    if (RemoteSources().BuiltInSourceChoice() != -1 && SpeedButton7->Down()) {
        RemoteSources().SwitchPictureAndMap();
    }
    if (RemoteSource.WmsMode == 1 && SpeedButton7->Down()) {
        RemoteSources().SwitchPictureAndMap();
    }
    {
        const CollectorPressEnd collectorEnd(*this);
        std::optional<platform::BusyCursor> busy;
        if (SpeedButton5->Down() || SpeedButton7->Down()) {
            busy.emplace();
        }
        const mapcontrol::Point p = Map1->ToMapPoint(x, y);
        Navigation.ClickMapX = p.x;
        Navigation.ClickMapY = p.y;
        Navigation.ClickPixelX = x;
        Navigation.ClickPixelY = y;
        const mapcontrol::Rectangle extentBefore = Map1->Extent();

        CloseRecordPageWindow();
        Identify.AreaAvailable = 0;
        ClearIdentifyResults();
        SpeedButton10->SetDown(false);
        SpeedButton9->SetDown(false);
        if (Modes.MoveThemeMode == 1) {
            EndMoveThemeMode();
        }
        if (!SpeedButton19->Down()) {
            Map1ShowHint = false;
            Timer1->stop();
            Modes.FeatureTipArmed = 0;
        }

        // Each branch is tested on its own; more than one may run for one press.
        const bool left = button == kLeftButton;
        if (left && SpeedButton7->Down() && Modes.DistanceMeasuring == 0) {
            ZoomWindowPress(*this, extentBefore);
        }
        if (left && SpeedButton5->Down()) {
            PanPress(*this);
        }
        const bool identify = left && SpeedButton6->Down();
        if (identify && RemoteSource.WmsMode == 1) {
            RemoteSources().RequestWmsFeatureInfo();
        }
        if (identify && RemoteSources().BuiltInSourceChoice() == 2 && RemoteSource.WmsMode == 0) {
            RemoteSources().RequestBedrockFeatureInfo();
        }
        if (RemoteSource.IndexLookupMode == 1) {
            RemoteSources().LookUpIndexSheet();
        }
        if (identify && RemoteSources().BuiltInSourceChoice() == 0 && RemoteSource.WmsMode == 0) {
            RemoteSources().RequestMapGeneratorIdentify();
        }
        const int source = RemoteSources().BuiltInSourceChoice();
        if (identify && source != 0 && source != 2 &&
            (RemoteSource.WmsMode == 0 || RemoteSources().WmsIdentifyChoice() == 1)) {
            LocalIdentify(*this);
        }
        if (CheckBox1->isChecked()) {
            RunRecordPageStep();
        }
    }
    if (RemoteSource.ResearchPointsMode == 1) {
        RemoteSources().RefreshResearchPoints();
    }
}

void TForm1::SpeedButton6Click() {
    Image1->setCursor(Qt::WhatsThisCursor);
    if (RemoteSource.IndexLookupMode == 1) {
        return;  // the next press looks up the index sheet
    }
    if (RemoteSource.WmsRefreshPending == 1 && RemoteSource.WmsMode == 1) {
        RemoteSource.WmsFullExtentPending = 1;
        RemoteSource.WmsRefreshPending = 0;
        SpeedButton4Click();
    }
    if (RemoteSource.CollectorTimerOn == 1) {
        RemoteSources().PauseCollectorTimer();  // the press on the map starts it again
    }
    FinishDistanceMeasure();
    if (RemoteSources().BuiltInSourceChoice() != 1) {
        return;
    }
    // Over the imagery picture only a shapefile theme can answer.
    auto refuse = [this](const QString& message) {
        platform::Messages().ShowMessage(message);
        SpeedButton6->SetDown(false);
    };
    if (CheckListBox1->count() == 0) {
        refuse(QStringLiteral("Não existe mapa geológico exibido, apenas imagem"));
        return;
    }
    const int index = SelectedThemeIndex();
    if (index < 0) {
        refuse(QStringLiteral("Selecione um tema"));
        return;
    }
    if (!viewer::IsShapefileThemeEntry(Themes().At(index).path)) {
        refuse(QStringLiteral("O tema selecionado não é arquivo shape"));
        return;
    }
    Map1->SetMousePointer(mapcontrol::Map::IdentifyPointer);
    Modes.FeatureTipArmed = 0;
    SpeedButton19->SetDown(false);
    Timer1->stop();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
}
