#include "viewer/remote/remote_identify.h"

#include <QListWidget>
#include <QPoint>
#include <QUrl>
#include <exception>
#include <optional>

#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/feature_info_answer.h"
#include "viewer/remote/record_pages.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/server_text.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

namespace remote {

namespace {

constexpr char kCatalogueFile[] = "listawms.txt";
// The index lookup's download failed; the host and why follow.
constexpr char kIndexLookupFailed[] = "Não foi possível consultar os serviços da folha:\n";

QPoint PressPixel(const NavigationState& navigation) {
    return {navigation.ClickPixelX, navigation.ClickPixelY};
}

void OpenAnswer(const RemoteIdentifyWindows& windows, const QString& request) {
    if (windows.Form16.Available()) {
        windows.Form16->OpenPage(request);
    }
}

std::optional<QStringList> LinesIfPresent(const QString& file) {
    if (!platform::FileExists(file)) {
        return std::nullopt;
    }
    return platform::ReadTextLines(file);
}

// Asks the service itself and shows its answer from the program's folder, so that a service
// that does not answer, refuses or finds nothing is said so in Portuguese, never with a blank
// page or the web engine's error page.
void AskFeatureInfo(const RemoteIdentifyWindows& windows, const QString& request) {
    const QString file = platform::ProgramFile(kFeatureInfoFile);
    platform::DeleteFileIfExists(file);
    const platform::DownloadResult result = platform::Download(request, file);
    if (result.Cancelled()) {
        return;
    }
    if (!result.Ok()) {
        platform::Messages().ShowMessage(kFeatureInfoFailedMessage + platform::FailureLine(result));
        return;
    }
    // Judged off the window thread: an answer may be megabytes of markup.
    const FeatureInfoReading reading = ReadFeatureInfoAnswer(file);
    if (reading.cancelled) {
        return;
    }
    switch (reading.answer.kind) {
        case FeatureInfoAnswer::Kind::Refused:
            platform::Messages().ShowMessage(
                ServerTextForMessage(kFeatureInfoRefusedMessage + reading.answer.refusal));
            return;
        case FeatureInfoAnswer::Kind::Nothing:
            platform::Messages().ShowMessage(kNothingFoundMessage);
            return;
        case FeatureInfoAnswer::Kind::Features:
            break;
    }
    if (windows.Form16.Available()) {
        windows.Form16->OpenLocalPage(platform::ToNativePath(file));
    }
}

}  // namespace

void IdentifyOnWmsLayer(const RemoteSourceContext& context, const RemoteIdentifyWindows& windows) {
    // While the index map is the picture the press looks up a sheet instead.
    if (!windows.Form24.Made() || windows.Form24->RadioGroup2->ItemIndex() != 0 ||
        context.RemoteSource.IndexMapShown == 1) {
        return;
    }
    const FeatureInfoPicture picture =
        WmsFeatureInfoPicture(context.RemoteSource.LastWmsGetMap, context.Navigation.CurrentExtent,
                              context.Image1.size(), PressPixel(context.Navigation));
    const QString request =
        WmsFeatureInfoRequest(windows.Form24->Edit6->text(), windows.Form24->Edit7->text(),
                              picture.box, picture.size, picture.pixel);
    // No layer chosen in the WMS window leaves no service to ask: say so instead of a blank page.
    if (viewer::NavigableUrl(request).host().isEmpty()) {
        platform::Messages().ShowMessage(kWmsServiceMissingMessage);
        return;
    }
    AskFeatureInfo(windows, request);
}

void IdentifyOnBedrockGeology(const RemoteSourceContext& context,
                              const RemoteIdentifyWindows& windows) {
    const QString host = BedrockServerHost();
    if (host.isEmpty()) {
        platform::Messages().ShowMessage(kBedrockHostMissingMessage);
        return;
    }
    OpenAnswer(windows,
               BedrockFeatureInfoRequest(host, context.Navigation.CurrentExtent,
                                         context.Image1.size(), PressPixel(context.Navigation)));
}

void LookUpIndexSheetServices(const RemoteSourceContext& context,
                              const RemoteIdentifyWindows& windows) {
    const QString request = IndexLookupRequest(MapServerHost(), context.Navigation.ClickMapX,
                                               context.Navigation.ClickMapY);
    const QString reply = platform::ProgramFile(kIndexLookupReplyFile);
    platform::DeleteFileIfExists(reply);
    platform::DeleteUrlCacheEntry(request);
    // A failed or cancelled download leaves no reply file; a failure is named with its host and
    // reason, so the user knows why no service was added.
    const platform::DownloadResult result = platform::Download(request, reply);
    if (!result.Ok() && !result.Cancelled()) {
        platform::Messages().ShowMessage(QString::fromUtf8(kIndexLookupFailed) +
                                         platform::FailureLine(result));
    }
    if (platform::FileExists(reply)) {
        const QStringList lines = platform::ReadTextLines(reply);
        const QString key = lines.isEmpty() ? QString() : lines.first();
        const QStringList listed =
            windows.Form24.Available() ? windows.Form24->ServiceAddresses() : QStringList();
        const IndexLookupServices services =
            ServicesForSheet(key, LinesIfPresent(platform::ProgramFile(kCatalogueFile)), listed);
        if (!services.matched) {
            platform::Messages().ShowMessage("Serviço ainda não implementado");
        }
        if (windows.Form24.Available()) {
            windows.Form24->ListBox1->addItems(services.added);
        }
    }
    if (windows.Form24.Available()) {
        windows.Form24->show();
        windows.Form24->raise();  // the services added, in front of the map that was pressed
    }
}

void IdentifyOnMapGroup(const RemoteSourceContext& context, const RemoteIdentifyWindows& windows) {
    const MapGroupSelection selection = context.SourceFetch.MapGroupSelection();
    const RemoteSourceState& remote = context.RemoteSource;
    MapIdentifyInput input;
    input.mapGroupNumber = remote.MapGroupNumber;
    input.clickFunction = selection.identifyClick;
    input.otherMapsGroup = selection.otherMapsGroup;
    input.groupMapName = remote.GroupMapName;
    input.groupMapCode = remote.GroupMapCode;
    input.researchFileName = remote.ResearchFileName;
    OpenAnswer(windows,
               MapGeneratorIdentifyRequest(MapServerHost(), input, context.Navigation.ClickMapX,
                                           context.Navigation.ClickMapY));
    if (!selection.otherMapsGroup && windows.Form19.Available()) {
        windows.Form19->show();
        windows.Form19->raise();
    }
}

}  // namespace remote
