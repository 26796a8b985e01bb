/*
 * Turns a WMS session into text lines and back: four box lines first, then an "A;" line per
 * service and a "B;" line per layer entry, where a leading "#" marks a checked entry.
 */
#include "viewer/remote/wms_session_file.h"

namespace remote {

QStringList WmsSessionLines(const WmsSession& s) {
    QStringList lines{s.top, s.bottom, s.right, s.left};
    for (const QString& service : s.services) lines << QStringLiteral("A;") + service;
    for (const WmsSessionEntry& e : s.entries)
        lines << (e.checked ? QStringLiteral("B;#") : QStringLiteral("B;")) + e.entry;
    return lines;
}

WmsSession ParseWmsSession(const QStringList& lines) {
    WmsSession s;
    s.top = lines.value(0);
    s.bottom = lines.value(1);
    s.right = lines.value(2);
    s.left = lines.value(3);
    // From the fifth line on, each line is sorted by its prefix alone, so service and entry lines
    // may interleave; the order within each kind is kept.
    for (qsizetype i = 4; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("A;"))) {
            s.services << line.mid(2);
        } else if (line.startsWith(QStringLiteral("B;"))) {
            const QString rest = line.mid(2);
            const bool checked = rest.startsWith(u'#');
            s.entries.push_back({checked ? rest.mid(1) : rest, checked});
        }
    }
    return s;
}

}  // namespace remote
