// The map generator's pictures of a map group: the whole map chosen in the map-group panel, its
// part after a zoom, and the legend that comes with it.

#include "mapcontrol/map.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "viewer/main_window_roles.h"
#include "viewer/model/map_group_selection.h"
#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/map_list.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/remote_pictures.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

namespace remote {

namespace {

constexpr char kLegendFile[] = "legenda.jpg";

}  // namespace

MapOptions RemotePictures::MapGroupOptions(const MapGroupSelection& selection) const {
    MapOptions options;
    options.otherMapsGroup = selection.otherMapsGroup;
    options.researchActive = context_.RemoteSource.ResearchActive == 1;
    options.researchFileName = context_.RemoteSource.ResearchFileName;
    options.drainage = selection.drainage;
    options.structural = selection.structural;
    options.roads = selection.roads;
    options.cities = selection.cities;
    return options;
}

void RemotePictures::FetchMapGroup() {
    context_.SourceFetch.PrepareSourcePicture(SourcePreparation::MapGroupPicture);
    display_.StartAnimation();
    context_.Map1.Refresh();
    context_.Navigation.CurrentExtent = context_.Map1.Extent();

    // The chosen map's line gives its name and its box, which becomes the whole map.
    const MapGroupSelection selection = context_.SourceFetch.MapGroupSelection();
    const MapChoice map = ParseMapChoice(selection.mapLine);
    RemoteSourceState& remote = context_.RemoteSource;
    remote.GroupMapName = map.name;
    remote.RemoteTop = map.top;
    remote.RemoteLeft = map.left;
    remote.RemoteBottom = map.bottom;
    remote.RemoteRight = map.right;
    mapcontrol::Rectangle& extent = context_.Navigation.CurrentExtent;
    extent.top = map.top;
    extent.left = map.left;
    extent.right = map.right;
    extent.bottom = map.bottom;
    context_.Map1.SetFullExtent(extent);
    context_.Map1.SetExtent(extent);
    context_.Map1.Refresh();
    display_.EnableSourceControls();

    const QString host = MapServerHost();
    const bool downloaded = DownloadPicture(
        WholeMapRequest(host, map.name, host_.PictureBoxSize(), MapGroupOptions(selection)), false);
    if (!ComposeMapGroupPicture(downloaded, MapLegendRequest(host, map.name))) {
        ReportFailedConnection(host_, kMapGroupPicture, FailureMessage());
    }
}

void RemotePictures::RefreshMapGroup(bool zoomIn) {
    context_.SourceFetch.PrepareSourcePicture(SourcePreparation::MapGroupRefresh);
    display_.StartAnimation();
    const MapGroupSelection selection = context_.SourceFetch.MapGroupSelection();
    const QString name = ParseMapChoice(selection.mapLine).name;
    context_.RemoteSource.GroupMapName = name;
    display_.EnableSourceControls();
    const QSize box = host_.PictureBoxSize();
    const PixelWindow window =
        MapPixelWindow(context_.Map1.FullExtent(), context_.Navigation.CurrentExtent, box);
    const QString host = MapServerHost();
    const bool downloaded = DownloadPicture(
        ZoomedMapRequest(host, name, window, box, MapGroupOptions(selection)), false);
    if (!ComposeMapGroupPicture(downloaded, MapLegendRequest(host, name, zoomIn))) {
        ShowNoConnection();
    }
}

bool RemotePictures::ComposeMapGroupPicture(bool downloaded, const QString& legendRequest) {
    const bool shown = downloaded && ShowComposedPicture(false);
    if (!shown) {
        // The map picture, still white, takes the picture box; the legend is asked for anyway.
        host_.DrawOnPictureBox(PictureOfSize(host_.PictureBoxSize(), {}, Placement::AtOrigin));
    }
    const bool legendRaised = !FetchLegend(legendRequest);
    host_.ShowPictureBox();
    display_.StopAnimation(true);
    return shown && !legendRaised;
}

bool RemotePictures::FetchLegend(const QString& request) {
    const QString file = WorkingFile(kLegendFile);
    const platform::DownloadResult result = platform::Download(request, file);
    if (!result.Ok() || !platform::FileExists(file)) {
        // A legend that did not come leaves the legend window as it was.
        return !result.Raised();
    }
    const QImage legend = LoadPictureFile(file);
    if (legend.isNull() || !display_.ShowLegend(legend)) {
        return true;
    }
    // While field teams are tracked their window is the one in use: this one stays out of it.
    if (context_.RemoteSource.CollectorTrackingOn != 1) {
        display_.ShowSourcesWindow();
    }
    return true;
}

}  // namespace remote
