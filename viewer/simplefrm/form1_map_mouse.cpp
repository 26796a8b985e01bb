// A press on the main map or on the picture that stands in for it: the steps every press runs
// around the press of the tool in use (tools/), with the tool state, the field-team timer and
// the research points kept consistent. Also the identify tool's own button and the identify
// answer of the selected theme.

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
#include "viewer/simplefrm/tools/map_tool_set.h"
#include "viewer/speed_button.h"

namespace {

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

}  // namespace

// The selected theme answers (the first one when none is selected); an empty list has nothing
// to answer with.
void TForm1::IdentifyAtPress() {
    if (CheckListBox1->count() == 0) {
        return;
    }
    const int index = std::max(0, SelectedThemeIndex());
    const QString entry = Themes().At(index).path;
    if (viewer::IsTifThemeEntry(entry)) {
        IdentifyRasterCell(index);
    }
    if (viewer::IsShapefileThemeEntry(entry)) {
        IdentifyShapefileTheme(index);
    }
}

void TForm1::map1MouseDown(int button, int, int x, int y) {
    ClearMediaFieldNames();
    Tools().Current().BeforePress();
    {
        const CollectorPressEnd collectorEnd(*this);
        std::optional<platform::BusyCursor> busy;
        if (Tools().Current().BusyDuringPress()) {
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
        // A tip left armed without its tool ends with the press.
        if (Navigation.CurrentTool != MapToolId::MapTips) {
            Tools().Tool(MapToolId::MapTips).Deactivate();
        }

        Tools().Current().Press({button, x, y, extentBefore});
        // The index sheet answers any press while the index map is shown, whatever the tool.
        if (RemoteSource.IndexLookupMode == 1) {
            RemoteSources().LookUpIndexSheet();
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
    DisarmMapTip();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
}
