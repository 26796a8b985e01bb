#pragma once

// What every remote source runs after its download: the composition of the remote picture with
// the live map shown in the picture box, or, when the download failed or the server sent no
// picture, the way back to the live map.

#include <QImage>
#include <QSize>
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
// that did not succeed, or a reply that is not a picture (its exception text is shown), ends in
// ReportFailedConnection. Either way the picture box ends in front with the animation stopped.
// True when a picture was composed and shown.
// `failure` ("host: reason" of a failed download) follows the message on a line of its own;
// after "Cancelar" (`cancelled`) there is no message.
bool ComposeRemotePicture(CompositionHost& host, const ComposeVariant& variant,
                          bool downloadSucceeded, std::optional<QImage> composed = std::nullopt,
                          const QString& failure = {}, bool cancelled = false);

// As above for a download into "temp.jpg" whose result is `download`: a failed download's
// message also names the host and why it failed; a cancelled one goes back to the live map
// without a message.
bool ComposeDownloadedPicture(CompositionHost& host, const ComposeVariant& variant,
                              const platform::DownloadResult& download);

// "Não foi realizada conexão, verifique a Internet" (followed by `detail` on a line of its own
// when there is one; no message at all when `quiet`), then back to the live map with the source
// choice cleared (before the switch back for the callers that say so, after it for the others).
void ReportFailedConnection(CompositionHost& host, const ComposeVariant& variant,
                            const QString& detail = {}, bool quiet = false);
// The failure message with the failed download's "host: reason" below it, when there is one.
QString NoConnectionMessage(const QString& failure);

// The message of a download call that raised an error instead of returning a failure code.
inline constexpr char kConnectionProblem[] = "PROBLEMAS COM A CONEXÃO";

}  // namespace remote
