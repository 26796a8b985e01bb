/*
 * Reads and writes field-team list lines ("prefix,colour"), reads position lines
 * ("prefix,latitude,longitude"), places a position on the picture box, and builds a prefix's
 * request and file names. FieldTeamLine writes the "RGB" form that ColourOfText reads back.
 */
#include "viewer/remote/field_teams.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/numbers.h"

namespace remote {

FieldTeamList ParseFieldTeamList(const QStringList& lines) {
    FieldTeamList list;
    // Declared outside the loop, so a line without a comma takes the colour text of the last line
    // that had one: "AB,azul" then "CD" gives CD "azul". A refused line still sets it.
    QString colourText;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype comma = line.indexOf(u',');
        QString prefix = line;
        if (comma >= 0) {
            prefix = line.left(comma);
            colourText = line.mid(comma + 1);
        }
        // A refused prefix is kept for the caller to report and is not added as a team.
        if (!IsUsablePrefix(prefix)) {
            list.refusedPrefixes << prefix;
            continue;
        }
        list.teams.push_back({prefix, colourText});
    }
    return list;
}

bool IsUsablePrefix(const QString& prefix) {
    if (prefix.isEmpty())
        return false;
    for (QChar c : prefix) {
        const bool ascii = c.unicode() < 128;
        // Only ASCII letters and digits pass, plus '_' and '-': "KV-1" passes, while an accented
        // letter or a space fails.
        if (!(ascii && (c.isLetterOrNumber() || c == u'_' || c == u'-')))
            return false;
    }
    return true;
}

std::optional<QColor> ColourOfText(const QString& colourText) {
    static const std::array<std::pair<const char*, QRgb>, 6> kNames = {{
        {"azul", qRgb(0, 0, 255)},
        {"vermelho", qRgb(255, 0, 0)},
        {"preto", qRgb(0, 0, 0)},
        {"verde", qRgb(0, 128, 0)},
        {"amarelo", qRgb(255, 255, 0)},
        {"cinza", qRgb(128, 128, 128)},
    }};
    const QString text = colourText.trimmed();
    for (const auto& [name, rgb] : kNames) {
        // Names must match exactly after trimming, so case counts.
        if (text == QLatin1String(name))
            return QColor(rgb);
    }
    // Only text starting "rgb" or "RGB" is read. Part 0 is that word; parts 1 to 3 are red, green
    // and blue, each clamped to 0..255 and 0 when missing. For example, "RGB,10,300" gives (10,
    // 255, 0).
    if (text.startsWith(QStringLiteral("rgb")) || text.startsWith(QStringLiteral("RGB"))) {
        const QStringList parts = text.split(u',');
        const auto component = [&](int i) {
            const double v = i < parts.size() ? platform::ParseNumber(parts[i]) : 0;
            return static_cast<int>(std::clamp(v, 0.0, 255.0));
        };
        return QColor(component(1), component(2), component(3));
    }
    return std::nullopt;
}

QString FieldTeamLine(const QString& prefix, const QColor& picked) {
    int green = picked.green();
    int blue = picked.blue();
    // Pure red is written as 255,2,2; every other colour keeps its components.
    if (picked.red() == 255 && green == 0 && blue == 0)
        green = blue = 2;
    return prefix + QStringLiteral(",RGB,") + QString::number(picked.red()) + u',' +
           QString::number(green) + u',' + QString::number(blue);
}

TeamPosition ParsePosition(const QString& line) {
    TeamPosition p;
    const qsizetype first = line.indexOf(u',');
    if (first < 0)
        return p;
    const qsizetype second = line.indexOf(u',', first + 1);
    // A line with one comma gives only the latitude, with allFields false; "KV,-4.5,-65.5" gives
    // latitude -4.5, longitude -65.5 and allFields true.
    if (second < 0) {
        p.latitude = platform::ParseNumber(line.mid(first + 1));
        return p;
    }
    p.latitude = platform::ParseNumber(line.mid(first + 1, second - first - 1));
    p.longitude = platform::ParseNumber(line.mid(second + 1));
    p.allFields = true;
    return p;
}

QPoint PositionPixel(const mapcontrol::Rectangle& e, QSize box, double latitude,
                     double longitude) {
    // Linear maps from the extent to the box. With left -66, right -60, top -4, bottom -7 and a
    // 600×300 box, longitude -63 and latitude -5.5 give (300, 150).
    const double x = (longitude - e.left) * box.width() / (e.right - e.left);
    const double y = (e.top - latitude) * box.height() / (e.top - e.bottom);
    // Far outside the picture a position still lands off the box, never on an overflowed value.
    const auto pixel = [](double v) {
        return static_cast<int>(platform::Round(std::clamp(v, -1e6, 1e6)));
    };
    return {pixel(x), pixel(y)};
}

QString PositionRequest(const QString& mapServerHost, const QString& prefix) {
    // The prefix goes into the query as it stands, with no escaping.
    return mapServerHost + QStringLiteral("/cgi-bin/localiza.exe/mandalista?lista=") + prefix;
}

QString PositionFileName(const QString& prefix) {
    return prefix + QStringLiteral(".pos");
}

std::vector<TestPositionFile> TestPositionFiles() {
    // There are two files of four lines each; the first line of each has an upper-case prefix, and
    // later lines vary its case.
    return {
        {QStringLiteral("KV.POS"),
         {"KV,-4.5,-65.5", "kv,-4.2,-65", "kv,-4.1,-64", "kv,-4.4,-63"}},
        {QStringLiteral("RW.POS"),
         {"RW,-4.0,-62.5", "Rw,-5.2,-61", "Rw,-5.1,-61.5", "Rw,-6.0,-60.3"}},
    };
}

}  // namespace remote
