#include "viewer/remote/remote_reply.h"

#include <QLoggingCategory>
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

Q_LOGGING_CATEGORY(remoteReplies, "quintara.remote", QtWarningMsg)

qint64 Pixels(QSize size) {
    return static_cast<qint64>(size.width()) * size.height();
}

}  // namespace

QString ServerTextForMessage(const QString& text) {
    if (text.size() <= kServerTextShown) {
        return text;
    }
    qCInfo(remoteReplies).noquote()
        << "server text of" << text.size() << "characters, shown cut:" << text;
    return text.left(kServerTextShown) + QStringLiteral("...");
}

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

QString ServiceExceptionText(const QByteArray& reply) {
    QXmlStreamReader xml(reply);
    QStringList texts;
    while (!xml.atEnd()) {  // a parse error ends the reading too
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == u"ServiceException" || xml.name() == u"ExceptionText")) {
            const QString text =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (!text.isEmpty()) {
                texts << text;
            }
        }
    }
    return texts.join(u'\n');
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
        reply.refusal = ServerTextForMessage(ServiceExceptionText(bytes));
        if (reply.refusal.isEmpty()) {
            reply.refusal = decoded.message;
        }
        return reply;
    }
    if (decoded.error != kUnsupportedMarker && decoded.error != kSecondStartOfImage) {
        reply.messages << QStringLiteral("Error loading JPEG file");
    }
    return reply;
}

}  // namespace remote
