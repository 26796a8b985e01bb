#include "viewer/remote/map_list.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <array>

#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "viewer/remote/server_text.h"

namespace remote {

namespace {

QString GroupItem(const char* title, int blanks, int number) {
    return QLatin1String(title) + QString(blanks, u' ') + u',' + QString::number(number);
}

// The group field of a map line: after its first "," up to the next ";".
std::optional<int> LineGroup(const QString& line) {
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const qsizetype semicolon = line.indexOf(u';', comma + 1);
    bool ok = false;
    const int group =
        line.mid(comma + 1, semicolon < 0 ? -1 : semicolon - comma - 1).trimmed().toInt(&ok);
    return ok ? std::optional<int>(group) : std::nullopt;
}

// A line that names a map with a box of some size.
bool NamesAMap(const QString& line) {
    const MapChoice map = ParseMapChoice(line);
    return !map.name.isEmpty() && map.right != map.left && map.top != map.bottom;
}

}  // namespace

QStringList MapGroupItems() {
    return {
        GroupItem("GEOLOGICOS-PRJ-ULVENA", 56, 6),
        GroupItem("GEOLOGICOS-UNIVERSIDADES", 44, 2),
        GroupItem("GEOLOGICOS-ESTADUAIS", 53, 3),
        GroupItem("GEOLOGICOS-SIG-1:1.000.000", 47, 1),
        GroupItem("GEOLOGICOS-SIG-1:2.500.000", 47, 8),
        GroupItem("GEOAMBIENTAIS", 68, 4),
        GroupItem("OUTROS MAPAS", 68, 7),
    };
}

MapGroup ParseMapGroup(const QString& groupText) {
    const qsizetype comma = groupText.indexOf(u',');
    MapGroup group;
    group.text = (comma < 0 ? groupText : groupText.mid(comma + 1)).trimmed();
    bool ok = false;
    const int number = group.text.toInt(&ok);
    if (ok)
        group.number = number;
    return group;
}

namespace {

// The line with its title (up to the first ",") cut for the list like any text a server sent;
// the fields after it stay as they are.
QString WithTitleShown(const QString& line) {
    const qsizetype comma = line.indexOf(u',');
    if (comma <= kServerWordsShown) {
        return line;
    }
    return ServerTextForMessage(line.left(comma), ServerTextForm::OneLine) + line.sliced(comma);
}

}  // namespace

QStringList MapsOfGroup(const QStringList& listLines, const MapGroup& group) {
    QStringList items{QString()};
    if (!group.number)
        return items;
    for (const QString& line : listLines) {
        if (LineGroup(line) == group.number && NamesAMap(line))
            items << WithTitleShown(line);
    }
    return items;
}

bool IsMapList(const QByteArray& reply) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = platform::FromWindows1252(reply).split(lineBreak);
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return LineGroup(line).has_value() && NamesAMap(line);
    });
}

MapChoice ParseMapChoice(const QString& line) {
    MapChoice choice;
    const qsizetype star = line.indexOf(u'*');
    if (star >= 0) {
        const qsizetype second = line.indexOf(u'*', star + 1);
        choice.code = second < 0 ? QString() : line.mid(star + 1, second - star - 1);
    }
    // Without ";" nothing is cut off: the line's first field (its title) is the map name.
    const qsizetype semicolon = line.indexOf(u';');
    const QStringList fields = line.mid(semicolon + 1).split(u',');
    const auto number = [&](int i) {
        return i < fields.size() ? platform::ParseNumber(fields[i]) : 0.0;
    };
    choice.name = fields.value(0).trimmed();
    choice.top = number(1);
    choice.left = number(2);
    choice.bottom = number(3);
    // The right side is the rest of the line, commas and all.
    choice.right =
        fields.size() > 4 ? platform::ParseNumber(fields.mid(4).join(u',').trimmed()) : 0.0;
    return choice;
}

QString MapListRequest(const QString& mapServerHost) {
    return mapServerHost + QStringLiteral("/cgi-bin/servkvd1.exe/acao5");
}

QString SearchListPageAddress(const QString& mapServerHost, const QString& researchFileName) {
    return mapServerHost + QStringLiteral("/pls/publico/varenta.webmap.lista?p_consulta=") +
           QString::fromLatin1(QUrl::toPercentEncoding(researchFileName));
}

}  // namespace remote
