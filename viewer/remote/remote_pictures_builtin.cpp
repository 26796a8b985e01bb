// The built-in WMS and imagery sources' pictures: the request for the view, the download into the
// working reply file, its composition, and the refetch after a zoom.

#include <QBuffer>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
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

constexpr char kReplyFile[] = "temp.jpg";

enum Source { kMapGroups = 0, kImagery = 1, kGeology = 2, kRelief90 = 3, kRelief30 = 4, kVesk = 5 };

bool IsWmsSource(int source) {
    return source >= kGeology && source <= kVesk;
}

void ShowMessages(const QStringList& messages) {
    for (const QString& message : messages) {
        if (!message.isEmpty()) {
            platform::Messages().ShowMessage(message);
        }
    }
}

}  // namespace

QString RemotePictures::SourceRequest(int source, bool afterZoom) {
    const mapcontrol::Rectangle& extent = context_.Navigation.CurrentExtent;
    const QSize box = host_.PictureBoxSize();
    switch (source) {
        case kImagery:
            return ImageryRequest(ImageryWmsHost(), choices_.ImageryKind(), extent, box);
        case kGeology: {
            // Only the part of the view between the poles is asked for; the reply is put back in
            // place on the picture box's rows after the download.
            const LatitudeFit fit = FitToLatitudes(extent, box);
            if (fit.cut) {
                replyFit_ = fit;
            }
            return GeologyRequest(GeologyWmsHost(), fit.extent, fit.size);
        }
        case kRelief90:
        case kRelief30:
            return ReliefRequest(MapServerHost(), source == kRelief90 ? 90 : 30, extent, box,
                                 afterZoom ? Ampersands::Single : Ampersands::Doubled);
        case kVesk:
            if (!afterZoom) {
                // The shown choice is cleared once asked for; the picture keeps its layer.
                const int layer = choices_.TakeMineralLayer();
                if (layer >= 0) {
                    veskLayer_ = VeskLayer(layer);
                }
            }
            return VeskRequest(MapServerHost(), veskLayer_, extent, box);
        default:
            return {};
    }
}

// The reply for the part of the view between the poles goes on white at its rows of the picture
// box, so that every later step sees a reply of the whole view. A reply that is no picture is
// left for those steps to refuse.
void RemotePictures::PutReplyInPlace(const LatitudeFit& fit) const {
    const QString file = WorkingFile(kReplyFile);
    const QImage reply = LoadPictureFile(file);
    if (reply.isNull()) {
        return;
    }
    QImage whole = PictureOfSize(host_.PictureBoxSize(), {}, Placement::AtOrigin);
    QPainter painter(&whole);
    painter.drawImage(0, fit.top, reply);
    painter.end();
    // Still a JPEG, as the later steps decode the reply file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (buffer.open(QIODevice::WriteOnly) && whole.save(&buffer, "JPG", 95)) {
        platform::WriteWholeFile(platform::ToNativePath(file), bytes);
    }
}

QString RemotePictures::FailureMessage() const {
    return pictureRefused_ ? QString() : FailedFetchMessage(download_);
}

// After "Cancelar", or a reply already named as no picture, the way back to the map is taken
// without a message.
void RemotePictures::ShowNoConnection() const {
    const QString message = FailureMessage();
    if (!message.isEmpty()) {
        platform::Messages().ShowMessage(message);
    }
}

bool RemotePictures::DownloadPicture(const QString& request, bool reportError) {
    pictureRefused_ = false;
    const std::optional<LatitudeFit> fit = std::exchange(replyFit_, std::nullopt);
    download_ = platform::Download(request, WorkingFile(kReplyFile), platform::ReplyKind::Picture);
    if (download_.Ok() && fit) {
        PutReplyInPlace(*fit);
    }
    if (download_.Raised() && reportError) {
        platform::Messages().ShowMessage(kConnectionProblem);
        display_.StopAnimation(true);
    }
    return download_.Ok();
}

void RemotePictures::FetchWmsSource(int source) {
    context_.SourceFetch.PrepareSourcePicture(SourcePreparation::Picture);
    display_.StartAnimation();
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    DownloadPicture(SourceRequest(source, false), true);
    ComposeDownloadedPicture(host_, kBuiltInWmsSource, download_);
}

void RemotePictures::FetchImagery() {
    context_.SourceFetch.PrepareSourcePicture(SourcePreparation::Picture);
    display_.StartAnimation();
    context_.Map1.Refresh();
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    DownloadPicture(SourceRequest(kImagery, false), true);
    display_.ShowSourceChoice();
    ComposeDownloadedPicture(host_, kImagerySource, download_);
}

