#include "viewer/remote/remote_reply.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

#include "platform/jpeg.h"

namespace remote {

namespace {

// The reported numbers (platform/jpeg_errors.h) of the decoder errors the decode check tells
// apart.
constexpr int kNotAJpegFile = 52;
constexpr int kSecondStartOfImage = 60;
constexpr int kUnsupportedMarker = 67;

// A reply may hold at most this many times the pixels asked for.
constexpr qint64 kPixelsOverRequested = 4;

qint64 Pixels(QSize size) {
    return static_cast<qint64>(size.width()) * size.height();
}

// Why a reply that the JPEG decoder refused cannot be shown: a picture of another kind, a JPEG
// it could not read, or no picture at all.
QString UndecodableReason(const QByteArray& bytes, const platform::JpegResult& decoded) {
    if (decoded.error != kNotAJpegFile) {
        return QStringLiteral("a figura recebida está danificada (%1)").arg(decoded.message);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray kind = QImageReader::imageFormat(&buffer);
    if (!kind.isEmpty()) {
        return QStringLiteral("a figura recebida é %1, não JPEG")
            .arg(QString::fromLatin1(kind.toUpper()));
    }
    return NotAPictureReason(bytes);
}

}  // namespace

QString OversizedPictureRefusal(QSize picture, QSize requested) {
    if (requested.isEmpty() || Pixels(picture) <= kPixelsOverRequested * Pixels(requested)) {
        return {};
    }
    return QStringLiteral("figura de %1 x %2 pixels recusada (pedida de %3 x %4)")
        .arg(picture.width())
        .arg(picture.height())
        .arg(requested.width())
        .arg(requested.height());
}

RemoteReply ReadRemoteReply(const QByteArray& bytes, bool fileExists, bool decodeCheck,
                            QSize requested) {
    RemoteReply reply;
    if (!fileExists) {
        return reply;
    }
    if (bytes.isEmpty()) {
        if (decodeCheck) {
            reply.messages << QStringLiteral("Tente novamente...");
        }
        return reply;
    }
    if (const std::optional<QSize> claimed = platform::JpegPixelSize(bytes)) {
        const QString oversized = OversizedPictureRefusal(*claimed, requested);
        if (!oversized.isEmpty()) {
            reply.refused = true;
            reply.refusal = oversized;
            return reply;
        }
    }
    platform::JpegResult decoded = platform::DecodeJpeg(bytes);
    if (decoded.cancelled) {
        reply.cancelled = true;
        return reply;
    }
    if (decoded.Ok()) {
        reply.picture = std::move(decoded.image);
        return reply;
    }
    if (decoded.error == kNotAJpegFile || !decodeCheck) {
        reply.refused = true;
        reply.refusal = UndecodableReason(bytes, decoded);
        return reply;
    }
    if (decoded.error != kUnsupportedMarker && decoded.error != kSecondStartOfImage) {
        reply.messages << QStringLiteral("Error loading JPEG file");
    }
    return reply;
}

}  // namespace remote
