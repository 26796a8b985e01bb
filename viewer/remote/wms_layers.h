#pragma once

// The WMS window's texts: a layer entry of the layer list (service number, "*", title, ",",
// name) and a line of the downloaded service catalogue (key, description, address).

#include <QString>
#include <QStringList>
#include <vector>

namespace remote {

// "k*title,name".
QString WmsLayerEntry(int service, const QString& title, const QString& name);

// The service number: the text before the first "*" as an integer; -1 when it is not one (such
// an entry belongs to no service).
int WmsEntryService(const QString& entry);

// The layer name: the text after the last "," that follows the first "*" (a title may hold
// commas, a layer name holds none); the whole rest without ",".
QString WmsEntryLayerName(const QString& entry);

struct CheckedEntry {
    QString entry;
    bool checked = false;
};

// The names of the checked layers of one service, in list order, joined by ",".
QString CheckedLayerNames(const std::vector<CheckedEntry>& entries, int service);

// The address of a catalogue line: the text after its last ","; the whole line without ",".
QString CatalogueAddress(const QString& line);

// The catalogue list's items: an empty one, then every line of the file.
QStringList CatalogueItems(const QStringList& lines);

// A service list item cut at its first "," (whole when it has none).
QString ServiceItemBeforeComma(const QString& item);

}  // namespace remote
