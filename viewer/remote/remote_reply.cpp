#include "viewer/remote/remote_reply.h"

#include <QXmlStreamReader>

#include "platform/jpeg.h"

namespace remote {

namespace {

// The system's numbers of the decoder errors the decode check tells apart.
constexpr int kNotAJpegFile = 52;
constexpr int kSecondStartOfImage = 60;
constexpr int kUnsupportedMarker = 67;

}  // namespace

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

RemoteReply ReadRemoteReply(const QByteArray& bytes, bool fileExists, bool decodeCheck) {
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
    platform::JpegResult decoded = platform::DecodeJpeg(bytes);
    if (decoded.Ok()) {
        reply.picture = std::move(decoded.image);
        return reply;
    }
    if (decoded.error == kNotAJpegFile || !decodeCheck) {
        reply.refused = true;
        reply.refusal = ServiceExceptionText(bytes);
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
