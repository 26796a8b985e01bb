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

}  // namespace

bool ComposeRemotePicture(CompositionHost& host, const ComposeVariant& variant,
                          bool downloadSucceeded, std::optional<QImage> composed,
                          const QString& failure) {
    bool shown = false;
    if (downloadSucceeded) {
        ComposeInputs inputs;
        inputs.size = host.PictureBoxSize();
        inputs.mapExport = host.MapPicture();
        inputs.themeCount = host.ThemeCount();
        inputs.decodeCheck = variant.decodeCheck;
        inputs.composedRemote = std::move(composed);
        const ComposeOutcome outcome = ComposeWorkingPictures(inputs);
        ShowMessages(outcome.messages);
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
        ReportFailedConnection(host, variant, failure);
    }
    return shown;
}

QString NoConnectionMessage(const QString& failure) {
    const QString message = QStringLiteral("Não foi realizada conexão, verifique a Internet");
    return failure.isEmpty() ? message : message + u'\n' + failure;
}

void ReportFailedConnection(CompositionHost& host, const ComposeVariant& variant,
                            const QString& failure) {
    platform::Messages().ShowMessage(NoConnectionMessage(failure));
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
