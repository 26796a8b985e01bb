#pragma once

// What every remote source runs after its download: the composition of the remote picture with
// the live map shown in the picture box, or, when the download failed or the server sent no
// picture, the way back to the live map.

#include <QImage>
#include <QSize>
#include <functional>
#include <optional>

#include "platform/download.h"
#include "viewer/remote/compose_picture.h"

namespace remote {

// What the composition asks of the windows around it.
class CompositionHost {
  public:
    virtual ~CompositionHost() = default;

    // The map control's own rendering of its current view (any size: it is stretched).
    virtual QImage MapPicture() = 0;
    virtual QSize PictureBoxSize() const = 0;
    virtual int ThemeCount() const = 0;
    // Draws on the picture box's picture at (0, 0), over what it showed.
    virtual void DrawOnPictureBox(const QImage& picture) = 0;
    // Paints in place on the picture box's picture and repaints; nothing while it holds none.
    virtual void PaintOnPictureBox(const std::function<void(QImage&)>& paint) = 0;
    // The picture box in front, the live map hidden.
    virtual void ShowPictureBox() = 0;
    virtual void SetPictureMode() = 0;
    virtual void StopConnectionAnimation() = 0;

    // The way back after a failed connection.
    virtual void FixWindowSize() = 0;
    virtual void SwitchBackToMap() = 0;
    virtual void DisableMemory2() = 0;
    virtual void ClearSourceChoice() = 0;
};

// Runs after the caller's download: on success the composition (the reply in "temp.jpg", or
// `composed` for callers that stack their own picture) is shown in the picture box. A download
// that did not succeed, or a reply that is not a picture (why is shown instead), ends in
// ReportFailedConnection, whose message then names nothing more. Either way the picture box ends
// in front with the animation stopped. True when a picture was composed and shown.
bool ComposeRemotePicture(CompositionHost& host, const ComposeVariant& variant,
                          bool downloadSucceeded, std::optional<QImage> composed = std::nullopt);

// As above for a download into "temp.jpg" whose result is `download`: a reply that is not a
// picture is named with its host, a failed download's message is FailedFetchMessage's, and a
// cancelled one goes back to the live map without a message.
bool ComposeDownloadedPicture(CompositionHost& host, const ComposeVariant& variant,
                              const platform::DownloadResult& download);

// Shows `message` (none when it is empty), then goes back to the live map with the source choice
// cleared (before the switch back for the callers that say so, after it for the others).
void ReportFailedConnection(CompositionHost& host, const ComposeVariant& variant,
                            const QString& message);

// The message of a failed connection: no server answered.
inline const QString kNoConnectionMessage =
    QStringLiteral("Não foi realizada conexão, verifique a Internet");
// kNoConnectionMessage with a failed download's "host: reason" below it, when there is one.
QString NoConnectionMessage(const QString& failure);
// What a message says of a fetch that did not give a picture: nothing after "Cancelar"; the
// host and why, alone, when the server answered (an HTTP error, a reply too large); otherwise
// NoConnectionMessage with the host and why (only kNoConnectionMessage when the download raised
// an error instead of returning a failure, or ended well and something after it failed).
QString FailedFetchMessage(const platform::DownloadResult& download);

// The message of a download call that raised an error instead of returning a failure code.
inline constexpr char kConnectionProblem[] = "PROBLEMAS COM A CONEXÃO";

}  // namespace remote
