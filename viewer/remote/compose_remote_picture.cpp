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
bool ComposeOrReport(CompositionHost& host, const ComposeVariant& variant,
                     const platform::DownloadResult& download, std::optional<QImage> composed) {
    bool shown = false;
    bool cancelled = download.Cancelled();
    if (download.Ok()) {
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
        const QString detail = !download.Ok() && !download.host.isEmpty()
                                   ? platform::FailureLine(download)
                                   : QString();
        ReportFailedConnection(host, variant, detail, cancelled);
    }
    return shown;
}

}  // namespace

bool ComposeRemotePicture(CompositionHost& host, const ComposeVariant& variant,
                          bool downloadSucceeded, std::optional<QImage> composed) {
    platform::DownloadResult download;
    download.result = downloadSucceeded ? 0 : -1;
    return ComposeOrReport(host, variant, download, std::move(composed));
}

bool ComposeDownloadedPicture(CompositionHost& host, const ComposeVariant& variant,
                              const platform::DownloadResult& download) {
    return ComposeOrReport(host, variant, download, std::nullopt);
}

void ReportFailedConnection(CompositionHost& host, const ComposeVariant& variant,
                            const QString& detail, bool quiet) {
    if (!quiet) {
        const QString message = QStringLiteral("Não foi realizada conexão, verifique a Internet");
        platform::Messages().ShowMessage(detail.isEmpty() ? message : message + u'\n' + detail);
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
