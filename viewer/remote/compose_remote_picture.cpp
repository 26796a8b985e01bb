/*
 * Turns a finished download into either a shown picture or the way back to the live map. Both
 * entry points feed ComposeOrReport, which composes only after a successful download and shows the
 * composition's messages. It always brings the picture box forward and stops the animation before
 * ReportFailedConnection handles anything not shown. FailedFetchMessage and NoConnectionMessage
 * build the text shown on that path.
 */
#include "viewer/remote/compose_remote_picture.h"

#include "platform/dialogs.h"

namespace remote {

namespace {

// Empty entries are skipped, so a blank message opens no dialog.
void ShowMessages(const QStringList& messages) {
    for (const QString& message : messages) {
        if (!message.isEmpty()) {
            platform::Messages().ShowMessage(message);
        }
    }
}

// The composition when the download succeeded, then the picture box in front; the way back
// after a failure, with `failureMessage` unless the composition already said why (a reply that
// is no picture) or "Cancelar" stopped it.
bool ComposeOrReport(CompositionHost& host, const ComposeVariant& variant, bool downloaded,
                     const QString& replyHost, const QString& failureMessage,
                     std::optional<QImage> composed) {
    bool shown = false;
    QString message = failureMessage;
    if (downloaded) {
        ComposeInputs inputs;
        inputs.size = host.PictureBoxSize();
        inputs.mapExport = host.MapPicture();
        inputs.themeCount = host.ThemeCount();
        inputs.decodeCheck = variant.decodeCheck;
        inputs.composedRemote = std::move(composed);
        inputs.replyHost = replyHost;
        const ComposeOutcome outcome = ComposeWorkingPictures(inputs);
        ShowMessages(outcome.messages);
        // A refusal's reason already went out through ShowMessages, so the failure message is
        // dropped rather than shown a second time; a cancel leaves no message at all.
        if (outcome.refused) {
            message.clear();
        } else {
            host.DrawOnPictureBox(outcome.picture);
            shown = true;
        }
    }
    // This also runs on failure: the picture box comes forward first, and ReportFailedConnection
    // then switches back to the map.
    host.ShowPictureBox();
    if (variant.setsPictureMode) {
        host.SetPictureMode();
    }
    host.StopConnectionAnimation();
    if (!shown) {
        ReportFailedConnection(host, variant, message);
    }
    return shown;
}

}  // namespace

bool ComposeRemotePicture(CompositionHost& host, const ComposeVariant& variant,
                          bool downloadSucceeded, std::optional<QImage> composed) {
    // An empty reply host leaves a refusal's reason without a "host: " prefix.
    return ComposeOrReport(host, variant, downloadSucceeded, {}, kNoConnectionMessage,
                           std::move(composed));
}

bool ComposeDownloadedPicture(CompositionHost& host, const ComposeVariant& variant,
                              const platform::DownloadResult& download) {
    // FailedFetchMessage is worked out before the outcome is known, but it is shown only when the
    // download did not succeed.
    return ComposeOrReport(host, variant, download.Ok(), download.host,
                           FailedFetchMessage(download), std::nullopt);
}

QString NoConnectionMessage(const QString& failure) {
    // For example, "host: timeout" gives the no-connection line, a newline, then "host: timeout".
    return failure.isEmpty() ? kNoConnectionMessage : kNoConnectionMessage + u'\n' + failure;
}

QString FailedFetchMessage(const platform::DownloadResult& download) {
    if (download.Cancelled()) {
        return {};
    }
    // The checks run in this order, so a cancel gives no text whatever the other flags say. A
    // raised error or an empty host gives only the fixed line.
    if (download.Ok() || download.Raised() || download.host.isEmpty()) {
        return kNoConnectionMessage;
    }
    const QString failure = platform::FailureLine(download);
    return download.ServerAnswered() ? failure : NoConnectionMessage(failure);
}

void ReportFailedConnection(CompositionHost& host, const ComposeVariant& variant,
                            const QString& message) {
    if (!message.isEmpty()) {
        platform::Messages().ShowMessage(message);
    }
    // kMapGroupPicture and kIndexMap clear the choice here, before the switch back; the other
    // variants clear it after.
    if (variant.clearsChoiceFirst) {
        host.ClearSourceChoice();
    }
    host.FixWindowSize();
    host.SwitchBackToMap();
    host.DisableMemory2();
    if (!variant.clearsChoiceFirst) {
        host.ClearSourceChoice();
    }
}

}  // namespace remote