bool RemotePictures::ShowComposedPicture(bool fadeWithoutThemes) {
    ComposeInputs inputs;
    inputs.size = host_.PictureBoxSize();
    inputs.mapExport = host_.MapPicture();
    inputs.themeCount = host_.ThemeCount();
    inputs.replyHost = download_.host;
    if (fadeWithoutThemes) {
        inputs.themeCount = std::max(1, inputs.themeCount);
    }
    const ComposeOutcome outcome = ComposeWorkingPictures(inputs);
    ShowMessages(outcome.messages);
    if (outcome.refused) {
        pictureRefused_ = true;
        return false;
    }
    host_.DrawOnPictureBox(outcome.picture);
    return true;
}

// ---- Refetch after navigation ----------------------------------------------------------------

void RemotePictures::PutBackExtent(const mapcontrol::Rectangle& extentBefore) {
    context_.Map1.SetExtent(extentBefore);
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    context_.Navigation.ExtentChanged = 1;
    context_.Scale.UpdateScale();
    display_.ShowExtentCorners(context_.Navigation.CurrentExtent);
}

void RemotePictures::RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore) {
    // Zoom in always narrows the view; zoom out widens it or, with nothing loaded, keeps it.
    const bool zoomIn = context_.Map1.Extent().Width() < extentBefore.Width();
    // However the refetch ends, the busy bar goes away with it, as after the first picture.
    const auto ended = qScopeGuard([this] { display_.StopAnimation(true); });
    mapcontrol::Map& map1 = context_.Map1;
    if (IsWmsSource(source)) {
        context_.SourceFetch.PrepareSourcePicture(SourcePreparation::Picture);
        display_.StartAnimation();
        map1.Refresh();
        context_.Navigation.CurrentExtent = map1.Extent();
        DownloadPicture(SourceRequest(source, true), true);
        ComposeDownloadedPicture(host_, kBuiltInWmsSource, download_);
        return;
    }
    if (source == kImagery) {
        context_.SourceFetch.PrepareSourcePicture(SourcePreparation::ImageryRefresh);
        display_.StartAnimation();
        context_.Navigation.CurrentExtent = map1.Extent();
        const bool downloaded = DownloadPicture(SourceRequest(kImagery, true), false);
        // Half-faded over the map picture whether or not themes are loaded.
        const bool shown = downloaded && ShowComposedPicture(true);
        if (!shown) {
            ShowNoConnection();
            PutBackExtent(extentBefore);
        }
        host_.ShowPictureBox();
        return;
    }
    if (source == kMapGroups) {
        RefreshMapGroup(zoomIn);
    }
}

void RemotePictures::RefreshZoomWindowSource(int source,
                                             const mapcontrol::Rectangle& extentBefore) {
    if (source < kMapGroups || source > kVesk) {
        return;
    }
    mapcontrol::Map& map1 = context_.Map1;
    display_.StartAnimation();
    context_.SourceFetch.PrepareSourcePicture(source == kMapGroups
                                                  ? SourcePreparation::MapGroupRefresh
                                                  : SourcePreparation::ImageryRefresh);
    context_.Navigation.CurrentExtent = map1.Extent();
    const QSize box = host_.PictureBoxSize();
    QString request;
    if (source == kMapGroups) {
        map1.Refresh();
        const MapGroupSelection selection = context_.SourceFetch.MapGroupSelection();
        const QString name = ParseMapChoice(selection.mapLine).name;
        context_.RemoteSource.GroupMapName = name;
        const PixelWindow window =
            ZoomWindowPixelWindow(map1.FullExtent(), context_.Navigation.CurrentExtent, box);
        request = ZoomedMapRequest(MapServerHost(), name, window, box, MapGroupOptions(selection));
    } else {
        request = SourceRequest(source, true);
    }
    const bool downloaded = DownloadPicture(request, false);
    const bool shown = downloaded && ShowComposedPicture(false);
    if (!shown) {
        ShowNoConnection();
        if (source == kMapGroups) {
            host_.DrawOnPictureBox(PictureOfSize(box, {}, Placement::AtOrigin));
        } else {
            PutBackExtent(extentBefore);
        }
    }
    host_.ShowPictureBox();
    if (source != kMapGroups && shown) {
        host_.SetPictureMode();
    }
    display_.StopAnimation(true);
}

}  // namespace remote
