#pragma once

// The map generator's list of maps ("lista.txt") and the map-group panel's texts: which maps a
// group holds, and what a chosen map line gives (name, box, code). No window here.

#include <QString>
#include <QStringList>
#include <optional>

namespace remote {

// The seven items of the group list: title, a run of blanks, "," and the group number.
QStringList MapGroupItems();
// The item index of "OUTROS MAPAS", whose maps are asked for without "_lito".
inline constexpr int kOtherMapsGroupIndex = 6;

// The group number of a group text: the text after its first "," (all of it when there is
// none), trimmed. `number` is empty when that is not a whole number: such a group holds no map.
struct MapGroup {
    QString text;  // what the panel keeps as MapGroupNumber
    std::optional<int> number;
};
MapGroup ParseMapGroup(const QString& groupText);

// The items of the map list for a group: an empty first item, then every line of the group
// that names a map with a box of some size, unchanged.
QStringList MapsOfGroup(const QStringList& listLines, const MapGroup& group);
// Whether a downloaded reply is a map list: at least one of its lines names a map of some group
// with a box of some size. An error page or any other text is not.
bool IsMapList(const QByteArray& reply);

// A chosen map line: "title *code*,group;name,top,left,bottom,right".
struct MapChoice {
    QString name;
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    std::optional<QString> code;  // none when the line holds no "*": the old code stays
};
MapChoice ParseMapChoice(const QString& line);

// The map generator's list of maps ("acao5").
QString MapListRequest(const QString& mapServerHost);
// The database page that lists the points of a search result; the name is percent-encoded.
QString SearchListPageAddress(const QString& mapServerHost, const QString& researchFileName);

}  // namespace remote
