#include "viewer/remote/compose_remote_picture.h"

#include "platform/dialogs.h"

namespace remote {

namespace {

void ShowMessages(const QStringList& messages) {
    for (const QString& message : messages) {
        if (!message.isEmpty()) {
            platform::Messages().ShowMessage(message);
        }
    }
}

// The composition when the download succeeded, then the picture box in front; the way back
// after a failure, with `download`'s host and reason in the message when known, and without
// any message after "Cancelar".
bool ComposeOrReport(CompositionHost& host, const ComposeVariant& variant, bool downloaded,
                     bool cancelled, const QString& detail, std::optional<QImage> composed) {
    bool shown = false;
    if (downloaded) {
        ComposeInputs inputs;
        inputs.size = host.PictureBoxSize();
        inputs.mapExport = host.MapPicture();
        inputs.themeCount = host.ThemeCount();
        inputs.decodeCheck = variant.decodeCheck;
        inputs.composedRemote = std::move(composed);
        const ComposeOutcome outcome = ComposeWorkingPictures(inputs);
        ShowMessages(outcome.messages);
        cancelled = outcome.cancelled;
        if (!outcome.refused) {
            host.DrawOnPictureBox(outcome.picture);
            shown = true;
        }
    }
    host.ShowPictureBox();
    if (variant.setsPictureMode) {
        host.SetPictureMode();
    }
    host.StopConnectionAnimation();
    if (!shown) {
        ReportFailedConnection(host, variant, detail, cancelled);
    }
    return shown;
}

}  // namespace

bool ComposeRemotePicture(CompositionHost& host, const ComposeVariant& variant,
                          bool downloadSucceeded, std::optional<QImage> composed,
                          const QString& failure, bool cancelled) {
    return ComposeOrReport(host, variant, downloadSucceeded, cancelled, failure,
                           std::move(composed));
}

bool ComposeDownloadedPicture(CompositionHost& host, const ComposeVariant& variant,
                              const platform::DownloadResult& download) {
    const QString detail = !download.Ok() && !download.host.isEmpty()
                               ? platform::FailureLine(download)
                               : QString();
    return ComposeOrReport(host, variant, download.Ok(), download.Cancelled(), detail,
                           std::nullopt);
}

QString NoConnectionMessage(const QString& failure) {
    const QString message = QStringLiteral("Não foi realizada conexão, verifique a Internet");
    return failure.isEmpty() ? message : message + u'\n' + failure;
}

void ReportFailedConnection(CompositionHost& host, const ComposeVariant& variant,
                            const QString& detail, bool quiet) {
    if (!quiet) {
        platform::Messages().ShowMessage(NoConnectionMessage(detail));
    }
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
