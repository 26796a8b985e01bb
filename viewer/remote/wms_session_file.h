#pragma once

// The WMS window's saved set-up (".end"): the four box texts, the services and the layer entries
// with their check marks. Lines only; reading and writing the file is the caller's.

#include <QString>
#include <QStringList>
#include <vector>

namespace remote {

struct WmsSessionEntry {
    QString entry;  // the layer list's text, as the list holds it
    bool checked = false;
};

struct WmsSession {
    QString top;
    QString bottom;
    QString right;
    QString left;
    QStringList services;
    std::vector<WmsSessionEntry> entries;
};

// Top, bottom, right, left; "A;" and the address per service; "B;#" or "B;" and the entry.
QStringList WmsSessionLines(const WmsSession& session);
// Missing box lines read as empty texts; lines that are neither "A;" nor "B;" are skipped.
WmsSession ParseWmsSession(const QStringList& lines);

}  // namespace remote
