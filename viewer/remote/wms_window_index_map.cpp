// The WMS window's index map, picture button and "Vetor": the map generator's index of sheets
// blended with the live map, after which a press asks which WMS services cover the sheet under
// it; the coordinate zoom window with its georeferenced export; the geology features' WFS
// request in the external browser.

#include <QLineEdit>

#include <optional>

#include "mapcontrol/map.h"
#include "platform/cursor_guard.h"
#include "platform/dialogs.h"
#include "platform/download.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/wms_box.h"
#include "viewer/remote/wms_window.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/speed_button.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"
#include "viewer/up_down.h"

void TForm24::ConnectIndexMapHandlers() {
    ConnectClick(SpeedButton16, &TForm24::SpeedButton16Click);
    ConnectClick(SpeedButton10, &TForm24::SpeedButton10Click);
    ConnectClick(SpeedButton19, &TForm24::SpeedButton19Click);
}

void TForm24::PutIndexBoxOnMaps() {
    std::optional<mapcontrol::Rectangle> themes;
    if (context_->Themes.ThemeCount() > 0) {
        themes = context_->Map1.Extent();
    }
    const mapcontrol::Rectangle box = remote::IndexExtent(themes);
    // Without themes the edits keep the WMS box the user had.
    if (themes) {
        ShowBox(remote::WidenedBoxTexts(box));
    }
    ShowBoxOnMaps(box);
}

platform::DownloadResult TForm24::DownloadIndexMap() {
    const QString request =
        remote::IndexMapRequest(remote::MapServerHost(), context_->Image1.size());
    return platform::Download(request, remote::WorkingFile(remote::kRemoteReplyFile),
                              platform::ReplyKind::Picture);
}

void TForm24::SpeedButton16Click() {
    if (!context_) {
        return;
    }
    remote::RemoteSourceContext& c = *context_;
    RemoteSourceState& remote = c.RemoteSource;
    remote.IndexMapShown = 1;
    RadioGroup1->SetItemIndex(0);
    remote.IndexLookupMode = 1;
    remote.WmsRefreshPending = 1;
    remote.WmsMode = 1;
    remote.ResearchPointsMode = 1;
    c.Navigation.MapLoaded = 1;
    if (windows_.Form23.Made()) {
        windows_.Form23->StartAnimation();
    }
    c.SourceFetch.BeginSourceFetch();
    PutIndexBoxOnMaps();

    const platform::BusyCursor busy;
    // The tools of a picture; add theme and the zoom window go off once it is shown.
    c.SourceFetch.PrepareSourcePicture(remote::SourcePreparation::MapGroupPicture);
    sources_->EnableOpacityControl();
    c.Map1.Refresh();
    c.Navigation.CurrentExtent = c.Map1.Extent();
    sources_->EnableBuiltInSourceConnect();
    sources_->EnableSourceSwitch();

    if (remote::ComposeDownloadedPicture(*host_, remote::kIndexMap, DownloadIndexMap())) {
        if (c.Themes.ThemeCount() > 0) {
            up1->setEnabled(true);  // the themes lie over the index at half opacity
        }
    } else {
        // Back on the live map nothing may still act as if the index were shown.
        remote.IndexMapShown = 0;
        remote.IndexLookupMode = 0;
        remote.WmsMode = 0;
        remote.ResearchPointsMode = 0;
        remote.WmsRefreshPending = 0;
    }
    sources_->StopConnectionAnimation(true);
    c.SourceFetch.EndIndexMapFetch();
}

void TForm24::SpeedButton10Click() {
    if (windows_.Form14.Available()) {
        windows_.Form14->SpeedButton2->setEnabled(
            true);  // the WMS picture may be saved georeferenced
        windows_.Form14->show();
    }
}

void TForm24::SpeedButton19Click() {
    if (windows_.Form23.Available()) {
        windows_.Form23->OpenVectorFeatures();
    }
}
