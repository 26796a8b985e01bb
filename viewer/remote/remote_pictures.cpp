#include "viewer/remote/remote_pictures.h"

#include <QScopeGuard>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "platform/cursor_guard.h"
#include "platform/dialogs.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/main_window_roles.h"
#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/research_points.h"
#include "viewer/remote/wms_box.h"
#include "viewer/remote/wms_refresh.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

namespace remote {

namespace {

constexpr char kSearchPageFile[] = "parametro.txt";

enum Source { kMapGroups = 0, kImagery = 1, kGeology = 2, kVesk = 5 };

// What identify on the WMS picture needs to ask the services about the same picture.
WmsGetMapRecord RecordOfGetMap(const WmsRefreshPlan& plan) {
    const mapcontrol::Rectangle& extent = plan.box;
    WmsGetMapRecord record;
    record.Sent = true;
    record.Left = extent.left;
    record.Bottom = extent.bottom;
    record.Right = extent.right;
    record.Top = extent.top;
    record.Width = plan.size.width;
    record.Height = plan.size.height;
    record.OriginX = plan.size.Origin().x();
    record.OriginY = plan.size.Origin().y();
    return record;
}

// The last reply that was a picture, as the server sent it, in "temp.jpg".
void KeepLastReply(const QByteArray& reply) {
    if (!reply.isEmpty()) {
        platform::WriteWholeFile(platform::ToNativePath(WorkingFile(kRemoteReplyFile)), reply);
    }
}

}  // namespace

RemotePictures::RemotePictures(const RemoteSourceContext& context, CompositionHost& host,
                               PictureChoices& choices, ConnectionDisplay& display)
    : context_(context), host_(host), choices_(choices), display_(display) {}

// ---- WMS services --------------------------------------------------------------------------

void RemotePictures::RefreshWmsPicture() {
    RemoteSourceContext& c = context_;
    if (c.RemoteSource.WmsMode != 1) {
        return;
    }
    const platform::BusyCursor busy;
    c.SourceFetch.PrepareSourcePicture(SourcePreparation::WmsPicture);
    display_.EnableWmsOpacity();
    display_.StartAnimation();

    const QSize box = host_.PictureBoxSize();
    const mapcontrol::Rectangle extent = c.Navigation.CurrentExtent;
    const WmsRefreshPlan plan =
        PlanWmsRefresh(choices_.WmsServices(), choices_.WmsLayerEntries(), extent, box);
    platform::DeleteFileIfExists(WorkingFile(kRemoteReplyFile));
    if (!plan.requests.empty()) {
        c.RemoteSource.LastWmsGetMap = RecordOfGetMap(plan);
    }
    const WmsStack stack = FetchWmsStack(plan, box, choices_.WmsRasterMode());
    for (int i = 0; i < stack.raised; ++i) {
        platform::Messages().ShowMessage(kConnectionProblem);
        display_.StopAnimation(true);
    }
    KeepLastReply(stack.lastReply);

    // The composite is shown whatever came back: without any answer it is a white picture.
    ComposeRemotePicture(host_, kWmsPicture, true, stack.composite);
    display_.StopAnimation(true);
    // One message says what went wrong, also when no picture came back.
    const QString message = WmsRefreshMessage(stack);
    if (stack.answered == 0) {
        ReportFailedConnection(host_, kWmsPicture, message);
    } else if (!message.isEmpty()) {
        platform::Messages().ShowMessage(message);
    }

    c.WmsMode.TurnCoordinateDisplayOn();
    if (c.WmsMode.OverviewMapShown()) {
        const mapcontrol::Rectangle wmsBox = BoxFromTexts(choices_.WmsBoxTexts());
        // The box becomes the map's whole area ("Toda area" goes back to it); the extent stays
        // the one just fetched, so the next zoom goes on from the picture on screen and the
        // coordinates shown over it are its own.
        if (IsShowableBox(wmsBox)) {
            c.Map1.SetFullExtent(wmsBox);
            c.Map1.SetExtent(c.Navigation.CurrentExtent);
            c.Map1.Refresh();
        }
    }
    c.WmsMode.TurnCoordinateDisplayOn();
    c.WmsMode.EnableDistanceTool();
}

// ---- Built-in sources' "Conecta" -------------------------------------------------------------

void RemotePictures::FetchSourcePicture() {
    const mapcontrol::OneDrawing oneDrawing;
    const int n = choices_.BuiltInSource();
    const platform::BusyCursor busy;
    display_.HideMineralLayers();
    display_.StartAnimation();
    context_.SourceFetch.BeginSourceFetch();
    // The map list and the tools come back however the fetch ends.
    const auto ended = qScopeGuard([this] {
        context_.SourceFetch.EndSourceFetch();
        display_.HideAnimation();
    });
    if (n >= kGeology && n <= kVesk) {
        FetchWmsSource(n);
    }
    if (n == kMapGroups || n == kImagery) {
        context_.SourceFetch.ShowSourcePanel(n == kMapGroups);
    }
    if (context_.RemoteSource.WmsMode == 1) {
        RefreshWmsPicture();
    }
    if (n == kImagery) {
        FetchImagery();
    }
    if (n == kMapGroups) {
        FetchMapGroup();
    }
}

// ---- Research points -----------------------------------------------------------------------

void RemotePictures::RefreshResearchPoints() {
    RemoteSourceState& remote = context_.RemoteSource;
    context_.Navigation.CurrentExtent = context_.Map1.Extent();
    const QString page = platform::ProgramFile(kSearchPageFile);
    if (platform::FileExists(page)) {
        remote.ResearchFileName = ResearchFileNameFromPage(platform::ReadTextLines(page));
    }
    // Only a plain name in the program's own folder is read, and only a file that is there
    // counts as a search result.
    if (!IsBareFileName(remote.ResearchFileName)) {
        return;
    }
    const QString points = platform::ProgramFile(remote.ResearchFileName);
    if (!platform::FileExists(points)) {
        return;
    }
    remote.ResearchActive = 1;
    const mapcontrol::Rectangle extent = context_.Navigation.CurrentExtent;
    host_.PaintOnPictureBox([&extent, &points](QImage& picture) {
        DrawResearchPoints(picture, extent, platform::ReadTextLines(points));
    });
}

}  // namespace remote
