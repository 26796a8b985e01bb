/*
 * Turns a database search's result into drawing and text. It reads the result file's name from the
 * saved page and builds the file's download address. Each point line's latitude and longitude go
 * into a logical window, then are scaled to the picture's pixels and drawn as circles. Result
 * lines also become a tab-separated export. ResearchWindowFor is shared by the unit and pixel
 * steps, so both see the same window, and DrawResearchPoints chains ParseResearchPoint,
 * ResearchPointUnits and ResearchUnitsToPixel for each line.
 */
#include "viewer/remote/research_points.h"

#include <QPainter>
#include <QUrl>
#include <algorithm>

#include "platform/numbers.h"

namespace remote {

namespace {

// Radius and label offsets are in window units and scale with the picture; kLabelledWidth is in
// extent units.
constexpr double kLongSide = 4'000'000;
constexpr double kRadius = 16'000;
constexpr double kLabelDx = -70'000;
constexpr double kLabelDy = 90'000;
constexpr double kLabelledWidth = 0.3333;

}  // namespace

QString ResearchFileNameFromPage(const QStringList& pageLines) {
    if (pageLines.size() < 4)
        return {};
    // QString::mid past the line's end yields an empty name, which IsBareFileName then rejects.
    return pageLines[3].mid(11);
}

bool IsBareFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(u':');
}

QString ResearchResultRequest(const QString& mapServerHost, const QString& fileName) {
    return mapServerHost + QStringLiteral("/cgi-bin/servkvd1.exe/acao7?arquivo=") +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

ResearchWindow ResearchWindowFor(const mapcontrol::Rectangle& e) {
    const double w = e.right - e.left;
    const double h = e.top - e.bottom;
    // A square extent keeps both sides at 4,000,000. An extent 2 wide and 1 high gets height
    // round(1 * 4e6 / 2) = 2,000,000.
    ResearchWindow window{static_cast<long long>(kLongSide), static_cast<long long>(kLongSide)};
    if (w > h) {
        window.height = platform::Round(h * kLongSide / w);
    } else if (h > w) {
        window.width = platform::Round(w * kLongSide / h);
    }
    return window;
}

ResearchPoint ParseResearchPoint(const QString& line) {
    const QStringList fields = line.split(u',');
    ResearchPoint p;
    p.latitude = platform::ParseNumber(fields.value(1));
    p.longitude = platform::ParseNumber(fields.value(2));
    return p;
}

QPoint ResearchPointUnits(const mapcontrol::Rectangle& e, const ResearchPoint& point) {
    const ResearchWindow window = ResearchWindowFor(e);
    // Divides by the extent's width and height, so callers need both positive, as
    // DrawResearchPoints checks.
    const double sx = window.width / (e.right - e.left);
    const double sy = window.height / (e.top - e.bottom);
    const auto unit = [](double v) {
        // The clamp keeps a point far outside the extent from overflowing int.
        return static_cast<int>(platform::Round(std::clamp(v, -1e9, 1e9)));
    };
    return {unit((point.longitude - e.left) * sx), unit((point.latitude - e.bottom) * sy)};
}

QPointF ResearchUnitsToPixel(const ResearchWindow& window, QSize size, QPointF units) {
    // The smaller scale makes the whole window fit. A 4e6 by 2e6 window on 800 by 600 pixels gets
    // min(0.0002, 0.0003) = 0.0002, spanning 800 by 400 pixels from the bottom edge.
    const double scale = std::min(size.width() / static_cast<double>(window.width),
                                  size.height() / static_cast<double>(window.height));
    return {units.x() * scale, size.height() - units.y() * scale};
}

void DrawResearchPoints(QImage& picture, const mapcontrol::Rectangle& extent,
                        const QStringList& resultLines) {
    const mapcontrol::Rectangle e = extent;
    // Negated comparisons also turn away NaN bounds.
    if (!(e.right > e.left) || !(e.top > e.bottom) || picture.isNull())
        return;
    const ResearchWindow window = ResearchWindowFor(e);
    const double scale = std::min(picture.width() / static_cast<double>(window.width),
                                  picture.height() / static_cast<double>(window.height));
    const bool labelled = e.right - e.left <= kLabelledWidth;
    QPainter painter(&picture);
    // Starting at 1 skips the header line, and i is also the point's label.
    for (qsizetype i = 1; i < resultLines.size(); ++i) {
        const QPoint units = ResearchPointUnits(e, ParseResearchPoint(resultLines[i]));
        const QPointF centre = ResearchUnitsToPixel(window, picture.size(), units);
        const double r = kRadius * scale;
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 255, 0));
        painter.drawEllipse(centre, r, r);
        if (labelled) {
            painter.drawText(centre + QPointF(kLabelDx * scale, -kLabelDy * scale),
                             QString::number(i));
        }
    }
}

QString ResearchTextHeader(const QString& line) {
    QString text = line;
    text.replace(QStringLiteral(",2,"), QStringLiteral(","));
    text.replace(u',', u'\t');
    return text;
}

QString ResearchTextLine(const QString& line) {
    QString text = ResearchTextHeader(line);
    text.replace(u'.', u',');
    return text;
}

QStringList ResearchTextLines(const QStringList& resultLines) {
    QStringList text;
    for (qsizetype i = 0; i < resultLines.size(); ++i) {
        text << (i == 0 ? ResearchTextHeader(resultLines[i]) : ResearchTextLine(resultLines[i]));
    }
    return text;
}

}  // namespace remote
