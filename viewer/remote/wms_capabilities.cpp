#include "viewer/remote/wms_capabilities.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/wms_layers.h"

namespace remote {

namespace {

// The text after the line's first ">" up to the next "<" (the rest of the line without one).
QString LineElementText(const QString& line) {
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
            const QString title = i + 1 < lines.size() ? LineElementText(lines[++i]) : QString();
            scan.entries << WmsLayerEntry(service, title, LineElementText(line));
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

namespace {

// The text of the element whose start tag the reader stands on, its children's text included,
// up to its end tag. An entity the reader cannot resolve (declared only in an external DTD, which
// is never fetched) stays as the server wrote it.
QString XmlElementText(QXmlStreamReader& xml) {
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::EntityReference:
                text += u'&' + xml.name().toString() + u';';
                break;
            default:
                break;
        }
    }
    return text;
}

// A layer entry is one line of the list and of the macro file: a name or title laid out over
// several lines becomes its words joined by blanks.
QString OneLine(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r') ? text.simplified() : text;
}

struct FoundLayer {
    QString title;
    QString name;
};

// A <Layer> element being read: whether it gave its entry yet, and its title when that came
// before its name.
struct OpenLayer {
    qsizetype found = -1;
    bool titled = false;
    QString title;
};

enum class XmlRead { Whole, Stopped, NotWellFormed };

// How many reader steps go between two calls of the progress function.
constexpr int kStepsBetweenProgress = 4096;

XmlRead ReadCapabilitiesXml(const QByteArray& reply, std::vector<FoundLayer>& found,
                            WmsBox& serviceBox, const CapabilitiesProgress& progress) {
    QXmlStreamReader xml(reply);
    std::vector<OpenLayer> layers;     // the <Layer> elements open, outermost first
    std::vector<bool> elementIsLayer;  // every element open, outermost first
    bool boxTaken = false;
    int steps = 0;
    while (!xml.atEnd()) {
        if (progress && ++steps % kStepsBetweenProgress == 0 &&
            !progress(xml.characterOffset(), reply.size())) {
            return XmlRead::Stopped;
        }
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!elementIsLayer.empty() && elementIsLayer.back()) {
                layers.pop_back();
            }
            if (!elementIsLayer.empty()) {
                elementIsLayer.pop_back();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView element = xml.name();
        OpenLayer* parent =
            !elementIsLayer.empty() && elementIsLayer.back() ? &layers.back() : nullptr;
        if (parent != nullptr && element == u"Name") {
            const QString name = OneLine(XmlElementText(xml));
            // "default" is the style name of such replies; the layer's own name is its first.
            if (parent->found < 0 && !name.contains(QStringLiteral("default"))) {
                parent->found = static_cast<qsizetype>(found.size());
                found.push_back({parent->titled ? parent->title : QString(), name});
            }
            continue;
        }
        if (parent != nullptr && element == u"Title" && !parent->titled) {
            parent->titled = true;
            parent->title = OneLine(XmlElementText(xml));
            if (parent->found >= 0) {
                found[static_cast<size_t>(parent->found)].title = parent->title;
            }
            continue;
        }
        if (!boxTaken && element == u"LatLonBoundingBox") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const auto side = [&attributes](const char* name) {
                return platform::ParseNumber(attributes.value(QLatin1String(name)).toString());
            };
            if (attributes.hasAttribute(QLatin1String("minx")) &&
                attributes.hasAttribute(QLatin1String("miny")) &&
                attributes.hasAttribute(QLatin1String("maxx")) &&
                attributes.hasAttribute(QLatin1String("maxy"))) {
                boxTaken = true;
                serviceBox.Widen(side("minx"), side("miny"), side("maxx"), side("maxy"));
            }
        }
        const bool isLayer = element == u"Layer";
        if (isLayer) {
            layers.emplace_back();
        }
        elementIsLayer.push_back(isLayer);
    }
    return xml.hasError() ? XmlRead::NotWellFormed : XmlRead::Whole;
}

}  // namespace

CapabilitiesScan ReadCapabilities(const QByteArray& reply, int service, WmsBox& box,
                                  const CapabilitiesProgress& progress) {
    std::vector<FoundLayer> found;
    WmsBox serviceBox;
    const XmlRead read = ReadCapabilitiesXml(reply, found, serviceBox, progress);
    if (read == XmlRead::NotWellFormed) {
        return ScanCapabilities(CapabilitiesLines(reply), service, box);
    }
    if (serviceBox.widened) {
        box.Widen(serviceBox.left, serviceBox.bottom, serviceBox.right, serviceBox.top);
    }
    CapabilitiesScan scan;
    scan.anyLine = !reply.isEmpty();
    scan.entries.reserve(static_cast<qsizetype>(found.size()));
    for (const FoundLayer& layer : found) {
        scan.entries << WmsLayerEntry(service, layer.title, layer.name);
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
