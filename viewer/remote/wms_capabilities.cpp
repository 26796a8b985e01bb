#include "viewer/remote/wms_capabilities.h"

#include <QStringDecoder>

#include <algorithm>

#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/wms_layers.h"

namespace remote {

namespace {

// The text after the line's first ">" up to the next "<" (the rest of the line without one).
QString ElementText(const QString& line) {
    const qsizetype open = line.indexOf(u'>');
    if (open < 0) {
        return {};
    }
    const qsizetype close = line.indexOf(u'<', open + 1);
    return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

// The values between double quotes, in order.
QStringList QuotedValues(const QString& line) {
    const QStringList parts = line.split(u'"');
    QStringList values;
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2) {
        values << parts[i];
    }
    return values;
}

}  // namespace

QString CapabilitiesRequest(const QString& serviceAddress) {
    return EncodedAddress(serviceAddress) + QStringLiteral("service=wms&&version=1.1.1&&request=getcapabilities");
}

void WmsBox::Widen(double minx, double miny, double maxx, double maxy) {
    top = std::max(top, maxy);
    right = std::max(right, maxx);
    left = std::min(left, minx);
    bottom = std::min(bottom, miny);
    widened = true;
}

CapabilitiesScan ScanCapabilities(const QStringList& lines, int service, WmsBox& box) {
    CapabilitiesScan scan;
    scan.anyLine = !lines.isEmpty();
    bool armed = false;
    bool boxTaken = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.contains(QStringLiteral("Layer queryable")) ||
            line.contains(QStringLiteral("<Layer>"))) {
            armed = true;
        }
        if (armed && line.contains(QStringLiteral("<Name>")) &&
            !line.contains(QStringLiteral("default"))) {
            // The title line is consumed here; a name on the last line has an empty title.
            const QString title = i + 1 < lines.size() ? ElementText(lines[++i]) : QString();
            scan.entries << WmsLayerEntry(service, title, ElementText(line));
            armed = false;
            continue;
        }
        if (!boxTaken && line.contains(QStringLiteral("LatLonBoundingBox"))) {
            const QStringList values = QuotedValues(line);
            if (values.size() >= 4) {  // a short line is no box
                boxTaken = true;
                box.Widen(platform::ParseNumber(values[0]), platform::ParseNumber(values[1]),
                          platform::ParseNumber(values[2]), platform::ParseNumber(values[3]));
            }
        }
    }
    return scan;
}

bool IsCapabilitiesDocument(const QByteArray& reply) {
    return reply.contains("<WMT_MS_Capabilities") || reply.contains("<WMS_Capabilities") ||
           reply.contains(":WMS_Capabilities");
}

QStringList CapabilitiesLines(const QByteArray& reply) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(reply);
    if (utf8.hasError()) {
        text = platform::FromWindows1252(reply);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();  // a final line break starts no line
    }
    return lines;
}

QByteArray WithCrLfLineEnds(const QByteArray& reply) {
    QByteArray out;
    out.reserve(reply.size() + reply.size() / 32);
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < reply.size() && reply[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    if (!out.isEmpty() && !out.endsWith("\r\n")) {
        out += "\r\n";
    }
    return out;
}

WmsBoxEdits DefaultBoxTexts(const WmsBox& box) {
    using platform::Str;
    return {Str(box.top, 3, 8), Str(box.bottom, 3, 8), Str(box.right, 3, 8), Str(box.left, 3, 8)};
}

WmsBoxEdits CurrentBoxTexts(const mapcontrol::Rectangle& extent) {
    using platform::ScientificText;
    return {ScientificText(extent.top), ScientificText(extent.bottom), ScientificText(extent.right),
            ScientificText(extent.left)};
}

mapcontrol::Rectangle BoxFromTexts(const WmsBoxEdits& texts) {
    mapcontrol::Rectangle box;
    box.top = platform::ParseNumber(texts.top);
    box.bottom = platform::ParseNumber(texts.bottom);
    box.right = platform::ParseNumber(texts.right);
    box.left = platform::ParseNumber(texts.left);
    return box;
}

}  // namespace remote
