#pragma once

// What a server's reply to a picture request holds: a JPEG to show, nothing to show, or a
// refusal (an exception document or other text where a picture was asked for).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "viewer/remote/server_text.h"
#include "viewer/remote/service_exception.h"

namespace remote {

struct RemoteReply {
    QImage picture;          // null: the remote half stays white
    QStringList messages;    // shown, and the composition goes on
    bool refused = false;    // not a picture: the connection counts as failed
    QString refusal;         // why it was refused, for "host: " to precede
    bool cancelled = false;  // "Cancelar" stopped the decoding: nothing shown, nothing said
};

// Reads a downloaded reply. With the decode check (the imagery source) an empty reply shows
// "Tente novamente...", a decoder error shows "Error loading JPEG file" (unsupported markers and
// a second start-of-image marker show nothing) and the remote half stays white. A reply that is
// not a JPEG at all, and without the check any decoder error, is a refusal that says what came:
// "a resposta não é uma figura" with the reply's first words (the server's exception text, the
// words of its error page), a picture of another kind, or a JPEG the decoder could not read.
// With a `requested` size, a picture whose header claims more than four times its pixels is
// refused before it is decoded.
RemoteReply ReadRemoteReply(const QByteArray& bytes, bool fileExists, bool decodeCheck,
                            QSize requested = {});

// The refusal of a picture far larger than the one asked for; empty when `picture` is not.
QString OversizedPictureRefusal(QSize picture, QSize requested);

}  // namespace remote
