/*
 * Builds the picture-box picture from a remote picture and the live map. ComposeWorkingPictures
 * takes the remote half from the caller or from the reply working file. A cancelled or refused
 * reply returns before anything is written. Otherwise both halves are sized to the box and saved,
 * and the remote half is blended over a copy of the map half, with messages gathered in the order
 * the steps run.
 */
#include "viewer/remote/compose_picture.h"

#include <QFile>

#include "platform/paths.h"
#include "viewer/remote/alpha_blend.h"
#include "viewer/remote/remote_reply.h"
#include "viewer/remote/working_pictures.h"

namespace remote {

namespace {

// A missing file and one that will not open both reach ReadRemoteReply as empty bytes; only
// `exists` tells them apart.
RemoteReply ReadReplyFile(bool decodeCheck, QSize requested) {
    const QString path = WorkingFile(kRemoteReplyFile);
    QFile file(platform::ToNativePath(path));
    const bool exists = file.exists();
    QByteArray bytes;
    if (exists && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
    }
    return ReadRemoteReply(bytes, exists, decodeCheck, requested);
}

// A failed save only adds a message; the composition goes on with the picture held in memory.
void SaveHalf(const QImage& picture, const char* name, QStringList& messages) {
    const QString path = WorkingFile(name);
    const platform::SaveResult saved = SavePictureFile(picture, path);
    if (!saved) {
        messages << SaveFailureMessage(path, saved.reason);
    }
}

}  // namespace

// Any count above zero gives 0.5; zero, and a negative count too, give 1.0.
long double ComposeAlpha(int themeCount) {
    return themeCount > 0 ? 0.5L : 1.0L;
}

ComposeOutcome ComposeWorkingPictures(const ComposeInputs& inputs) {
    ComposeOutcome outcome;
    QImage remoteSource;
    if (inputs.composedRemote) {
        remoteSource = *inputs.composedRemote;
    } else {
        // Every source asks for a picture of the picture box's size.
        RemoteReply reply = ReadReplyFile(inputs.decodeCheck, inputs.size);
        if (reply.cancelled) {
            outcome.refused = true;
            outcome.cancelled = true;
            return outcome;
        }
        if (reply.refused) {
            outcome.refused = true;
            outcome.messages << (inputs.replyHost.isEmpty()
                                     ? reply.refusal
                                     : inputs.replyHost + QStringLiteral(": ") + reply.refusal);
            return outcome;
        }
        outcome.messages << reply.messages;
        remoteSource = std::move(reply.picture);
    }

    outcome.map = PictureOfSize(inputs.size, inputs.mapExport, Placement::Stretched);
    if (inputs.themeCount == 0) {
        // Without themes the map adds nothing: the previous remote picture stands in for it.
        QImage previous = LoadPictureFile(WorkingFile(kRemotePictureFile));
        if (!previous.isNull()) {
            outcome.map = std::move(previous);
        }
    }
    outcome.remote = PictureOfSize(inputs.size, remoteSource, Placement::AtOrigin);

    SaveHalf(outcome.remote, kRemotePictureFile, outcome.messages);
    SaveHalf(outcome.map, kMapPictureFile, outcome.messages);

    // The blend is given a copy, so outcome.map keeps the unblended map half.
    outcome.picture = outcome.map;
    const BlendStatus status =
        BlendOnto(0, 0, &outcome.remote, &outcome.picture, ComposeAlpha(inputs.themeCount));
    // A failed blend only adds its message; refused stays false and the picture is still returned.
    if (status != BlendStatus::Done) {
        outcome.messages << BlendMessage(status);
    }
    return outcome;
}

}  // namespace remote
