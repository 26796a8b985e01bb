#include "viewer/remote/service_exception.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace remote {

namespace {

// How much of a reply is read for its exception text: far more than a message shows of it.
constexpr qsizetype kExceptionBytesRead = 64 * 1024;

}  // namespace

QString ServiceExceptionText(const QByteArray& reply) {
    // Most replies are pictures or pages: they are passed over without reading them as XML,
    // unless they may be XML in UTF-16, where the names cannot be looked for as bytes.
    const bool wide = reply.startsWith("\xFE\xFF") || reply.startsWith("\xFF\xFE") ||
                      reply.startsWith('\0') || (reply.size() > 1 && reply[1] == '\0');
    if (!wide && !reply.contains("ServiceException") && !reply.contains("ExceptionText")) {
        return {};
    }
    QXmlStreamReader xml;
    if (reply.size() <= kExceptionBytesRead) {
        xml.addData(reply);
    } else {
        // A "<" after the cut makes the reader give the text before it, which it would keep
        // back waiting for the rest.
        xml.addData(reply.first(kExceptionBytesRead));
        xml.addData("<");
    }
    QStringList texts;
    QString text;
    int depth = 0;  // inside an exception element: how deep
    const auto keep = [&] {
        if (!text.trimmed().isEmpty()) {
            texts << text.trimmed();
        }
        text.clear();
    };
    while (!xml.atEnd()) {  // a parse error ends the reading too
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (depth > 0 || xml.name() == u"ServiceException" ||
                    xml.name() == u"ExceptionText") {
                    ++depth;
                }
                break;
            case QXmlStreamReader::EndElement:
                if (depth > 0 && --depth == 0) {
                    keep();
                }
                break;
            case QXmlStreamReader::Characters:
                if (depth > 0) {
                    text += xml.text();
                }
                break;
            default:
                break;
        }
    }
    keep();  // an element the reading ended in
    return texts.join(u'\n');
}

}  // namespace remote
