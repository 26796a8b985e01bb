// The WMS window's picture: WMS mode on and off, the opacity control and the overlay mode. The
// refresh that fetches the checked layers of every service and blends them with the live map is
// the remote sources' (RemotePictures), which read the lists and the box of this window.

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/main_window_roles.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/opacity_reblend.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/research_points.h"
#include "viewer/remote/wms_box.h"
#include "viewer/remote/wms_window.h"
#include "viewer/speed_button.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"
#include "viewer/up_down.h"

namespace {

constexpr char kSearchPageFile[] = "parametro.txt";

}  // namespace

void TForm24::ConnectPictureHandlers() {
    ConnectClick(SpeedButton1, &TForm24::SpeedButton1Click);
    ConnectClick(SpeedButton4, &TForm24::SpeedButton4Click);
    ConnectClick(SpeedButton7, &TForm24::SpeedButton7Click);
    up1->OnChanging = [this](int positionBefore) { up1Changing(positionBefore); };
}

void TForm24::ShowForMainWindow() {
    RadioGroup2->SetItemIndex(0);
    // A window the user minimised comes back as it was.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// ---- WMS mode on and off -------------------------------------------------------------------

void TForm24::PutBoxOnMaps(bool widenToThemes) {
    mapcontrol::Rectangle box = BoxOfEdits();
    if (widenToThemes) {
        // Widened by the themes' own extent, not by the map's: that is the box put on the map
        // by the previous press, fitted to the window, and would widen the box on every press.
        const std::optional<mapcontrol::Rectangle> themes =
            remote::ThemesExtent(context_->Map1.Layers());
        const mapcontrol::Rectangle typed = box;
        if (themes && context_->Themes.ThemeCount() > 0) {
            box = remote::WidenedToHold(box, *themes);
        }
        box = remote::WithLatitudesOnEarth(box);
        const bool latitudesKept = box.top != typed.top || box.bottom != typed.bottom;
        if (context_->Themes.ThemeCount() > 0 || latitudesKept) {
            ShowBox(remote::WidenedBoxTexts(box));
        }
    }
    // Edits that hold no box (nothing scanned, nothing typed) leave the maps where they are.
    if (!remote::IsShowableBox(box)) {
        return;
    }
    ShowBoxOnMaps(box);
}

void TForm24::ShowBoxOnMaps(const mapcontrol::Rectangle& box) {
    remote::RemoteSourceContext& c = *context_;
    c.Navigation.CurrentExtent = box;
    c.Map1.SetExtent(box);
    c.Map1.SetFullExtent(box);
    c.Map1.SetExtent(c.Map1.FullExtent());
    c.Map1.Refresh();
    c.Map2.SetExtent(box);
    c.Map2.SetFullExtent(box);
    c.Map2.Refresh();
}

void TForm24::SpeedButton1Click() {
    ShowCheckedLayers();
}

void TForm24::ShowCheckedLayers() {
    const mapcontrol::OneDrawing oneDrawing;
    if (!context_) {
        return;
    }
    remote::RemoteSourceContext& c = *context_;
    RemoteSourceState& remote = c.RemoteSource;
    remote.IndexMapShown = 0;
    remote.IndexLookupMode = 0;
    remote.WmsRefreshPending = 1;
    remote.WmsMode = 1;
    remote.ResearchPointsMode = 1;
    c.Navigation.MapLoaded = 1;
    c.WmsMode.BeginWmsMode();
    if (windows_.Form23.Made()) {
        windows_.Form23->StartAnimation();
    }
    const bool fromEdits = RadioGroup1->ItemIndex() == 0;
    if (fromEdits) {
        PutBoxOnMaps(true);
    }
    // In WMS mode the zoom out widens the view and fetches the first picture.
    c.WmsMode.ZoomOut();
    c.WmsMode.TurnCoordinateDisplayOn();
    if (fromEdits && c.Themes.ThemeCount() > 0) {
        PutBoxOnMaps(false);
    }
    c.WmsMode.TurnCoordinateDisplayOn();
}

void TForm24::RemoveSearchResult() {
    const QString page = platform::ProgramFile(kSearchPageFile);
    if (!platform::FileExists(page)) {
        return;
    }
    // Only a plain name of a file in the program's own folder is deleted, whatever the page
    // says.
    const QString name = remote::ResearchFileNameFromPage(platform::ReadTextLines(page));
    if (remote::IsBareFileName(name)) {
        const QString points = platform::ProgramFile(name);
        if (QFileInfo(platform::ToNativePath(points)).isFile()) {
            platform::DeleteFileIfExists(points);
        }
    }
    platform::DeleteFileIfExists(page);
}

void TForm24::SpeedButton4Click() {
    Disconnect();
}

void TForm24::Disconnect() {
    const mapcontrol::OneDrawing oneDrawing;
    if (context_) {
        context_->RemoteSource.IndexMapShown = 0;
        context_->RemoteSource.IndexLookupMode = 0;
        context_->WmsMode.ReleaseIdentifyTool();
    }
    RemoveSearchResult();
    if (context_) {
        context_->RemoteSource.WmsMode = 0;
        context_->RemoteSource.ResearchPointsMode = 0;
    }
    CheckListBox1->clear();
    Edit6->clear();
    Edit7->clear();
    up1->setEnabled(false);
    if (context_) {
        context_->PictureView.ReturnFromWms();
    }
    // The local map is back in full: the window steps aside until "WMS" opens it again.
    hide();
}

// ---- Opacity and overlay mode --------------------------------------------------------------

void TForm24::up1Changing(int positionBefore) {
    if (!context_) {
        return;
    }
    const RemoteSourceState& remote = context_->RemoteSource;
    const int source = sources_->BuiltInSourceChoice();
    remote::ReblendOnPictureBox(
        *host_,
        remote::OpacityPicturesFor(remote.MemoryBlendMode == 1,
                                   remote.WmsMode == 1 || (source >= 0 && source <= 5)),
        positionBefore);
}

void TForm24::SpeedButton7Click() {
    if (windows_.Form25.Available()) {
        windows_.Form25->show();
        windows_.Form25->raise();
    }
}
